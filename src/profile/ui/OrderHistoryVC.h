#pragma once

#include "platform/Result.h"
#include "records/profile/OrderHistoryItem.h"
#include "toolkit/TableView.h"
#include "toolkit/ViewController.h"
#include "ui/ListFlow.h"

#include <QList>

namespace korvana {

// The signed-in user's past orders, one section each: a header with the order number and date,
// and while the section is open one row per product and an invoice row. Loaded at every
// appearance; only the first order is open after a load.
class OrderHistoryVC : public toolkit::ViewController,
                       public toolkit::TableViewDataSource,
                       public toolkit::TableViewDelegate {
    Q_OBJECT
public:
    explicit OrderHistoryVC(QWidget* parent = nullptr);

    toolkit::TableView* tableView = nullptr;
    QList<OrderHistoryItemData> items;

    void loadOrders();
    // Opens or closes the section whose header view carries `section` as its tag.
    void sectionTapped(QWidget* header);

    int numberOfSections(toolkit::TableView*) override;
    int numberOfRows(toolkit::TableView*, int section) override;
    toolkit::TableViewCell* cellForRow(toolkit::TableView*, const toolkit::IndexPath&) override;
    qreal heightForRow(toolkit::TableView*, const toolkit::IndexPath&) override;
    qreal heightForHeader(toolkit::TableView*, int section) override;
    qreal heightForFooter(toolkit::TableView*, int section) override;
    QWidget* viewForHeader(toolkit::TableView*, int section) override;
    QWidget* viewForFooter(toolkit::TableView*, int section) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    virtual void setupViews();

private:
    void handleOrdersAnswer(const Result<OrderHistoryItem>& answer);

    ListFlow flow;
};

} // namespace korvana
