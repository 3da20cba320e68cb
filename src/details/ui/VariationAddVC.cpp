/*
 * Lets the shopper pick one entry of `items` and asks the cart service to add it with quantity 1.
 * The table reads its sections from `items` and its marker from `selectionIndex`: a tap may change
 * the index and reload, and the add button uses the same index when pressed. The service answers
 * through a callback, which leads to handleAddToCartAnswer for the badge count and for messages
 * about a failure or refusal.
 */
#include "details/ui/VariationAddVC.h"

#include "base/AppValues.h"
#include "base/TextTable.h"
#include "client/Service.h"
#include "details/VariationRules.h"
#include "details/ui/VariationTVCells.h"
#include "records/checkout/CartItem.h"
#include "toolkit/ActionGuard.h"
#include "toolkit/BarButtonItem.h"
#include "toolkit/Button.h"
#include "toolkit/Layout.h"
#include "toolkit/NavigationItem.h"
#include "toolkit/View.h"
#include "ui/AlertController.h"
#include "ui/CartBadge.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"
#include "ui/GlobalLoading.h"
#include "ui/Overlays.h"
#include "ui/rows/HomeScreen.h"

namespace korvana {

// Builds and styles the views but gives the table no data source yet. That waits for setupViews(),
// so the caller can fill `id` and `items` in between.
VariationAddVC::VariationAddVC(QWidget* parent)
    : toolkit::ViewController(parent) {
    tableView = new toolkit::TableView(this);
    QMarginsF inset = tableView->contentInset();
    inset.setBottom(8);
    tableView->setContentInset(inset);
    QMarginsF indicator = tableView->scrollIndicatorInsets();
    // With a screen width of 400 the right inset is 392, which leaves a strip 8 wide when the
    // table spans the screen.
    indicator.setRight(HomeScreen::width() - 8);
    tableView->setScrollIndicatorInsets(indicator);
    tableView->setAllowsSelection(true);
    tableView->setBackgroundColor(Qt::transparent);
    tableView->setSeparatorsVisible(false);
    tableView->setAlwaysBounceVertical(false);
    tableView->registerCell<VariationTVProductCell>(QStringLiteral("VariationTVProductCell"));
    tableView->registerCell<VariationTVVarietyCell>(QStringLiteral("VariationTVVarietyCell"));

    acceptButton = new toolkit::Button(localizedText(QStringLiteral("addtocart")), this);
    acceptButton->setBackgroundColor(appGreenColor());
    acceptButton->setTitleColor(Qt::white);
    acceptButton->setFont(Fonts::bold(14));
}

void VariationAddVC::viewDidLoad() {
    toolkit::ViewController::viewDidLoad();
    setupViews();
}

void VariationAddVC::setupViews() {
    setTitle(localizedText(QStringLiteral("addtocart")));
    setBackgroundColor(appBackgroundColor());
    navigationItem()->setBackBarButtonItem(new toolkit::BarButtonItem(QString()));
    acceptButton->onTap([this] { acceptButtonTapped(); });
    // Both rectangles are worked out again at each layout pass. At height 600 the button starts at
    // 555 and the table gets the 555 above it; qMax keeps the table's height from going negative
    // in a view shorter than 45.
    toolkit::Layout::onLayout(this, [this] {
        acceptButton->setGeometry(0, height() - 45, width(), 45);
        tableView->setGeometry(0, 0, width(), qMax(0, height() - 45));
    });
    tableView->setDelegate(this);
    tableView->setDataSource(this);
    // Later in this class the table is reloaded only after a changed selection, so code that
    // replaces `items` after this point has to reload it itself.
    tableView->reloadData();
}

void VariationAddVC::viewWillAppear(bool animated) {
    toolkit::ViewController::viewWillAppear(animated);
    if (!items.isEmpty())
        return;
    acceptButton->hide();
    // Shown once: coming back to the screen must not stack a second message on the first.
    if (!toolkit::viewWithTag(this, messageViewTag))
        showMessageView(this, localizedText(QStringLiteral("noexist")), 0, 0);
}

void VariationAddVC::acceptButtonTapped() {
    const QString confirm = localizedText(QStringLiteral("confirm"));
    // `selectionIndex` starts at -1, so a press before any choice ends here. The upper bound
    // covers an index left over from a longer list.
    if (selectionIndex < 0 || selectionIndex >= items.size()) {
        AlertController::shared().show(localizedText(QStringLiteral("chooseproduct")), confirm);
        return;
    }
    // The product page always sets the id; without one there is nothing to add to.
    if (!id || *id < 0)
        return;
    // Shown after both checks, so neither early return leaves the overlay up.
    GlobalLoading::shared().show(localizedText(QStringLiteral("pleasewait")));
    // The answer can arrive after the screen is destroyed. QPointer is null by then, and the
    // callback skips the handler.
    QPointer<VariationAddVC> self(this);
    // The callback holds a copy of the guard and releases it whether or not the screen still
    // exists, so every answer ends the hold on the button.
    const auto guard = toolkit::ActionGuard::hold(acceptButton);
    // Negative ids have returned above, so the cast keeps the value. The variation's id is read
    // now, and a later tap on another section does not change this request.
    Service::shared().addToCart(quint64(*id), 1, items.at(selectionIndex).id,
                                [self, guard](Result<CartItem> answer) {
                                    if (self)
                                        self->handleAddToCartAnswer(std::move(answer));
                                    guard.release();
                                });
}

void VariationAddVC::handleAddToCartAnswer(Result<CartItem> answer) {
    GlobalLoading::shared().hide();
    const QString confirm = localizedText(QStringLiteral("confirm"));
    // A failed request carries no cart to count, so the failure goes to rereadCartAfterLostAdd()
    // and the handler stops before it touches answer.value().
    if (!answer) {
        rereadCartAfterLostAdd(answer.failure());
        AlertController::shared().show(apiErrorText(), confirm);
        return;
    }
    const CartItem& cart = answer.value();
    // The count is taken before the status is looked at, so a refusal that still carries the cart
    // updates it too. An answer without data leaves the count alone.
    if (cart.data)
        AppValues::shared().setCartCount(cartBadgeCount(cart.data->items));
    // A refusal must not pass for a success: the shopper would think the variation is in the
    // cart. The server's own message says why, when it gives one.
    if (!cart.status) {
        const QString message = cart.error && !cart.error->message.isEmpty()
                                    ? cart.error->message
                                    : localizedText(QStringLiteral("error"));
        AlertController::shared().show(message, confirm);
    }
}

int VariationAddVC::numberOfSections(toolkit::TableView*) {
    return int(items.size());
}

int VariationAddVC::numberOfRows(toolkit::TableView*, int section) {
    if (section < 0 || section >= items.size())
        return 0;
    // The extra row is the price row at index 0: three attributes give four rows.
    return int(items.at(section).attributes.size()) + 1;
}

qreal VariationAddVC::heightForRow(toolkit::TableView*, const toolkit::IndexPath&) {
    return 40;
}

toolkit::TableViewCell* VariationAddVC::cellForRow(toolkit::TableView* table,
                                                   const toolkit::IndexPath& path) {
    if (path.section < 0 || path.section >= items.size())
        return new toolkit::TableViewCell();
    const ProductItemDataVariation& variation = items.at(path.section);
    if (path.row == 0) {
        auto* cell = static_cast<VariationTVProductCell*>(
            table->dequeueReusableCell(QStringLiteral("VariationTVProductCell"), path));
        cell->configure(variation.regularPrice, variation.salePrice,
                        path.section == selectionIndex);
        return cell;
    }
    auto* cell = static_cast<VariationTVVarietyCell*>(
        table->dequeueReusableCell(QStringLiteral("VariationTVVarietyCell"), path));
    // Row 0 is the price row, so attributes are shifted by one. With three attributes, row 3 shows
    // attribute 2 and is the last, since 3 equals the attribute count.
    const int attribute = path.row - 1;
    const bool isLast = path.row == variation.attributes.size();
    // A row past the attributes gets empty text, because at() must not be called out of range.
    cell->configure(attribute < variation.attributes.size()
                        ? VariationRules::rowText(variation.attributes.at(attribute))
                        : QString(),
                    isLast);
    return cell;
}

qreal VariationAddVC::heightForHeader(toolkit::TableView*, int) {
    return 5;
}

QWidget* VariationAddVC::viewForHeader(toolkit::TableView*, int) {
    auto* header = new QWidget();
    header->setAttribute(Qt::WA_TranslucentBackground);
    return header;
}

void VariationAddVC::didSelectRow(toolkit::TableView* table, const toolkit::IndexPath& path) {
    // Done before the comparison, so a tap that changes nothing also leaves no row highlighted.
    table->deselectRow(path);
    const int chosen = VariationRules::selectionAfterTap(selectionIndex, path.section, path.row);
    if (chosen == selectionIndex)
        return;
    selectionIndex = chosen;
    // The reload redraws both the old and the new marker, as each price row compares its own
    // section with `selectionIndex`.
    table->reloadData();
}

} // namespace korvana
