/*
 * Fetches the recently viewed products and lays them out as one table section per product. The
 * constructor prepares the retry and the cell type, loadLastViewed sends the request through the
 * flow, and an accepted answer replaces items before the table reloads and reads it back.
 */
#include "profile/ui/LastViewedVC.h"

#include "base/TextTable.h"
#include "client/Service.h"
#include "profile/ui/LastViewTVCell.h"
#include "ui/Colors.h"

namespace korvana {

LastViewedVC::LastViewedVC(QWidget* parent)
    : CardListVC(parent, QStringLiteral("lastview"), 130, Loads::Once) {
    flow.retry = [this] { loadLastViewed(); };
    tableView->setAllowsSelection(false);
    tableView->registerCell<LastViewTVCell>(QStringLiteral("LastViewTVCell"));
}

void LastViewedVC::loadLastViewed() {
    flow.start();
    Service::shared().lastViewed(
        flow.completion<LastViewItem>([this](const Result<LastViewItem>& answer) {
            const auto listOf = [](const LastViewItem& a) { return a.data ? &*a.data : nullptr; };
            // A false result ends the handling, so answer->data is dereferenced only after
            // showList has accepted the answer.
            if (!flow.showList(answer, listOf, QStringLiteral("nolastview"), false))
                return;
            items = *answer->data;
            tableView->reloadData();
        }));
}

int LastViewedVC::numberOfSections(toolkit::TableView*) {
    return int(items.size());
}

toolkit::TableViewCell* LastViewedVC::cellForRow(toolkit::TableView* table,
                                                 const toolkit::IndexPath& path) {
    auto* cell = static_cast<LastViewTVCell*>(
        table->dequeueReusableCell(QStringLiteral("LastViewTVCell"), path));
    // The section number is the index into items; the row is not used.
    cell->setItem(items.at(path.section));
    return cell;
}

} // namespace korvana
