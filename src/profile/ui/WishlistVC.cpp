#include "profile/ui/WishlistVC.h"

#include "base/AppValues.h"
#include "base/Setting.h"
#include "base/TextTable.h"
#include "client/Service.h"
#include "profile/ui/UserListScreen.h"
#include "profile/ui/WishlistTVProductCell.h"
#include "records/profile/AddToWishlistItem.h"
#include "toolkit/Button.h"
#include "toolkit/Layout.h"
#include "toolkit/NavigationItem.h"
#include "toolkit/View.h"
#include "ui/AlertController.h"
#include "ui/Colors.h"
#include "ui/GlobalLoading.h"
#include "ui/Navigation.h"

#include <QPointer>

namespace korvana {

WishlistVC::WishlistVC(QWidget* parent)
    : toolkit::ViewController(parent) {
    tableView = new toolkit::TableView(this);
    UserListScreen::setupTable(tableView);
    QPointer<WishlistVC> self(this);
    // Each card's delete button is wired once, when the card is made; it reads the product of
    // whatever row the card shows at the tap.
    tableView->registerCell(QStringLiteral("WishlistTVProductCell"), [self] {
        auto* cell = new WishlistTVProductCell();
        QPointer<WishlistTVProductCell> card(cell);
        cell->removeButton->onTap([self, card] {
            if (self && card && card->item())
                self->removeButtonTapped(card->item()->id);
        });
        return cell;
    });
}

void WishlistVC::viewDidLoad() {
    toolkit::ViewController::viewDidLoad();
    setupViews();
}

void WishlistVC::setupViews() {
    setBackgroundColor(appBackgroundColor());
    navigationItem()->setTitle(localizedText(QStringLiteral("wishlist")));
    toolkit::Layout::pinToEdges(tableView);
    tableView->setDelegate(this);
    tableView->setDataSource(this);
}

void WishlistVC::viewWillAppear(bool animated) {
    toolkit::ViewController::viewWillAppear(animated);
    loadWishlist();
}

void WishlistVC::loadWishlist() {
    if (!Setting::shared().isLoggedIn()) {
        showRelogin();
        return;
    }
    items.clear();
    tableView->reloadData();
    UserListScreen::showLoading(this);
    const quint64 generation = ++m_generation;
    QPointer<WishlistVC> self(this);
    Service::shared().wishlist([self, generation](Result<WhishlistItem> answer) {
        if (self && generation == self->m_generation)
            self->handleWishlistAnswer(answer);
    });
}

void WishlistVC::handleWishlistAnswer(const Result<WhishlistItem>& answer) {
    if (!answer) {
        showError();
        return;
    }
    const WhishlistItem& list = answer.value();
    QPointer<WishlistVC> self(this);
    if (list.data && !list.data->wishlist.isEmpty()) {
        UserListScreen::hideLoading(this);
        items = list.data->wishlist;
        tableView->reloadData();
    } else if (list.data) {
        UserListScreen::showEmpty(this, QStringLiteral("nowishlist"));
    } else if (hasErrorCode(list.error, ErrorItem::tokenExpired)) {
        showRelogin();
    } else {
        UserListScreen::showRefusal(this, list.error, [self] {
            if (self)
                self->loadWishlist();
        });
    }
}

void WishlistVC::showRelogin() {
    Setting::shared().logout();
    items.clear();
    tableView->reloadData();
    QPointer<WishlistVC> self(this);
    UserListScreen::showRelogin(this, [self] {
        if (self)
            self->presentLogin();
    });
}

void WishlistVC::presentLogin() {
    navigation::presentSignIn(this);
}

void WishlistVC::showError() {
    QPointer<WishlistVC> self(this);
    UserListScreen::showFailure(this, [self] {
        if (self)
            self->loadWishlist();
    });
}

void WishlistVC::removeButtonTapped(quint64 productId) {
    GlobalLoading::shared().show(localizedText(QStringLiteral("pleasewait")));
    QPointer<WishlistVC> self(this);
    Service::shared().removeFromWishlist(
        productId, [self, productId](Result<AddToWishlistItem> answer) {
            GlobalLoading::shared().hide();
            if (!self)
                return;
            const QString confirm = localizedText(QStringLiteral("confirm"));
            if (!answer) {
                AlertController::shared().show(apiErrorText(), confirm);
                return;
            }
            if (!answer.value().status) {
                if (hasErrorCode(answer.value().error, ErrorItem::tokenExpired)) {
                    self->showRelogin();
                    return;
                }
                const auto& error = answer.value().error;
                AlertController::shared().show(
                    error ? error->message : localizedText(QStringLiteral("error")), confirm);
                return;
            }
            // The product is off the server's list: its card goes.
            for (qsizetype i = 0; i < self->items.size(); ++i) {
                if (self->items.at(i).id == productId) {
                    self->items.removeAt(i);
                    break;
                }
            }
            self->tableView->reloadData();
            if (self->items.isEmpty())
                UserListScreen::showEmpty(self, QStringLiteral("nowishlist"));
        });
}

int WishlistVC::numberOfSections(toolkit::TableView*) {
    return int(items.size());
}

int WishlistVC::numberOfRows(toolkit::TableView*, int) {
    return 1;
}

toolkit::TableViewCell* WishlistVC::cellForRow(toolkit::TableView* table,
                                               const toolkit::IndexPath& path) {
    auto* cell = static_cast<WishlistTVProductCell*>(
        table->dequeueReusableCell(QStringLiteral("WishlistTVProductCell"), path));
    cell->setItem(items.at(path.section));
    return cell;
}

qreal WishlistVC::heightForRow(toolkit::TableView*, const toolkit::IndexPath&) {
    return 143;
}

qreal WishlistVC::heightForHeader(toolkit::TableView*, int) {
    return 8;
}

QWidget* WishlistVC::viewForHeader(toolkit::TableView*, int) {
    return UserListScreen::gapHeader();
}

} // namespace korvana
