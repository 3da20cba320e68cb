#pragma once

#include "records/profile/AnnouncementItemParent.h"
#include "toolkit/TableView.h"
#include "toolkit/ViewController.h"

#include <QList>

namespace korvana {

// The store's announcements, the first page, loaded once when the screen is made; the cards take
// no taps. Every user gets the same ones.
class AnnouncementVC : public toolkit::ViewController,
                       public toolkit::TableViewDataSource,
                       public toolkit::TableViewDelegate {
    Q_OBJECT
public:
    explicit AnnouncementVC(QWidget* parent = nullptr);

    toolkit::TableView* tableView = nullptr;
    QList<AnnouncementItem> items;

    void loadAnnouncements();
    void showError();

    int numberOfSections(toolkit::TableView*) override;
    int numberOfRows(toolkit::TableView*, int section) override;
    toolkit::TableViewCell* cellForRow(toolkit::TableView*, const toolkit::IndexPath&) override;
    qreal heightForRow(toolkit::TableView*, const toolkit::IndexPath&) override;
    qreal heightForHeader(toolkit::TableView*, int section) override;
    QWidget* viewForHeader(toolkit::TableView*, int section) override;

protected:
    void viewDidLoad() override;
    virtual void setupViews();
};

} // namespace korvana
