/*
 * Fetches the first page of announcements and shows each as a card in its own section. CardListVC
 * starts the load through flow.retry, the flow judges the answer, and the table then reads
 * `items`.
 */
#include "profile/ui/AnnouncementVC.h"

#include "base/TextTable.h"
#include "client/Service.h"
#include "profile/ui/AnnouncementTVCell.h"
#include "ui/Colors.h"

namespace korvana {

AnnouncementVC::AnnouncementVC(QWidget* parent)
    : CardListVC(parent, QStringLiteral("announcements"), 150, Loads::Once) {
    // Must be set in the constructor: the base class calls it when the view loads and skips the
    // load if it is empty.
    flow.retry = [this] { loadAnnouncements(); };
    tableView->setAllowsSelection(false);
    tableView->registerCell<AnnouncementTVCell>(QStringLiteral("AnnouncementTVCell"));
}

void AnnouncementVC::loadAnnouncements() {
    flow.start();
    Service::shared().announcements(
        1, flow.completion<AnnouncementItemParent>(
               [this](const Result<AnnouncementItemParent>& answer) {
                   const auto listOf = [](const AnnouncementItemParent& a) {
                       return a.data ? &*a.data : nullptr;
                   };
                   // `items` changes only once showList has accepted the list; this also makes the
                   // dereference below valid.
                   if (!flow.showList(answer, listOf, QStringLiteral("noannouncement"), false))
                       return;
                   items = *answer->data;
                   tableView->reloadData();
               }));
}

int AnnouncementVC::numberOfSections(toolkit::TableView*) {
    return int(items.size());
}

toolkit::TableViewCell* AnnouncementVC::cellForRow(toolkit::TableView* table,
                                                   const toolkit::IndexPath& path) {
    auto* cell = static_cast<AnnouncementTVCell*>(
        table->dequeueReusableCell(QStringLiteral("AnnouncementTVCell"), path));
    // The section picks the announcement, since each section has a single row.
    cell->setItem(items.at(path.section));
    return cell;
}

} // namespace korvana
