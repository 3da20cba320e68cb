#pragma once

#include "toolkit/TableView.h"
#include "toolkit/ViewController.h"
#include "ui/ListFlow.h"

#include <QString>

namespace korvana {

// What the profile's lists of cards share (announcements, recently viewed, the wishlist): one card
// a section under an 8-point gap in the list look of UserListScreen, the title, and the list's
// ListFlow, whose `retry` is the screen's load. A list loads once when its view loads, or at
// every appearance.
class CardListVC : public toolkit::ViewController,
                   public toolkit::TableViewDataSource,
                   public toolkit::TableViewDelegate {
    Q_OBJECT
public:
    enum class Loads { Once, AtEveryAppearance };

    toolkit::TableView* tableView = nullptr;

    int numberOfRows(toolkit::TableView*, int) override { return 1; }
    qreal heightForRow(toolkit::TableView*, const toolkit::IndexPath&) override {
        return m_cardHeight;
    }
    qreal heightForHeader(toolkit::TableView*, int) override { return 8; }
    QWidget* viewForHeader(toolkit::TableView*, int section) override;

protected:
    CardListVC(QWidget* parent, const QString& titleKey, qreal cardHeight, Loads loads);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    virtual void setupViews();

    ListFlow flow;

private:
    QString m_titleKey;
    qreal m_cardHeight;
    Loads m_loads;
};

} // namespace korvana
