/*
 * Loads the wishlist into items and shows one card for each entry. The constructor gives flow its
 * retry and clear actions; loadWishlist checks the sign-in through flow, clears the table and
 * sends the request, and handleWishlistAnswer fills items if flow.showList accepts the answer. A
 * tap on delete leads to removeButtonTapped, which takes the card out locally once the server
 * reports success, without loading the list again.
 */
#include "profile/ui/WishlistVC.h"

#include "base/AppValues.h"
#include "base/Setting.h"
#include "base/TextTable.h"
#include "client/Service.h"
#include "profile/ui/WishlistTVProductCell.h"
#include "records/profile/AddToWishlistItem.h"
#include "toolkit/Button.h"
#include "toolkit/View.h"
#include "ui/AlertController.h"
#include "ui/Colors.h"
#include "ui/GlobalLoading.h"
#include "ui/Navigation.h"

#include <QPointer>

namespace korvana {

WishlistVC::WishlistVC(QWidget* parent)
    : CardListVC(parent, QStringLiteral("wishlist"), 143, Loads::AtEveryAppearance) {
    flow.retry = [this] { loadWishlist(); };
    flow.clear = [this] {
        items.clear();
        tableView->reloadData();
    };
    QPointer<WishlistVC> self(this);
    // Each card's delete button is wired once, when the card is made; it reads the product of
    // whatever row the card shows at the tap.
    tableView->registerCell(QStringLiteral("WishlistTVProductCell"), [self] {
        auto* cell = new WishlistTVProductCell();
        QPointer<WishlistTVProductCell> card(cell);
        // item() is empty until setItem has run, so a tap on a card without a product does
        // nothing.
        cell->removeButton->onTap([self, card] {
            if (self && card && card->item())
                self->removeButtonTapped(card->item()->id);
        });
        return cell;
    });
}

void WishlistVC::loadWishlist() {
    if (!flow.requireSignIn())
        return;
    flow.clear();
    flow.start();
    Service::shared().wishlist(flow.completion<WhishlistItem>(
        [this](const Result<WhishlistItem>& answer) { handleWishlistAnswer(answer); }));
}

void WishlistVC::handleWishlistAnswer(const Result<WhishlistItem>& answer) {
    const auto listOf = [](const WhishlistItem& a) { return a.data ? &a.data->wishlist : nullptr; };
    if (!flow.showList(answer, listOf, QStringLiteral("nowishlist"), true))
        return;
    // Reading answer->data without a check relies on showList returning false for a failed answer
    // and for a null list.
    items = answer->data->wishlist;
    tableView->reloadData();
}

void WishlistVC::removeButtonTapped(quint64 productId) {
    GlobalLoading::shared().show(localizedText(QStringLiteral("pleasewait")));
    QPointer<WishlistVC> self(this);
    Service::shared().removeFromWishlist(
        productId, [self, productId](Result<AddToWishlistItem> answer) {
            // The overlay is shared by the whole app, so it is hidden before the check of self;
            // otherwise it would stay up if this screen were destroyed while the request ran.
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
                    self->flow.signInAgain();
                    return;
                }
                const auto& error = answer.value().error;
                AlertController::shared().show(
                    error ? error->message : localizedText(QStringLiteral("error")), confirm);
                return;
            }
            // The product is off the server's list: its card goes.
            for (qsizetype i = 0; i < self->items.size(); ++i) {
                // The product is searched by id because items may have been loaded again since the
                // tap; if it is gone already, nothing is removed. With ids 5, 7 and 9, removing 7
                // moves 9 to index 1, and the loop stops there.
                if (self->items.at(i).id == productId) {
                    self->items.removeAt(i);
                    break;
                }
            }
            self->tableView->reloadData();
            if (self->items.isEmpty())
                self->flow.showEmpty(QStringLiteral("nowishlist"));
        });
}

int WishlistVC::numberOfSections(toolkit::TableView*) {
    // Each product is a section, and cellForRow indexes items by path.section, so every change to
    // items must be followed by reloadData.
    return int(items.size());
}

toolkit::TableViewCell* WishlistVC::cellForRow(toolkit::TableView* table,
                                               const toolkit::IndexPath& path) {
    auto* cell = static_cast<WishlistTVProductCell*>(
        table->dequeueReusableCell(QStringLiteral("WishlistTVProductCell"), path));
    cell->setItem(items.at(path.section));
    return cell;
}

} // namespace korvana
