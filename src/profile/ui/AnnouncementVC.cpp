#include "profile/ui/AnnouncementVC.h"

#include "base/TextTable.h"
#include "client/Service.h"
#include "profile/ui/AnnouncementTVCell.h"
#include "profile/ui/UserListScreen.h"
#include "toolkit/Layout.h"
#include "toolkit/NavigationItem.h"
#include "ui/Colors.h"

#include <QPointer>

namespace korvana {

AnnouncementVC::AnnouncementVC(QWidget* parent)
    : toolkit::ViewController(parent) {
    tableView = new toolkit::TableView(this);
    UserListScreen::setupTable(tableView);
    tableView->setAllowsSelection(false);
    tableView->registerCell<AnnouncementTVCell>(QStringLiteral("AnnouncementTVCell"));
}

void AnnouncementVC::viewDidLoad() {
    toolkit::ViewController::viewDidLoad();
    setupViews();
    loadAnnouncements();
}

void AnnouncementVC::setupViews() {
    setBackgroundColor(appBackgroundColor());
    navigationItem()->setTitle(localizedText(QStringLiteral("announcements")));
    toolkit::Layout::pinToEdges(tableView);
    tableView->setDelegate(this);
    tableView->setDataSource(this);
}

void AnnouncementVC::loadAnnouncements() {
    UserListScreen::showLoading(this);
    QPointer<AnnouncementVC> self(this);
    Service::shared().announcements(1, [self](Result<AnnouncementItemParent> answer) {
        if (!self)
            return;
        if (!answer) {
            self->showError();
            return;
        }
        const AnnouncementItemParent& list = answer.value();
        if (list.data && !list.data->isEmpty()) {
            UserListScreen::hideLoading(self);
            self->items = *list.data;
            self->tableView->reloadData();
        } else if (list.data) {
            UserListScreen::showEmpty(self, QStringLiteral("noannouncement"));
        } else {
            // The answer has no error part: the box says "error" and nothing more.
            UserListScreen::showRefusal(self, std::nullopt, [self] {
                if (self)
                    self->loadAnnouncements();
            });
        }
    });
}

void AnnouncementVC::showError() {
    QPointer<AnnouncementVC> self(this);
    UserListScreen::showFailure(this, [self] {
        if (self)
            self->loadAnnouncements();
    });
}

int AnnouncementVC::numberOfSections(toolkit::TableView*) {
    return int(items.size());
}

int AnnouncementVC::numberOfRows(toolkit::TableView*, int) {
    return 1;
}

toolkit::TableViewCell* AnnouncementVC::cellForRow(toolkit::TableView* table,
                                                   const toolkit::IndexPath& path) {
    auto* cell = static_cast<AnnouncementTVCell*>(
        table->dequeueReusableCell(QStringLiteral("AnnouncementTVCell"), path));
    cell->setItem(items.at(path.section));
    return cell;
}

qreal AnnouncementVC::heightForRow(toolkit::TableView*, const toolkit::IndexPath&) {
    return 150;
}

qreal AnnouncementVC::heightForHeader(toolkit::TableView*, int) {
    return 8;
}

QWidget* AnnouncementVC::viewForHeader(toolkit::TableView*, int) {
    return UserListScreen::gapHeader();
}

} // namespace korvana
