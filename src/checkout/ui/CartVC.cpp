/*
 * Loads the cart, shows each line as its own table section and lets the user change quantities,
 * remove lines or go on to shipping. `loadCart` clears the screen and asks the service;
 * `handleCartAnswer` then shows either an error, a message or the filled table. Quantity changes
 * are made in the loaded copy in `item`, and the totals and price rows are refreshed from it in
 * place, with no request. A removal goes to the service and ends in a new load, while the accept
 * button sends the current quantities and opens the next screen.
 */
#include "checkout/ui/CartVC.h"

#include "base/AppValues.h"
#include "base/Setting.h"
#include "base/TextTable.h"
#include "checkout/ui/CartTVCell.h"
#include "checkout/ui/CartTVKeyValueCell.h"
#include "checkout/ui/CartTVRemoveCell.h"
#include "checkout/ui/ConfirmShippingVC.h"
#include "client/Service.h"
#include "records/checkout/ConfirmShippingItem.h"
#include "toolkit/ActionGuard.h"
#include "toolkit/BarButtonItem.h"
#include "toolkit/Button.h"
#include "toolkit/Label.h"
#include "toolkit/Layout.h"
#include "toolkit/NavigationBar.h"
#include "toolkit/NavigationController.h"
#include "toolkit/NavigationItem.h"
#include "toolkit/View.h"
#include "ui/AlertController.h"
#include "ui/Colors.h"
#include "ui/Direction.h"
#include "ui/Fonts.h"
#include "ui/GlobalLoading.h"
#include "ui/Navigation.h"
#include "ui/Overlays.h"
#include "ui/rows/HomeScreen.h"

#include <QGuiApplication>
#include <QPointer>

namespace korvana {

namespace {

const QString kLineCell = QStringLiteral("CartTVCell");
const QString kPriceCell = QStringLiteral("CartTVKeyValueCell");
const QString kRemoveCell = QStringLiteral("CartTVRemoveCell");
// These tags are how `totalLabel` and `shippingLabel` find the two value labels again inside the
// top bar. They have to differ from each other and be set on labels in `topView`.
constexpr int kTotalTag = 10;
constexpr int kShippingTag = 11;

toolkit::Label* barLabel(QWidget* parent, const QColor& color, qreal size,
                         toolkit::TextAlignment alignment) {
    auto* label = new toolkit::Label(parent);
    label->setTextColor(color);
    label->setFont(Fonts::bold(size));
    label->setTextAlignment(alignment);
    return label;
}

QString currencyOf(const CartItemDataItem& line) {
    return line.currency ? *line.currency : cart::storedCurrency();
}

// Formats a price for a number of pieces. Only the plain text is kept, since the price cell
// applies one colour to the whole label.
QString priceText(const std::optional<ISQuantum>& price, qint64 count) {
    return Setting::shared()
        .attributedPrice(price, std::nullopt, cart::storedCurrency(), true,
                         PriceText::Alignment::Left, count)
        .plainText();
}

void alert(const QString& message) {
    AlertController::shared().show(message, localizedText(QStringLiteral("confirm")));
}

} // namespace

CartVC::CartVC(QWidget* parent)
    : toolkit::ViewController(parent) {
    tableView = new toolkit::TableView(this);
    tableView->setSeparatorsVisible(false);
    tableView->setBackgroundColor(Qt::transparent);
    tableView->setAlwaysBounceVertical(true);
    tableView->setContentInset(QMarginsF(0, 0, 0, 8));
    tableView->setScrollIndicatorInsets(QMarginsF(0, 0, HomeScreen::width() - 8, 0));
    // The controls are wired once, when the cell is made; their tags say which line they act on.
    QPointer<CartVC> self(this);
    // The factory may run long after the constructor, so it holds the screen weakly, and so do the
    // tap handlers with the screen and the button. No section is captured: a cell serves different
    // sections over its life, and the tag is read at the time of the tap.
    tableView->registerCell(kLineCell, [self] {
        auto* cell = new CartTVCell();
        QPointer<toolkit::Button> plus(cell->plusButton);
        QPointer<toolkit::Button> minus(cell->minusButton);
        cell->plusButton->onTap([self, plus] {
            if (self && plus)
                self->plusButtonTapped(plus);
        });
        cell->minusButton->onTap([self, minus] {
            if (self && minus)
                self->minusButtonTapped(minus);
        });
        cell->countTextField->setDelegate(self.data());
        return cell;
    });
    tableView->registerCell(kRemoveCell, [self] {
        auto* cell = new CartTVRemoveCell();
        QPointer<toolkit::Button> remove(cell->removeButton);
        cell->removeButton->onTap([self, remove] {
            if (self && remove)
                self->removeButtonTapped(remove);
        });
        return cell;
    });
    tableView->registerCell<CartTVKeyValueCell>(kPriceCell);

    topView = new QWidget(this);
    topView->setAutoFillBackground(true);
    QPalette white = topView->palette();
    white.setColor(QPalette::Window, Qt::white);
    topView->setPalette(white);
    const toolkit::TextAlignment side = leadingTextAlignment(this);
    auto* totalKey = barLabel(topView, appGreenColor(), 13, side);
    totalKey->setText(localizedText(QStringLiteral("totalpurchase")));
    auto* totalValue = barLabel(topView, appGreenColor(), 13, toolkit::TextAlignment::Left);
    toolkit::setTag(totalValue, kTotalTag);
    auto* shippingKey = barLabel(topView, appRedColor(), 11, toolkit::TextAlignment::Right);
    shippingKey->setText(localizedText(QStringLiteral("firstprice")));
    auto* shippingValue = barLabel(topView, appRedColor(), 11, toolkit::TextAlignment::Left);
    toolkit::setTag(shippingValue, kShippingTag);
    auto* bottomLine = new QWidget(topView);
    bottomLine->setAutoFillBackground(true);
    QPalette gray = bottomLine->palette();
    QColor line = appGrayColor();
    line.setAlphaF(0.5f);
    gray.setColor(QPalette::Window, line);
    bottomLine->setPalette(gray);
    // The values hug their texts at the trailing edge, the keys at the leading edge; a key
    // gives way to its value.
    auto place = [this](toolkit::Label* key, toolkit::Label* value, int top, int height) {
        // At a width of 320 and a value of 100 the key gets at most 320 - 38 - 100 = 182 points;
        // the 38 is two 15-point margins and an 8-point gap.
        const int w = topView->width();
        const int valueWidth = std::min(value->sizeHint().width(), std::max(0, w - 30));
        const int keyWidth = std::min(key->sizeHint().width(), std::max(0, w - 38 - valueWidth));
        key->setGeometry(toolkit::Layout::directional(topView, QRect(15, top, keyWidth, height)));
        value->setGeometry(toolkit::Layout::directional(
            topView, QRect(w - 15 - valueWidth, top, valueWidth, height)));
    };
    // Kept as a member because it has two uses: the layout callback below runs it for a new size,
    // and the code that changes the amounts calls it directly, since a longer text needs a wider
    // label although the bar's size stays the same.
    m_layoutBar = [=, this] {
        const int h = topView->height();
        place(totalKey, totalValue, 0, 30);
        place(shippingKey, shippingValue, 30, h - 30);
        bottomLine->setGeometry(0, h - 1, topView->width(), 1);
    };
    toolkit::Layout::onLayout(topView, m_layoutBar);

    acceptButton = new toolkit::Button(this);
    acceptButton->setBackgroundColor(appGreenColor());
    acceptButton->setTitle(localizedText(QStringLiteral("finalizepurchase")));
    acceptButton->setTitleColor(Qt::white);
    acceptButton->setFont(Fonts::bold(14));

    // After a sign-out the cart is the device's: the badge, already at 0, shows its count at
    // once, not only when the cart tab next opens.
    connect(&AppValues::shared(), &AppValues::signedOut, this, &CartVC::readDeviceCartCount);
}

void CartVC::readDeviceCartCount() {
    // The sign-in counter is noted before the request and compared when the answer comes. If it
    // has moved, the answer belongs to an earlier session and must not overwrite the badge.
    const quint64 session = Setting::shared().signInChanges();
    Service::shared().retrieveCart([session](Result<CartItem> answer) {
        // A sign-in since then has a cart of its own; a failure leaves the badge at 0.
        if (Setting::shared().signInChanges() != session || !answer.ok() || !answer.value().data)
            return;
        AppValues::shared().setCartCount(cartBadgeCount(answer.value().data->items));
    });
}

CartVC::~CartVC() {
    QObject::disconnect(m_activeObserver);
}

void CartVC::viewDidLoad() {
    toolkit::ViewController::viewDidLoad();
    setupViews();
}

void CartVC::setupViews() {
    navigationItem()->setBackBarButtonItem(new toolkit::BarButtonItem(QString()));
    setBackgroundColor(appBackgroundColor());
    setTitle(localizedText(QStringLiteral("cart")));
    QPointer<CartVC> self(this);
    acceptButton->onTap([self] {
        if (self)
            self->acceptButtonTapped();
    });
    tableView->setDataSource(this);
    tableView->setDelegate(this);
    toolkit::Layout::onLayout(this, [this] { layoutViews(); });
}

// The bar takes 60 points at the top and the button 45 at the bottom, hence the 105. At a height
// of 700 the table runs from 60 to 655, exactly where the button starts.
void CartVC::layoutViews() {
    const int w = width();
    const int h = height();
    topView->setGeometry(0, 0, w, 60);
    acceptButton->setGeometry(0, h - 45, w, 45);
    tableView->setGeometry(0, 60, w, std::max(0, h - 105));
}

// Every appearance goes through `loadCart`, so the cart is fetched again after a visit to another
// screen. The layout direction is set on the stack and its bar as well, to match the application's
// current one.
void CartVC::viewWillAppear(bool animated) {
    toolkit::ViewController::viewWillAppear(animated);
    loadCart();
    if (toolkit::NavigationController* stack = navigationController()) {
        const Qt::LayoutDirection dir = QGuiApplication::layoutDirection();
        stack->setLayoutDirection(dir);
        stack->navigationBar()->setLayoutDirection(dir);
    }
}

void CartVC::viewDidAppear(bool animated) {
    toolkit::ViewController::viewDidAppear(animated);
    // Dropping the old connection first means a repeated appearance can't leave two of them, which
    // would run the handler twice per activation. Disconnecting an empty handle does no harm, so
    // the first time needs no special case.
    QObject::disconnect(m_activeObserver);
    QPointer<CartVC> self(this);
    m_activeObserver = QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
                                        [self](Qt::ApplicationState s) {
                                            if (self && s == Qt::ApplicationActive)
                                                self->applicationDidBecomActive();
                                        });
}

void CartVC::viewDidDisappear(bool animated) {
    toolkit::ViewController::viewDidDisappear(animated);
    QObject::disconnect(m_activeObserver);
}

// Acts only when an order id is waiting. The id is cleared before the history opens, so one order
// leads there once and later activations do nothing.
void CartVC::applicationDidBecomActive() {
    if (!succeedOrderId)
        return;
    succeedOrderId.reset();
    navigation::openOrderHistory(this);
}

toolkit::Label* CartVC::totalLabel() const {
    return qobject_cast<toolkit::Label*>(toolkit::viewWithTag(topView, kTotalTag));
}

toolkit::Label* CartVC::shippingLabel() const {
    return qobject_cast<toolkit::Label*>(toolkit::viewWithTag(topView, kShippingTag));
}

QList<CartItemDataItem>* CartVC::lines() {
    return item && item->data ? &item->data->items : nullptr;
}

// The checked way to a line: null means no loaded cart or a section outside it. The pointer leads
// into `item` and is good only until the cart is replaced or reset, so anything needed later must
// be copied out.
const CartItemDataItem* CartVC::line(int section) const {
    if (!item || !item->data || !cart::validSection(item->data->items, section))
        return nullptr;
    return &item->data->items[section];
}

void CartVC::loadCart() {
    // The flag is set when the accept button sends a signed-out user to the sign-in screen. It
    // holds back a single load and is cleared at once, so the call after that fetches the cart as
    // usual.
    if (isNavigatedToLogin) {
        isNavigatedToLogin = false;
        return;
    }
    // The data goes before the table is reloaded, so the table finds 0 sections. Old messages and
    // spinners are removed by tag before the new spinner is added; otherwise a retry would leave
    // the error view lying under it.
    item.reset();
    tableView->reloadData();
    topView->hide();
    acceptButton->hide();
    toolkit::removeViewWithTag(this, messageViewTag);
    toolkit::removeViewWithTag(this, loadingViewTag);
    showSpinner(this, systemGrayColor(), 0, 0, 20, 2);
    // Each load gets its own number, which travels with the request. Two quick appearances start
    // two loads, and only the answer carrying the latest number is used.
    const quint64 generation = m_loads.start();
    QPointer<CartVC> self(this);
    Service::shared().retrieveCart([self, generation](Result<CartItem> answer) {
        if (self)
            self->handleCartAnswer(generation, answer);
    });
}

void CartVC::handleCartAnswer(quint64 generation, const Result<CartItem>& answer) {
    // A load overtaken by a newer one says nothing about what the screen now waits for.
    if (!m_loads.isCurrent(generation))
        return;
    QPointer<CartVC> self(this);
    auto retry = [self] {
        if (self)
            self->loadCart();
    };
    toolkit::removeViewWithTag(this, loadingViewTag);
    // Three outcomes end here without a table: a failed request and an answer without data both
    // offer a retry, while an empty cart shows a message and sets the badge to 0. In each of them
    // `item` stays empty and the bar and button stay hidden, as `loadCart` left them. The badge
    // isn't touched by the two failures.
    if (!answer.ok()) {
        showErrorView(this, apiErrorText(), localizedText(QStringLiteral("retry")), 0, 0, retry);
        return;
    }
    // This local doesn't get in the way of the `cart::` calls below: a name followed by `::` is
    // looked up without regard to variables.
    const CartItem& cart = answer.value();
    if (!cart.data) {
        const QString message = localizedText(QStringLiteral("error")) + u' ' +
                                (cart.error ? cart.error->message : QString());
        showErrorView(this, message, localizedText(QStringLiteral("retry")), 0, 0, retry);
        return;
    }
    if (cart.data->items.isEmpty()) {
        AppValues::shared().setCartCount(0);
        showMessageView(this, localizedText(QStringLiteral("emptycart")), 0, 0);
        return;
    }
    const QString currency = cart::storedCurrency();
    totalLabel()->setText(cart::amountText(cart.data->total.total, currency));
    shippingLabel()->setText(cart::amountText(cart.data->total.shipping_total, currency));
    m_layoutBar();
    AppValues::shared().setCartCount(cartBadgeCount(cart.data->items));
    // The totals are built from the store's total together with the lines as they arrived, before
    // any quantity is edited. `recalculateTotals` later passes the edited lines to the same object
    // to get the amount to show.
    m_totals = cart::Totals(cart.data->total.total, cart.data->items);
    // The table reads its sections from `item`, so this has to come before the reload.
    item = cart;
    tableView->reloadData();
    topView->show();
    acceptButton->show();
}

qint64 CartVC::maxQuantity(int section) const {
    const CartItemDataItem* l = line(section);
    return l ? cart::maxQuantity(*l) : cart::unlimitedQuantity;
}

bool CartVC::hasValidSalePrice(int section) const {
    const CartItemDataItem* l = line(section);
    return l && cart::hasValidSalePrice(*l);
}

int CartVC::numberOfSections(toolkit::TableView*) {
    return item && item->data ? int(item->data->items.size()) : 0;
}

// A line with a valid sale price has five rows: product, total price, discount, final price and
// vendor. Without one it has three: product, a single price and vendor. `kindOfRow` and
// `recalculateTotals` rely on these positions and must change together with them.
int CartVC::numberOfRows(toolkit::TableView*, int section) {
    if (!line(section))
        return 0;
    return hasValidSalePrice(section) ? 5 : 3;
}

qreal CartVC::heightForRow(toolkit::TableView* table, const toolkit::IndexPath& path) {
    if (path.row == 0)
        return 130;
    // The vendor row is found by being last, at index 4 or 2 depending on the sale price, so it
    // can't be a fixed number.
    if (path.row == numberOfRows(table, path.section) - 1)
        return 45;
    return 35;
}

qreal CartVC::heightForHeader(toolkit::TableView*, int) {
    return 8;
}

QWidget* CartVC::viewForHeader(toolkit::TableView*, int) {
    return new QWidget();
}

// Turns a row position into the kind the price cell understands. On a discounted line rows 1, 2
// and 3 become kinds 2, 1 and 0; on any other line the only price row is kind 0, shown as the
// final price.
int CartVC::kindOfRow(int section, int row) const {
    if (!hasValidSalePrice(section))
        return 0;
    return row == 1 ? 2 : row == 2 ? 1 : 0;
}

// Kind 0 stands for two cases, so the default branch checks again which price to use: the sale
// price if it is valid, otherwise the regular one. Both full prices are worked out for the line's
// quantity, while the discount is an amount computed from the whole line.
QString CartVC::priceRowText(int section, int row) const {
    const CartItemDataItem* l = line(section);
    if (!l)
        return {};
    switch (kindOfRow(section, row)) {
    case 2:
        return priceText(l->regular_price, l->quantity);
    case 1:
        return cart::amountText(cart::discountAmount(*l), currencyOf(*l));
    default:
        return priceText(hasValidSalePrice(section) ? l->sale_price : l->regular_price,
                         l->quantity);
    }
}

// Used both for building a cell and for refreshing one in place. The cast gives null for a null
// cell, so a row the table has no cell for is passed over; it gets its current text when
// `cellForRow` builds it.
void CartVC::configurePriceRow(toolkit::TableViewCell* cell, int section, int row) const {
    if (auto* price = qobject_cast<CartTVKeyValueCell*>(cell))
        price->configure(priceRowText(section, row), kindOfRow(section, row));
}

toolkit::TableViewCell* CartVC::cellForRow(toolkit::TableView* table,
                                           const toolkit::IndexPath& path) {
    const CartItemDataItem* l = line(path.section);
    if (!l)
        return nullptr;
    const int rows = numberOfRows(table, path.section);
    if (path.row == 0) {
        auto* cell = static_cast<CartTVCell*>(table->dequeueReusableCell(kLineCell, path));
        // The tag comes first because `setItem` copies it from the cell to the quantity controls.
        toolkit::setTag(cell, path.section);
        cell->setItem(*l);
        return cell;
    }
    if (path.row == rows - 1) {
        auto* cell = static_cast<CartTVRemoveCell*>(table->dequeueReusableCell(kRemoveCell, path));
        cell->setVendor(l->vendor);
        toolkit::setTag(cell->removeButton, path.section);
        return cell;
    }
    toolkit::TableViewCell* cell = table->dequeueReusableCell(kPriceCell, path);
    configurePriceRow(cell, path.section, path.row);
    return cell;
}

// The section is read from the button and checked against the current cart, so a tap with no cart
// loaded does nothing. `increment` changes the line in place and returns false when it makes no
// change, in which case no text needs updating.
void CartVC::plusButtonTapped(QWidget* sender) {
    const int section = toolkit::tag(sender);
    QList<CartItemDataItem>* all = lines();
    if (!all || !cart::validSection(*all, section) || !cart::increment((*all)[section]))
        return;
    recalculateTotals(section);
    if (auto* cell =
            qobject_cast<CartTVCell*>(tableView->cellForRow(toolkit::IndexPath{section, 0})))
        cell->countTextField->setText(QString::number((*all)[section].quantity));
}

// Mirrors the plus button: `decrement` has the say on the lower end, and the count field is
// rewritten only after a change, provided the table currently has a cell for that row.
void CartVC::minusButtonTapped(QWidget* sender) {
    const int section = toolkit::tag(sender);
    QList<CartItemDataItem>* all = lines();
    if (!all || !cart::validSection(*all, section) || !cart::decrement((*all)[section]))
        return;
    recalculateTotals(section);
    if (auto* cell =
            qobject_cast<CartTVCell*>(tableView->cellForRow(toolkit::IndexPath{section, 0})))
        cell->countTextField->setText(QString::number((*all)[section].quantity));
}

bool CartVC::textFieldShouldReturn(toolkit::TextField* field) {
    field->resignFirstResponder();
    return true;
}

bool CartVC::shouldChangeCharacters(toolkit::TextField* field, int position, int length,
                                    const QString& replacement) {
    // The field has taken the edit when it asks: its text is the proposed one.
    Q_UNUSED(position);
    Q_UNUSED(length);
    Q_UNUSED(replacement);
    return quantityTextChanged(toolkit::tag(field), field->text());
}

// Unlike the two buttons this doesn't write to the count field, since the field already holds the
// proposed text. A text that yields no quantity returns false and leaves line and totals
// unchanged.
bool CartVC::quantityTextChanged(int section, const QString& proposed) {
    QList<CartItemDataItem>* all = lines();
    if (!all || !cart::validSection(*all, section))
        return false;
    const std::optional<qint64> quantity = cart::quantityForText(proposed, (*all)[section]);
    if (!quantity)
        return false;
    (*all)[section].quantity = *quantity;
    recalculateTotals(section);
    return true;
}

// Refreshes the amounts without reloading the table, so the cell with the field being edited stays
// in place. The total comes from all lines, but only the given section's price rows are rewritten:
// rows 1 to 3 with a valid sale price, otherwise row 1 alone.
void CartVC::recalculateTotals(int section) {
    QList<CartItemDataItem>* all = lines();
    if (!all)
        return;
    totalLabel()->setText(cart::amountText(m_totals.shownTotal(*all), cart::storedCurrency()));
    m_layoutBar();
    if (!cart::validSection(*all, section))
        return;
    const int priceRows = hasValidSalePrice(section) ? 3 : 1;
    for (int row = 1; row <= priceRows; ++row)
        configurePriceRow(tableView->cellForRow(toolkit::IndexPath{section, row}), section, row);
}

void CartVC::removeButtonTapped(QWidget* sender) {
    const int section = toolkit::tag(sender);
    const CartItemDataItem* l = line(section);
    if (!l)
        return;
    // The id is copied because the line may be gone by the time the user confirms: a reload resets
    // `item`, and the pointer `l` with it. The section alone isn't enough either, as after a
    // reload it can name a different product.
    const quint64 id = l->id;
    QPointer<CartVC> self(this);
    QPointer<QWidget> button(sender);
    AlertController::shared().show(
        localizedText(QStringLiteral("suretodeleteproduct")), localizedText(QStringLiteral("back")),
        {}, localizedText(QStringLiteral("delete")), [self, section, id, button] {
            if (self)
                self->removeItem(section, id, button);
        });
}

void CartVC::removeItem(int section, quint64 id, QWidget* sender) {
    // The cart may have been loaded again while the alert was open: remove only the line the
    // user confirmed.
    const CartItemDataItem* l = line(section);
    if (!l || l->id != id)
        return;
    GlobalLoading::shared().show(localizedText(QStringLiteral("pleasewait")));
    QPointer<CartVC> self(this);
    const auto guard = toolkit::ActionGuard::hold(sender);
    // The overlay must be hidden even if the screen has been destroyed in the meantime, as it
    // belongs to the whole application. The guard taken on the button ends with the answer,
    // whatever it was.
    Service::shared().removeFromCart(id, [self, guard](Result<CartItem> answer) {
        if (self)
            self->handleRemoveAnswer(answer);
        else
            GlobalLoading::shared().hide();
        guard.release();
    });
}

void CartVC::handleRemoveAnswer(const Result<CartItem>& answer) {
    GlobalLoading::shared().hide();
    if (!answer.ok()) {
        alert(apiErrorText());
        return;
    }
    // A successful removal fetches the cart again instead of deleting the line here, so lines,
    // totals and badge all come from one answer.
    if (answer.value().status) {
        loadCart();
        return;
    }
    // The line stays; the user learns why.
    const auto& error = answer.value().error;
    alert(error && !error->message.isEmpty() ? error->message
                                             : localizedText(QStringLiteral("error")));
}

void CartVC::acceptButtonTapped() {
    // Signing in comes before the check for an empty cart. The flag is set before the sign-in
    // screen is presented, so it is already in place when this screen next appears.
    if (!Setting::shared().isLoggedIn()) {
        isNavigatedToLogin = true;
        navigation::presentSignIn(this);
        return;
    }
    if (!item || !item->data || item->data->items.isEmpty())
        return;
    requestConfirmShipping();
}

void CartVC::requestConfirmShipping() {
    const QList<CartItemDataItem>* all = lines();
    if (!all)
        return;
    // The quantities are turned into text once, and the same text goes into the request and on to
    // the next screen. Edits made while the request is running therefore can't make the two
    // differ.
    const QString productCount = cart::productCountText(*all);
    GlobalLoading::shared().show(localizedText(QStringLiteral("pleasewait")));
    QPointer<CartVC> self(this);
    Service::shared().confirmShipping(
        productCount, 1, [self, productCount](Result<ConfirmShippingItem> answer) {
            if (self)
                self->handleConfirmShippingAnswer(answer, productCount);
            else
                GlobalLoading::shared().hide();
        });
}

void CartVC::handleConfirmShippingAnswer(const Result<ConfirmShippingItem>& answer,
                                         const QString& productCount) {
    GlobalLoading::shared().hide();
    if (!answer.ok()) {
        alert(apiErrorText());
        return;
    }
    const ConfirmShippingItem& shipping = answer.value();
    // An expired session is tested before the missing data, because it calls for a different
    // response: the stored sign-in is dropped and the user is asked to sign in again, instead of
    // seeing the general error.
    if (hasErrorCode(shipping.error, ErrorItem::tokenExpired)) {
        Setting::shared().logout();
        navigation::presentSignIn(this);
        return;
    }
    // The data decides, not the status: the shipping step asks the store again as it comes on
    // screen, and its continue request is the one whose status counts. Without data the store's
    // own words are not shown.
    if (!shipping.data) {
        alert(localizedText(QStringLiteral("error")));
        return;
    }
    auto* next = new ConfirmShippingVC();
    next->setHidesBottomBarWhenPushed(true);
    // Only a real value is copied; in any other form the next screen keeps the addresses it was
    // created with.
    if (shipping.data->addresses.isValue())
        next->addresses = shipping.data->addresses.parentValue();
    next->shippingMethods = shipping.data->shippingMethods;
    next->items = productCount;
    // The new screen is made without a parent, so it is handed to the stack here. With no stack to
    // take it, it has to be deleted on the spot or it would leak.
    if (toolkit::NavigationController* stack = navigationController())
        stack->pushViewController(next, true);
    else
        next->deleteLater();
}

} // namespace korvana
