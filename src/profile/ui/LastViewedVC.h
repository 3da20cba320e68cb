#pragma once

#include "records/profile/LastViewItem.h"
#include "toolkit/TableView.h"
#include "toolkit/ViewController.h"

#include <QList>

namespace korvana {

// The products the server remembers as recently viewed under the user key, loaded once when the
// screen is made; the cards take no taps.
class LastViewedVC : public toolkit::ViewController,
                     public toolkit::TableViewDataSource,
                     public toolkit::TableViewDelegate {
    Q_OBJECT
public:
    explicit LastViewedVC(QWidget* parent = nullptr);

    toolkit::TableView* tableView = nullptr;
    QList<LastViewItemProduct> items;

    void loadLastViewed();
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
