#include "profile/ui/LastViewedVC.h"

#include "base/TextTable.h"
#include "client/Service.h"
#include "profile/ui/LastViewTVCell.h"
#include "profile/ui/UserListScreen.h"
#include "toolkit/Layout.h"
#include "toolkit/NavigationItem.h"
#include "ui/Colors.h"

#include <QPointer>

namespace korvana {

LastViewedVC::LastViewedVC(QWidget* parent)
    : toolkit::ViewController(parent) {
    tableView = new toolkit::TableView(this);
    UserListScreen::setupTable(tableView);
    tableView->setAllowsSelection(false);
    tableView->registerCell<LastViewTVCell>(QStringLiteral("LastViewTVCell"));
}

void LastViewedVC::viewDidLoad() {
    toolkit::ViewController::viewDidLoad();
    setupViews();
    loadLastViewed();
}

void LastViewedVC::setupViews() {
    setBackgroundColor(appBackgroundColor());
    navigationItem()->setTitle(localizedText(QStringLiteral("lastview")));
    toolkit::Layout::pinToEdges(tableView);
    tableView->setDelegate(this);
    tableView->setDataSource(this);
}

void LastViewedVC::loadLastViewed() {
    UserListScreen::showLoading(this);
    QPointer<LastViewedVC> self(this);
    Service::shared().lastViewed([self](Result<LastViewItem> answer) {
        if (!self)
            return;
        if (!answer) {
            self->showError();
            return;
        }
        const LastViewItem& list = answer.value();
        if (list.data && !list.data->isEmpty()) {
            UserListScreen::hideLoading(self);
            self->items = *list.data;
            self->tableView->reloadData();
        } else if (list.data) {
            UserListScreen::showEmpty(self, QStringLiteral("nolastview"));
        } else {
            UserListScreen::showRefusal(self, list.error, [self] {
                if (self)
                    self->loadLastViewed();
            });
        }
    });
}

void LastViewedVC::showError() {
    QPointer<LastViewedVC> self(this);
    UserListScreen::showFailure(this, [self] {
        if (self)
            self->loadLastViewed();
    });
}

int LastViewedVC::numberOfSections(toolkit::TableView*) {
    return int(items.size());
}

int LastViewedVC::numberOfRows(toolkit::TableView*, int) {
    return 1;
}

toolkit::TableViewCell* LastViewedVC::cellForRow(toolkit::TableView* table,
                                                 const toolkit::IndexPath& path) {
    auto* cell = static_cast<LastViewTVCell*>(
        table->dequeueReusableCell(QStringLiteral("LastViewTVCell"), path));
    cell->setItem(items.at(path.section));
    return cell;
}

qreal LastViewedVC::heightForRow(toolkit::TableView*, const toolkit::IndexPath&) {
    return 130;
}

qreal LastViewedVC::heightForHeader(toolkit::TableView*, int) {
    return 8;
}

QWidget* LastViewedVC::viewForHeader(toolkit::TableView*, int) {
    return UserListScreen::gapHeader();
}

} // namespace korvana
