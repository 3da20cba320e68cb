/*
 * Loads the payment page for one shipping id, shows it as a table and sends the chosen method,
 * delivery slot and note as an order. Handlers change the choice members and cellForRow writes
 * them, with item, into the rows. While a load runs item is empty and the table has no sections.
 * Service callbacks hold the screen weakly, since it can be gone before the answer. An expired
 * sign-in in either the page or the order answer leads to signInAgain, after which viewWillAppear
 * loads again or goes back to the cart.
 */
#include "checkout/ui/PaymentVC.h"

#include "base/AppValues.h"
#include "base/GatewayAddress.h"
#include "base/MoneyText.h"
#include "base/Setting.h"
#include "base/TextTable.h"
#include "checkout/PaymentChoices.h"
#include "checkout/ui/CartVC.h"
#include "checkout/ui/PaymentTVDescCell.h"
#include "checkout/ui/PaymentTVDiscountCell.h"
#include "checkout/ui/PaymentTVKeyValueCell.h"
#include "checkout/ui/PaymentTVPriceCell.h"
#include "checkout/ui/PaymentTVWalletCell.h"
#include "client/Service.h"
#include "toolkit/ActionGuard.h"
#include "toolkit/Button.h"
#include "toolkit/DropDown.h"
#include "toolkit/Layout.h"
#include "toolkit/NavigationController.h"
#include "toolkit/NavigationItem.h"
#include "toolkit/Outside.h"
#include "toolkit/Switch.h"
#include "toolkit/View.h"
#include "ui/AddressDropdownCell.h"
#include "ui/AlertController.h"
#include "ui/AnimatedTextField.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"
#include "ui/GlobalLoading.h"
#include "ui/InsetLabel.h"
#include "ui/Navigation.h"
#include "ui/Overlays.h"
#include "ui/cells/PaymentTVMethodCell.h"

#include <QTextCursor>

namespace korvana {

PaymentVC::PaymentVC(QWidget* parent)
    : toolkit::ViewController(parent) {
    // The pay button stays hidden until handlePaymentMethods has a page to pay for, so a first
    // load that fails offers nothing to press.
    acceptButton = new toolkit::Button(localizedText(QStringLiteral("payandfinalize")), this);
    acceptButton->setBackgroundColor(appGreenColor());
    acceptButton->setTitleColor(Qt::white);
    acceptButton->setFont(Fonts::bold(14));
    acceptButton->hide();

    tableView = new toolkit::TableView(this);
    QMarginsF inset = tableView->contentInset();
    inset.setBottom(8);
    tableView->setContentInset(inset);
    tableView->setAllowsSelection(true);
    tableView->setBackgroundColor(Qt::transparent);
    tableView->setSeparatorsVisible(false);
    tableView->registerCell<PaymentTVPriceCell>(QStringLiteral("PaymentTVPriceCell"));
    tableView->registerCell<PaymentTVDiscountCell>(QStringLiteral("PaymentTVDiscountCell"));
    tableView->registerCell<PaymentTVDescCell>(QStringLiteral("PaymentTVDescCell"));
    tableView->registerCell<PaymentTVMethodCell>(QStringLiteral("PaymentTVMethodCell"));
    tableView->registerCell<PaymentTVHourCell>(QStringLiteral("PaymentTVHourCell"));
    tableView->registerCell<PaymentTVKeyValueCell>(QStringLiteral("PaymentTVKeyValueCell"));
    // The wallet row's switch is wired once, when the row is made.
    QPointer<PaymentVC> self(this);
    tableView->registerCell(QStringLiteral("CartTVWalletCell"), [self] {
        auto* cell = new PaymentTVWalletCell();
        QPointer<toolkit::Switch> toggle(cell->toggleSwitch);
        cell->toggleSwitch->onValueChanged([self, toggle](bool on) {
            if (self)
                self->walletToggleChanged(on, toggle);
        });
        return cell;
    });
    // The wallet rows follow the credit: a profile answer that arrives after the payment page
    // (a sign-in on this step) brings the wallet row back.
    connect(&AppValues::shared(), &AppValues::creditBalanceChanged, this, [self] {
        // Without item there are no sections to refresh. With it, the reload makes numberOfRows
        // read the credit again, so Prices can go from one row to two.
        if (self && self->item)
            self->tableView->reloadData();
    });
    tableView->registerCell(QStringLiteral("PaymentTVDiscountCell"), [self] {
        auto* cell = new PaymentTVDiscountCell();
        cell->discountButton->onTap([self] {
            if (self)
                self->discountButtonTapped();
        });
        return cell;
    });
}

void PaymentVC::viewDidLoad() {
    toolkit::ViewController::viewDidLoad();
    setupViews();
}

void PaymentVC::setupViews() {
    navigationItem()->setTitle(localizedText(QStringLiteral("paymenttype")));
    setBackgroundColor(appBackgroundColor());
    QPointer<PaymentVC> self(this);
    acceptButton->onTap([self] {
        if (self)
            self->acceptButtonTapped();
    });
    // The button takes the bottom 45 pixels and the table the rest: at a height of 640 the button
    // starts at 595 and the table is 595 high. Below 45 the table height stops at 0 instead of
    // turning negative.
    toolkit::Layout::onLayout(this, [self] {
        if (!self)
            return;
        const int w = self->width();
        const int h = self->height();
        self->acceptButton->setGeometry(0, h - 45, w, 45);
        self->tableView->setGeometry(0, 0, w, std::max(0, h - 45));
        QMarginsF indicator = self->tableView->scrollIndicatorInsets();
        indicator.setRight(std::max(0, w - 8));
        self->tableView->setScrollIndicatorInsets(indicator);
    });
    tableView->setDataSource(this);
    tableView->setDelegate(this);
}

void PaymentVC::viewWillAppear(bool animated) {
    toolkit::ViewController::viewWillAppear(animated);
    // Back from a sign-in container that closed without a sign-in: asking again would only
    // bring the container back, so the road goes back to the cart.
    if (!Setting::shared().isLoggedIn()) {
        if (toolkit::NavigationController* stack = navigationController())
            stack->popToRootViewController(true);
        return;
    }
    loadPaymentMethods();
}

// Starts from a blank state, on each appearance and on retry: the old spinner or message goes,
// item is emptied and the table drops to zero sections. The removal by tag comes before
// showSpinner, so repeated loads do not stack spinners.
void PaymentVC::loadPaymentMethods() {
    toolkit::removeViewWithTag(this, loadingViewTag);
    toolkit::removeViewWithTag(this, messageViewTag);
    item.reset();
    tableView->reloadData();
    showSpinner(this, appGrayColor(), 0, 0, 20, 2);
    // Each load takes the next number, and its callback compares that number with the latest. If
    // loads 1 and 2 overlap, answer 1 finds m_generation at 2 and is dropped, so a late answer
    // cannot overwrite the page of the newer request.
    const quint64 generation = ++m_generation;
    QPointer<PaymentVC> self(this);
    Service::shared().paymentMethod(shippingId, [self, generation](Result<PaymentMethodItem> a) {
        if (self && generation == self->m_generation)
            self->handlePaymentMethods(a);
    });
}

// Sorts the answer in a fixed order: failed request, expired sign-in, no data, usable page. The
// exits before the last leave item empty, and the first and third offer retry, which runs the
// whole load again.
void PaymentVC::handlePaymentMethods(const Result<PaymentMethodItem>& answer) {
    toolkit::removeViewWithTag(this, loadingViewTag);
    QPointer<PaymentVC> self(this);
    const auto retry = [self] {
        if (self)
            self->loadPaymentMethods();
    };
    if (!answer) {
        showErrorView(this, apiErrorText(), localizedText(QStringLiteral("retry")), 0, 0, retry);
        return;
    }
    // An expired sign-in comes before any data the answer carries.
    if (hasErrorCode(answer.value().error, ErrorItem::tokenExpired)) {
        signInAgain();
        return;
    }
    if (!answer.value().data) {
        showErrorView(this, localizedText(QStringLiteral("error")),
                      localizedText(QStringLiteral("retry")), 0, 0, retry);
        return;
    }
    // Nothing here hides the button again after the first good page, so it can be tapped while a
    // later load has item empty; acceptButtonTapped checks for that.
    acceptButton->show();
    item = answer.value().data;
    // The indexes may come from an earlier page whose lists were longer, so they are fitted to the
    // new item before the reload reads them.
    PaymentChoices::fitChoices(*item, methodIndex, dayIndex, hourIndex);
    tableView->reloadData();
}

// The logout comes first: if the sign-in screen is closed without a sign-in, viewWillAppear then
// finds the user logged out and goes back to the cart instead of asking again.
void PaymentVC::signInAgain() {
    Setting::shared().logout();
    navigation::presentSignIn(this);
}

void PaymentVC::showAlert(const QString& message) {
    AlertController::shared().show(message, localizedText(QStringLiteral("confirm")));
}

// Sends the order with the method's id rather than its row. methodIndex is -1 until a gateway is
// chosen, which gets an alert; a missing page or an index past its methods is ignored silently.
void PaymentVC::acceptButtonTapped() {
    if (methodIndex < 0) {
        showAlert(localizedText(QStringLiteral("choosepaymenttype")));
        return;
    }
    if (!item || methodIndex >= item->paymentMethods.size())
        return;
    const PaymentChoices::Slot slot = PaymentChoices::slot(*item, dayIndex, hourIndex);
    GlobalLoading::shared().show(localizedText(QStringLiteral("pleasewait")));
    QPointer<PaymentVC> self(this);
    // The guard holds the button while the order is under way, so a second tap does not send a
    // second order. The callback carries its own copy and releases it even when the screen is
    // gone.
    const auto guard = toolkit::ActionGuard::hold(acceptButton);
    Service::shared().goPayment(item->paymentMethods.at(methodIndex).id, orderNote,
                                slot.dayTimestamp, slot.time,
                                [self, guard](Result<GoPaymentItem> a) {
                                    // The loading overlay is shared, so it is hidden before the
                                    // check of self; otherwise closing the screen would leave it
                                    // up.
                                    GlobalLoading::shared().hide();
                                    if (self)
                                        self->handleGoPaymentAnswer(a);
                                    guard.release();
                                });
}

// Order data wins over an error in the same answer, unlike handlePaymentMethods, where the expired
// sign-in is looked at first. An answer with neither gets the general error text, and other error
// codes show the answer's own message.
void PaymentVC::handleGoPaymentAnswer(const Result<GoPaymentItem>& answer) {
    if (!answer) {
        showAlert(apiErrorText());
        return;
    }
    const GoPaymentItem& order = answer.value();
    if (order.data) {
        // Only a strict https page (or the store's own loopback page) goes to the browser, and
        // the order counts as handed off only when the browser took it.
        const std::optional<QUrl> page = gatewayAddress(order.data->redirect);
        if (!page || !toolkit::Outside::open(*page)) {
            showAlert(localizedText(QStringLiteral("error")));
            return;
        }
        finishOrder(*order.data);
        return;
    }
    if (!order.error) {
        showAlert(localizedText(QStringLiteral("error")));
        return;
    }
    if (order.error->hasCode(ErrorItem::tokenExpired)) {
        signInAgain();
        return;
    }
    showAlert(order.error->message);
}

// Leaves the id on the root screen before popping to it, so the cart already has it when it shows.
// If the root is not a CartVC, only the pop happens.
void PaymentVC::finishOrder(const GoPaymentItemData& order) {
    toolkit::NavigationController* stack = navigationController();
    if (!stack)
        return;
    const QList<toolkit::ViewController*> screens = stack->viewControllers();
    if (auto* cart = screens.isEmpty() ? nullptr : qobject_cast<CartVC*>(screens.first()))
        cart->succeedOrderId = order.orderID;
    stack->popToRootViewController(true);
}

// Moves the choice by repainting just the old and the new row, which avoids a table reload. A tap
// on the row already chosen does nothing, so a choice can be changed but not cleared.
void PaymentVC::selectPaymentMethod(int row) {
    if (!item || row < 0 || row >= item->paymentMethods.size() || row == methodIndex)
        return;
    const auto refill = [&](int r, bool chosen) {
        // A row that is not on screen has no cell to repaint; cellForRow gives it the right mark
        // from methodIndex when it is next filled.
        auto* cell = static_cast<PaymentTVMethodCell*>(tableView->cellForRow({Gateways, r}));
        if (!cell)
            return;
        const PaymentMethodItemMethod& gateway = item->paymentMethods.at(r);
        cell->configure(gateway.title, gateway.icon, chosen, r == item->paymentMethods.size() - 1);
    };
    if (methodIndex >= 0 && methodIndex < item->paymentMethods.size())
        refill(methodIndex, false);
    refill(row, true);
    methodIndex = row;
}

// Stores the new position before asking the service, with applyWallet for on and spyWallet for
// off. The answer handlers depend on this: on failure they put useWallet back to the opposite
// value.
void PaymentVC::walletToggleChanged(bool on, QWidget* sender) {
    GlobalLoading::shared().show(localizedText(QStringLiteral("pleasewait")));
    useWallet = on;
    QPointer<PaymentVC> self(this);
    const auto guard = toolkit::ActionGuard::hold(sender);
    if (on)
        Service::shared().applyWallet([self, guard](Result<ApplyWalletItem> a) {
            GlobalLoading::shared().hide();
            if (self)
                self->handleApplyWalletAnswer(a);
            guard.release();
        });
    else
        Service::shared().spyWallet([self, guard](Result<ApplyWalletItem> a) {
            GlobalLoading::shared().hide();
            if (self)
                self->handleSpyWalletAnswer(a);
            guard.release();
        });
}

// The switch flipped before its request; the amounts come from the answer only, and a failure
// sets the switch back.
void PaymentVC::handleApplyWalletAnswer(const Result<ApplyWalletItem>& answer) {
    if (answer && answer.value().status) {
        usedWalletAmount = answer.value().appliedBalance.value_or(0);
        totalAfterWalletUse = answer.value().cartTotal.value_or(0);
    } else {
        useWallet = false;
        showAlert(answer ? localizedText(QStringLiteral("error")) : apiErrorText());
    }
    // Runs on both outcomes: after a success it brings in the two amount rows, and after a failure
    // it has cellForRow set the switch back from useWallet.
    tableView->reloadData();
}

void PaymentVC::handleSpyWalletAnswer(const Result<ApplyWalletItem>& answer) {
    if (answer && answer.value().status) {
        totalAfterWalletUse = 0;
    } else {
        useWallet = true;
        showAlert(answer ? localizedText(QStringLiteral("error")) : apiErrorText());
    }
    tableView->reloadData();
}

void PaymentVC::showDayPicker() {
    const QList<PaymentMethodDeliveryDays>* days = item ? item->offeredDays() : nullptr;
    if (!days)
        return;
    QStringList texts;
    for (const PaymentMethodDeliveryDays& day : *days)
        texts.append(PaymentChoices::dayText(day));
    QPointer<PaymentVC> self(this);
    showPicker(texts, 0, [self](int index) {
        if (!self || index == self->dayIndex)
            return;
        self->dayIndex = index;
        // Hour indexes count within one day, so a new day starts at its first hour: index 3 kept
        // from a day with four hours would lie past the end of a day with two. Picking the day
        // already shown returns earlier and keeps the hour.
        self->hourIndex = 0;
        self->tableView->reloadData();
    });
}

void PaymentVC::showHourPicker() {
    const QList<PaymentMethodDeliveryDays>* days = item ? item->offeredDays() : nullptr;
    if (!days || dayIndex < 0 || dayIndex >= days->size() || days->at(dayIndex).hours.isEmpty())
        return;
    QStringList texts;
    for (const PatmentMethodDeliveryHours& slot : days->at(dayIndex).hours)
        texts.append(PaymentChoices::hourText(slot));
    QPointer<PaymentVC> self(this);
    showPicker(texts, 1, [self](int index) {
        if (!self || index == self->hourIndex)
            return;
        self->hourIndex = index;
        self->tableView->reloadData();
    });
}

void PaymentVC::showPicker(const QStringList& texts, int field, std::function<void(int)> picked) {
    // The list hangs from its own field of the delivery row (day or hour), so it opens under
    // (or above) that field and nowhere else; without the row on screen nothing opens.
    auto* cell = static_cast<PaymentTVHourCell*>(tableView->cellForRow({Delivery, 0}));
    if (!cell)
        return;
    // deleteLater keeps the old list alive until control is back in the event loop, so it is not
    // destroyed inside one of its own handlers.
    if (m_picker)
        m_picker->deleteLater();
    m_picker = new toolkit::DropDown(this);
    m_picker->setAnchorView(field == 0 ? static_cast<QWidget*>(cell->dayView)
                                       : static_cast<QWidget*>(cell->hourView));
    m_picker->setCellFactory([](QWidget* parent) { return new AddressDropdownCell(parent); });
    m_picker->setDataSource(texts);
    m_picker->setSelectionAction(
        [picked = std::move(picked)](int index, const QString&) { picked(index); });
    m_picker->show();
}

void PaymentVC::discountButtonTapped() {
    // The coupon field takes no input and its button is disabled, so this runs only when the row
    // is opened for codes; it then follows the coupon road.
    if (discountString.isEmpty())
        return;
    if (!isDiscountAccepted) {
        applyCoupon();
        return;
    }
    GlobalLoading::shared().show(localizedText(QStringLiteral("pleasewait")));
    QPointer<PaymentVC> self(this);
    Service::shared().removeCoupon([self](Result<QString> answer) {
        GlobalLoading::shared().hide();
        if (!self)
            return;
        if (!answer) {
            self->showAlert(apiErrorText());
            return;
        }
        // The code is forgotten only after a good answer; a failed removal leaves the row with its
        // code and its remove title.
        self->isDiscountAccepted = false;
        self->discountString.clear();
        self->tableView->reloadData();
    });
}

void PaymentVC::applyCoupon() {
    GlobalLoading::shared().show(localizedText(QStringLiteral("pleasewait")));
    QPointer<PaymentVC> self(this);
    Service::shared().applyCoupon(discountString, [self](Result<QString> answer) {
        GlobalLoading::shared().hide();
        if (!self)
            return;
        if (!answer) {
            self->showAlert(apiErrorText());
            return;
        }
        // A plain-text answer accepts the code only when it says so.
        self->isDiscountAccepted = PaymentChoices::couponAccepted(answer.value());
        self->tableView->reloadData();
    });
}

bool PaymentVC::shouldChangeText(toolkit::TextView* view, int position, int length,
                                 const QString& replacement) {
    // Builds the text as it would be after the edit and tests that: "abc" with position 1, length
    // 1 and "XY" gives "aXYc". orderNote is stored before the view changes, so a textViewDidChange
    // for the same edit finds both equal and stops at once.
    QString candidate = view->text();
    candidate.replace(position, length, replacement);
    if (!PaymentChoices::noteAllows(candidate))
        return false;
    orderNote = candidate;
    return true;
}

void PaymentVC::textViewDidChange(toolkit::TextView* view) {
    // Not every edit asks first: the word keys, undo and redo, the context menu's entries and an
    // input method's replacement change the text on their own. What they leave passes the same
    // filter and becomes the note, or the text goes back to the note, so the note sent is always
    // the note shown.
    const QString shown = view->text();
    if (shown == orderNote)
        return;
    if (PaymentChoices::noteAllows(shown)) {
        orderNote = shown;
        return;
    }
    // The refused text can be longer than the note, so the cursor is limited to the note's end: a
    // cursor at 14 with a note of 10 goes to 10. It is read before setText, which replaces the
    // text it refers to.
    const int position = std::min(view->textCursor().position(), int(orderNote.size()));
    view->setText(orderNote);
    QTextCursor cursor = view->textCursor();
    cursor.setPosition(position);
    view->setTextCursor(cursor);
}

// Five matches the Section values, and zero without item is what lets cellForRow use item
// unchecked.
int PaymentVC::numberOfSections(toolkit::TableView*) {
    return item ? 5 : 0;
}

// Without wallet credit, Prices is only the price row. With a credit of 500 it has two rows,
// adding the switch, and with useWallet set four, adding the used amount and the total after it.
// Delivery has a row only when days are offered, which cellForRow relies on.
int PaymentVC::numberOfRows(toolkit::TableView*, int section) {
    switch (section) {
    case Delivery:
        return item && item->offeredDays() ? 1 : 0;
    case Prices:
        if (!appInfo() || appInfo()->creditBalance < 1)
            return 1;
        return useWallet ? 4 : 2;
    case Gateways:
        return item ? int(item->paymentMethods.size()) : 0;
    default:
        return 1;
    }
}

toolkit::TableViewCell* PaymentVC::cellForRow(toolkit::TableView* table,
                                              const toolkit::IndexPath& path) {
    switch (path.section) {
    case Coupon: {
        auto* cell = static_cast<PaymentTVDiscountCell*>(
            table->dequeueReusableCell(QStringLiteral("PaymentTVDiscountCell"), path));
        cell->textField->setText(discountString);
        cell->textField->setAttribute(Qt::WA_TransparentForMouseEvents);
        cell->textField->setFocusPolicy(Qt::NoFocus);
        cell->discountButton->setEnabled(false);
        cell->discountButton->setTitle(localizedText(
            isDiscountAccepted ? QStringLiteral("couponremove") : QStringLiteral("couponapply")));
        return cell;
    }
    case Delivery: {
        auto* cell = static_cast<PaymentTVHourCell*>(
            table->dequeueReusableCell(QStringLiteral("PaymentTVHourCell"), path));
        cell->setDelegate(this, this);
        const QList<PaymentMethodDeliveryDays>* days = item->offeredDays();
        const PaymentMethodDeliveryDays& day =
            days->at(std::clamp(dayIndex, 0, int(days->size()) - 1));
        cell->dayView->setText(PaymentChoices::dayText(day));
        cell->hourView->setText(day.hours.isEmpty()
                                    ? QStringLiteral("-")
                                    : PaymentChoices::hourText(day.hours.at(
                                          std::clamp(hourIndex, 0, int(day.hours.size()) - 1))));
        return cell;
    }
    case Prices: {
        if (path.row == 0) {
            auto* cell = static_cast<PaymentTVPriceCell*>(
                table->dequeueReusableCell(QStringLiteral("PaymentTVPriceCell"), path));
            const PaymentMethodItemTotal& t = item->total;
            cell->configure(t.subtotal, t.shipping_total, t.discount_total, t.total);
            return cell;
        }
        if (path.row == 1) {
            auto* cell = static_cast<PaymentTVWalletCell*>(
                table->dequeueReusableCell(QStringLiteral("CartTVWalletCell"), path));
            // Keeps the switch from emitting Qt signals while the stored state is written into it,
            // as only a flip by the user should start a wallet request.
            const QSignalBlocker quiet(cell->toggleSwitch);
            cell->toggleSwitch->setUserInteractionEnabled(appInfo() &&
                                                          appInfo()->creditBalance > 0);
            cell->toggleSwitch->setOn(useWallet);
            return cell;
        }
        auto* cell = static_cast<PaymentTVKeyValueCell*>(
            table->dequeueReusableCell(QStringLiteral("PaymentTVKeyValueCell"), path));
        const bool after = path.row == 3;
        cell->configure(moneyText(after ? totalAfterWalletUse : usedWalletAmount, storedCurrency()),
                        after);
        return cell;
    }
    case Note: {
        auto* cell = static_cast<PaymentTVDescCell*>(
            table->dequeueReusableCell(QStringLiteral("PaymentTVDescCell"), path));
        // A reused row can still have this screen as its delegate; since the text written is
        // orderNote itself, textViewDidChange sees no difference.
        cell->textView->setText(orderNote);
        cell->textView->setDelegate(this);
        return cell;
    }
    default: {
        auto* cell = static_cast<PaymentTVMethodCell*>(
            table->dequeueReusableCell(QStringLiteral("PaymentTVMethodCell"), path));
        const PaymentMethodItemMethod& gateway = item->paymentMethods.at(path.row);
        cell->configure(gateway.title, gateway.icon, path.row == methodIndex,
                        path.row == item->paymentMethods.size() - 1);
        return cell;
    }
    }
}

qreal PaymentVC::heightForRow(toolkit::TableView*, const toolkit::IndexPath& path) {
    switch (path.section) {
    case Coupon:
        return 55;
    case Delivery:
        return 114;
    case Prices:
        return path.row == 0 ? 145 : 45;
    case Note:
        return 150;
    default:
        return 45;
    }
}

qreal PaymentVC::heightForHeader(toolkit::TableView*, int section) {
    return section == Gateways ? 45 : 8;
}

QWidget* PaymentVC::viewForHeader(toolkit::TableView*, int section) {
    if (section != Gateways)
        return new QWidget();
    auto* header = new InsetLabel(localizedText(QStringLiteral("choosepaymenttype")));
    // The title keeps off the edge it starts at, in both directions.
    header->setLeftInset(15);
    header->setRightInset(15);
    header->setFont(Fonts::bold(13));
    header->setAutoFillBackground(true);
    QPalette p = header->palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, appGrayColor());
    header->setPalette(p);
    // Qt mirrors a plain left or right alignment in a right-to-left layout. The side is already
    // picked here, so AlignAbsolute keeps it from being flipped a second time.
    header->setAlignment((isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute |
                         Qt::AlignVCenter);
    // The lines sit on the first and last pixel rows of the header, 0 and 44, which ties them to
    // the 45 from heightForHeader.
    for (int y : {0, 44}) {
        QWidget* line = new QWidget(header);
        line->setAutoFillBackground(true);
        QPalette lp = line->palette();
        QColor c = appGrayColor();
        c.setAlphaF(0.2f);
        lp.setColor(QPalette::Window, c);
        line->setPalette(lp);
        toolkit::Layout::onLayout(
            header, [header, line, y] { line->setGeometry(0, y, header->width(), 1); });
    }
    return header;
}

// Selection is on for the whole table, so taps in the other sections arrive here too and are
// dropped.
void PaymentVC::didSelectRow(toolkit::TableView*, const toolkit::IndexPath& path) {
    if (path.section == Gateways)
        selectPaymentMethod(path.row);
}

} // namespace korvana
