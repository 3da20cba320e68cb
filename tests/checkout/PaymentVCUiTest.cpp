/*
 * Runs the payment screen in a real window and navigation stack against a fake store, and checks
 * what it shows, what it sends and where it leads. The fixture signs in, gives the user credit and
 * sets a default page answer; open() then builds the screens. A test changes the store's answers
 * or failure modes, acts through taps or direct calls, and waits on the test clock until the
 * screen has handled the answer. The alert, the loading overlay, the settings and the request
 * manager are shared objects, so what one step leaves in them can reach the next unless it is
 * reset.
 */
#include "../home/HomeFixture.h"
#include "Driver.h"
#include "base/TextTable.h"
#include "checkout/ui/CartVC.h"
#include "checkout/ui/PaymentTVDescCell.h"
#include "checkout/ui/PaymentTVHourCell.h"
#include "checkout/ui/PaymentTVKeyValueCell.h"
#include "checkout/ui/PaymentTVWalletCell.h"
#include "checkout/ui/PaymentVC.h"
#include "platform/RequestManager.h"
#include "toolkit/Button.h"
#include "toolkit/DropDown.h"
#include "toolkit/Label.h"
#include "toolkit/NavigationController.h"
#include "toolkit/Outside.h"
#include "toolkit/Switch.h"
#include "toolkit/TextView.h"
#include "toolkit/View.h"
#include "toolkit/Window.h"
#include "ui/AlertController.h"
#include "ui/AnimatedTextField.h"
#include "ui/GlobalLoading.h"
#include "ui/Overlays.h"
#include "ui/cells/PaymentTVMethodCell.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTextCursor>

#include <functional>
#include <gtest/gtest.h>

using namespace korvana;
using namespace korvana::test;

namespace {

const QString kPage = QStringLiteral("paymentMethod");
const QString kOrder = QStringLiteral("goPayment");

// Builds the payment page's answer. The error text is spliced in raw right after the status, so it
// has to bring its own leading comma, and the status stays true even with an error. Without days
// the delivery member is left out altogether.
QByteArray pageAnswer(bool days = true, const char* error = "") {
    QByteArray delivery;
    // Saturday has two slots and Sunday has none, so one answer serves both the normal case and
    // the day that cannot offer an hour.
    if (days)
        delivery = R"(,"bhr_order_delivery_time":{"daysDeliveryHours":[
            {"dayName_ja":"Sat","dayDate_ja":"03","dayTimestamp":100,
             "DeliveryHour":[{"first":"9","second":"12"},{"first":"12","second":"15"}]},
            {"dayName_ja":"Sun","dayDate_ja":"04","dayTimestamp":200,"DeliveryHour":[]}]})";
    // The sums agree, 1000 + 250 = 1250, and the shipping total is a text among numbers, so the
    // page has to read both forms.
    return QByteArray(R"({"status":true)") + error +
           R"(,"data":{"total":{"subtotal":1000,"discount_total":0,"total_tax":0,)"
           R"("shipping_total":"250","total":1250},"paymentMethods":[{"id":"a","title":"A"},)"
           R"({"id":"b","title":"B"}],"coupons_enabled":false)" +
           delivery + "}}";
}

class PaymentVCTest : public testing::Test {
protected:
    void SetUp() override {
        env.defaults.setValue(QStringLiteral("Currency"), QStringLiteral("T"));
        Setting::shared().signIn(QStringLiteral("tok"), QStringLiteral("user"));
        IndexItemDataAppInfo info;
        // Any credit above zero gives the prices section its wallet row, which the row counts in
        // the tests rely on.
        info.creditBalance = 5000;
        AppValues::shared().setAppInfo(info);
        // An alert left over from an earlier test would satisfy waitAlert() at once.
        AlertController::resetForTesting();
        GlobalLoading::resetForTesting();
        env.store.setAnswer(kPage, pageAnswer());
    }
    void TearDown() override {
        AlertController::resetForTesting();
        GlobalLoading::resetForTesting();
        // Some tests shorten the timeout, and a failed ASSERT leaves a test before it can put the
        // value back, so it is restored here.
        platform::RequestManager::shared().setTransferTimeout(
            platform::RequestManager::defaultTransferTimeoutMs);
    }
    // Builds a new cart, stack and payment screen, with the cart underneath so that there is a
    // screen to go back to. The page's answer must be set before the call. A second call replaces
    // the window's root and all three pointers, so pointers taken from the earlier screens must
    // not be used after it.
    PaymentVC* open() {
        cart = new CartVC();
        stack = new toolkit::NavigationController(cart);
        window.setRootViewController(stack);
        window.resize(390, 844);
        Driver::show(&window);
        payment = new PaymentVC();
        payment->shippingId = QStringLiteral("flat_rate:1");
        stack->pushViewController(payment, false);
        loaded();
        return payment;
    }
    // True once the loading view is gone, which happens after a failure as well, so callers still
    // have to check for data or for the message box.
    bool loaded() {
        return waitPassingTime(
            env.clock.clock, [&] { return !toolkit::viewWithTag(payment, loadingViewTag); }, 1000,
            800);
    }
    bool waitAlert() {
        return waitPassingTime(env.clock.clock, [] { return AlertController::shared().isShown(); });
    }
    QString alertText() const { return AlertController::shared().label->text(); }
    // Gives the first visible text in the message box that is not the retry button's, or an empty
    // string when no box is shown.
    QString boxText() const {
        QWidget* box = toolkit::viewWithTag(payment, messageViewTag);
        if (!box)
            return {};
        for (const QString& t : Driver::visibleTexts(box))
            if (t != localizedText(QStringLiteral("retry")))
                return t;
        return {};
    }
    // Taps the button and waits for the loading overlay to go. When the screen refuses to send an
    // order the overlay is not up and the wait ends at once, so the caller has to look at the
    // alert or at the recorded request to learn what happened.
    void pay() {
        Driver::tap(payment->acceptButton);
        waitPassingTime(env.clock.clock, [] { return !GlobalLoading::shared().isShown(); });
        processEvents();
    }

    // Comes before the window, so the window is destroyed first and its screens never outlive the
    // store and clock they use.
    ScreenEnvironment env;
    toolkit::Window window;
    toolkit::NavigationController* stack = nullptr;
    CartVC* cart = nullptr;
    PaymentVC* payment = nullptr;
};

TEST_F(PaymentVCTest, SectionsFollowTheAnswer) {
    open();
    EXPECT_EQ(env.store.last(kPage)->field(QStringLiteral("shipping_method_id")),
              QStringLiteral("flat_rate:1"));
    ASSERT_EQ(payment->tableView->numberOfSections(), 5);
    EXPECT_TRUE(payment->acceptButton->isVisible());
    EXPECT_EQ(payment->tableView->numberOfRows(PaymentVC::Delivery), 1);
    EXPECT_EQ(payment->tableView->numberOfRows(PaymentVC::Prices), 2);
    EXPECT_EQ(payment->tableView->numberOfRows(PaymentVC::Gateways), 2);

    // The second load drops both optional rows: without delivery days that section falls from one
    // row to none, and without credit the prices fall from two rows to one.
    env.store.setAnswer(kPage, pageAnswer(false));
    AppValues::shared().setCreditBalance(0);
    payment->loadPaymentMethods();
    ASSERT_TRUE(loaded());
    EXPECT_EQ(payment->tableView->numberOfRows(PaymentVC::Delivery), 0);
    EXPECT_EQ(payment->tableView->numberOfRows(PaymentVC::Prices), 1);
}

TEST_F(PaymentVCTest, FailuresExpiredSignInAndNoData) {
    env.store.setAnswer(kPage, pageAnswer(true, R"(,"error":{"errorCode":-12,"message":"x"})"));
    open();
    // An expired sign-in wins over the data the answer carries.
    EXPECT_FALSE(Setting::shared().isLoggedIn());
    EXPECT_EQ(payment->tableView->numberOfSections(), 0);
    // The sign-in container it presented closes without a sign-in.
    ASSERT_TRUE(payment->presentedViewController());
    payment->presentedViewController()->dismiss(false);
    Driver::finishTransitions(cart);
    // Still signed out: the road goes back to the cart instead of asking again.
    EXPECT_EQ(stack->topViewController(), cart);

    // The expired answer signed the user out, so the next screens need a new sign-in or they would
    // meet the same road back to the cart.
    Setting::shared().signIn(QStringLiteral("tok"), QStringLiteral("user"));
    // A refused page shows the general error text; the store's own "server words" stay off the
    // screen.
    env.store.setAnswer(kPage, R"({"status":false,"error":{"message":"server words"}})");
    open();
    EXPECT_EQ(boxText(), localizedText(QStringLiteral("error")));

    platform::RequestManager& manager = platform::RequestManager::shared();
    const int timeout = manager.transferTimeout();
    // A stalled answer ends only through this timeout, so a short one keeps the last round of the
    // loop quick.
    manager.setTransferTimeout(150);
    env.store.setStallMs(-1);
    env.store.setAnswer(kPage, pageAnswer());
    // Dropped, broken, cut and stalled answers all have to end in the same message with an empty
    // table.
    for (FakeStore::Mode mode : {FakeStore::Mode::Drop, FakeStore::Mode::Html500,
                                 FakeStore::Mode::Truncate, FakeStore::Mode::Stall}) {
        env.store.setMode(kPage, mode);
        payment->loadPaymentMethods();
        ASSERT_TRUE(loaded());
        EXPECT_EQ(boxText(), apiErrorText()) << int(mode);
        EXPECT_EQ(payment->tableView->numberOfSections(), 0);
        // Lets go of the request the stall mode holds, so that it does not hang over into the next
        // step.
        env.store.releaseStalls();
    }
    // Restored before the retry, which needs the usual time to get its proper answer.
    manager.setTransferTimeout(timeout);
    env.store.setMode(kPage, FakeStore::Mode::Answer);
    ASSERT_TRUE(Driver::tapText(payment, localizedText(QStringLiteral("retry"))));
    ASSERT_TRUE(loaded());
    EXPECT_EQ(payment->tableView->numberOfSections(), 5);
}

TEST_F(PaymentVCTest, GatewayDeliverySlotAndNoteGoOutWithTheOrder) {
    open();
    // No gateway is chosen yet, so the screen has to stop at its own alert with no order sent.
    pay();
    ASSERT_TRUE(waitAlert());
    EXPECT_EQ(alertText(), localizedText(QStringLiteral("choosepaymenttype")));
    EXPECT_EQ(env.store.count(kOrder), 0);

    payment->didSelectRow(payment->tableView, {PaymentVC::Gateways, 1});
    EXPECT_EQ(payment->methodIndex, 1);
    auto* chosen =
        static_cast<PaymentTVMethodCell*>(payment->tableView->cellForRow({PaymentVC::Gateways, 1}));
    ASSERT_TRUE(chosen);
    EXPECT_TRUE(chosen->isChosen());

    // A refused order leaves the payment screen open, so several orders can be sent from the same
    // screen.
    env.store.setAnswer(kOrder, R"({"status":false,"error":{"message":"no"}})");
    payment->orderNote = QStringLiteral("ring twice");
    // Day 0 and slot 1 pick Saturday's second slot: its timestamp 100 goes out, and first "12" and
    // second "15" are joined to "12-15".
    payment->dayIndex = 0;
    payment->hourIndex = 1;
    // Clears the alert about the missing gateway; otherwise waitAlert() would return at once and
    // the old text would be read.
    AlertController::resetForTesting();
    pay();
    auto sent = env.store.last(kOrder);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->field(QStringLiteral("paymentMethod")), QStringLiteral("b"));
    EXPECT_EQ(sent->field(QStringLiteral("orderNote")), QStringLiteral("ring twice"));
    EXPECT_EQ(sent->field(QStringLiteral("dayTimestamp")), QStringLiteral("100"));
    EXPECT_EQ(sent->field(QStringLiteral("first_second")), QStringLiteral("12-15"));
    ASSERT_TRUE(waitAlert());
    EXPECT_EQ(alertText(), QStringLiteral("no"));

    // A day without slots sends "-".
    payment->dayIndex = 1;
    // Index 0 points at no slot, since Sunday's list is empty; the order still names the day
    // through its timestamp, 200.
    payment->hourIndex = 0;
    AlertController::resetForTesting();
    pay();
    EXPECT_EQ(env.store.last(kOrder)->field(QStringLiteral("first_second")), QStringLiteral("-"));
    EXPECT_EQ(env.store.last(kOrder)->field(QStringLiteral("dayTimestamp")), QStringLiteral("200"));
}

// The order finishes only when the gateway's address is https, or plain http to the loopback
// address, and the browser also accepts it. Every other case stays on the payment screen with the
// general error.
TEST_F(PaymentVCTest, OnlyASafeGatewayPageFinishesTheOrder) {
    const struct {
        const char* name;
        const char* redirect;
        // The expected outcome: the cart gets the order's id and is the top screen again.
        bool opens;
        bool browserTakesIt;
    } cases[] = {
        {"https", "https://pay.example/5", true, true},
        {"loopback http", "http://127.0.0.1:8088/demo/pay/?order=5", true, true},
        {"browser refuses", "https://pay.example/5", false, false},
        {"plain http", "http://pay.example/5", false, true},
        {"script", "javascript:alert(1)", false, true},
        {"file", "file:///etc/passwd", false, true},
        {"garbage", "not an address", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A finished order leaves the payment screen and marks the cart, so each case starts from
        // new screens.
        open();
        payment->didSelectRow(payment->tableView, {PaymentVC::Gateways, 0});
        // The address is pasted into the JSON as it is, so a case must not hold quotes or
        // backslashes.
        env.store.setAnswer(kOrder, QByteArray(R"({"status":true,"data":{"status":"pending",)"
                                               R"("orderID":5001,"redirect":")") +
                                        c.redirect + R"("}})");
        env.outside.opened.clear();
        AlertController::resetForTesting();
        env.outside.refuses = !c.browserTakesIt;
        pay();
        env.outside.refuses = false;
        // Ends a running pop at once; until then the stack might not yet name its final top
        // screen.
        stack->completeTransition();
        Driver::flush();
        EXPECT_EQ(cart->succeedOrderId.has_value(), c.opens);
        EXPECT_EQ(stack->topViewController() == cart, c.opens);
        if (!c.opens) {
            ASSERT_TRUE(waitAlert());
            EXPECT_EQ(alertText(), localizedText(QStringLiteral("error")));
        } else {
            EXPECT_EQ(*cart->succeedOrderId, 5001u);
            EXPECT_EQ(env.outside.opened.size(), 1);
        }
    }
}

TEST_F(PaymentVCTest, TheWalletSwitchFlipsFirstAndFallsBackOnFailure) {
    open();
    const QString apply = QStringLiteral("applyWallet");
    const QString spy = QStringLiteral("spyWallet");
    env.store.setAnswer(apply, R"({"status":true,"cart_total":800,"applyed_ballance":450})");
    // The flag is checked straight after the call, before the store has answered. The sums and the
    // two extra rows come only with the answer.
    payment->walletToggleChanged(true);
    EXPECT_TRUE(payment->useWallet);
    ASSERT_TRUE(
        waitPassingTime(env.clock.clock, [&] { return payment->tableView->numberOfRows(2) == 4; }));
    // The amounts fit the page's total: 450 from the wallet and 800 still to pay make 1250.
    EXPECT_EQ(payment->usedWalletAmount, 450);
    EXPECT_EQ(payment->totalAfterWalletUse, 800);
    auto* used = static_cast<PaymentTVKeyValueCell*>(payment->tableView->cellForRow({2, 2}));
    ASSERT_TRUE(used);
    EXPECT_EQ(used->keyLabel->text(), localizedText(QStringLiteral("usecreditvalue")) + u':');

    env.store.setAnswer(spy, R"({"status":false})");
    // The switch goes off at once, then returns to on when the store refuses. The wait for the
    // alert makes sure the answer has been handled before the flag is read.
    payment->walletToggleChanged(false);
    ASSERT_TRUE(waitAlert());
    EXPECT_TRUE(payment->useWallet);
    EXPECT_EQ(alertText(), localizedText(QStringLiteral("error")));

    env.store.setAnswer(spy, R"({"status":true})");
    payment->walletToggleChanged(false);
    ASSERT_TRUE(
        waitPassingTime(env.clock.clock, [&] { return payment->tableView->numberOfRows(2) == 2; }));
    EXPECT_EQ(payment->totalAfterWalletUse, 0);

    // The alert of the refused switch-off is still up and would end the next wait too early.
    AlertController::resetForTesting();
    // A broken answer shows the connection error text, unlike a status of false, which shows the
    // general one; both put the flag back.
    env.store.setMode(apply, FakeStore::Mode::Html500);
    payment->walletToggleChanged(true);
    ASSERT_TRUE(waitAlert());
    EXPECT_EQ(alertText(), apiErrorText());
    EXPECT_FALSE(payment->useWallet);
    EXPECT_EQ(payment->tableView->numberOfRows(2), 2);
}

TEST_F(PaymentVCTest, DayAndHourPickers) {
    open();
    auto* row = static_cast<PaymentTVHourCell*>(payment->tableView->cellForRow({1, 0}));
    ASSERT_TRUE(row);
    // Day and hour both start at index 0 without a pick. The day's text joins its name and date,
    // the hour's its two ends.
    EXPECT_EQ(row->dayView->text(), QStringLiteral("Sat 03"));
    EXPECT_EQ(row->hourView->text(), QStringLiteral("9-12"));
    // Set away from 0 on purpose, so that the later check proves that picking a day resets it.
    payment->hourIndex = 1;
    // Picking another day starts at its first slot; a day without slots shows "-" and no list.
    payment->showDayPicker();
    ASSERT_TRUE(Driver::tapText(&window, QStringLiteral("Sun 04")));
    processEvents();
    EXPECT_EQ(payment->dayIndex, 1);
    EXPECT_EQ(payment->hourIndex, 0);
    // The cell is asked for again, because the table may have replaced it after the pick.
    row = static_cast<PaymentTVHourCell*>(payment->tableView->cellForRow({1, 0}));
    EXPECT_EQ(row->hourView->text(), QStringLiteral("-"));
    payment->showHourPicker();
    processEvents();
    EXPECT_FALSE(Driver::findByText(&window, QStringLiteral("9-12")));
}

namespace {

// Opens the note's context menu where a right click would and picks one of Qt's entries by its
// name ("edit-undo", "edit-redo", "edit-cut", "edit-delete", "select-all"); false when the menu
// or the entry is missing or disabled.
bool pickFromContextMenu(toolkit::TextView* view, const QString& name) {
    const QPoint at = view->viewport()->rect().center();
    QContextMenuEvent open(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
    // The event goes straight to the viewport, and the menu it opens does not block, so the popup
    // can be looked up right after.
    QCoreApplication::sendEvent(view->viewport(), &open);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu)
        return false;
    QAction* entry = nullptr;
    for (QAction* a : menu->actions())
        if (a->objectName() == name)
            entry = a;
    // Read before the menu closes, since closing may delete it together with its entries.
    const bool usable = entry && entry->isEnabled();
    if (usable)
        entry->trigger();
    menu->close();
    Driver::flush();
    return usable;
}

// Drops text from another program onto the end of the note, as the platform delivers a drop.
void dropText(toolkit::TextView* view, const QString& text) {
    QMimeData data;
    data.setText(text);
    // Four pixels in from the corner is still inside the viewport but beyond a short text, so the
    // drop lands after its last character.
    const QPoint at = view->viewport()->rect().bottomRight() - QPoint(4, 4);
    // The editor is led through enter, move and drop in the order a real drag has.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &drop);
}

// An input method's commit that replaces `length` characters before the cursor.
void commitText(toolkit::TextView* view, const QString& text, int length) {
    QInputMethodEvent commit;
    // The start is counted from the cursor: with "ring door", the cursor at 9 and a length of 4,
    // positions 5 to 9 are replaced. A length of 0 simply inserts.
    commit.setCommitString(text, -length, length);
    QCoreApplication::sendEvent(view, &commit);
}

void select(toolkit::TextView* view, int from, int to) {
    QTextCursor cursor = view->textCursor();
    // The first position sets the anchor and the second moves only the cursor, so the text between
    // them becomes the selection.
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    view->setTextCursor(cursor);
}

} // namespace

// Every way the note's text can change either passes the note's filter or is refused, and the
// order carries exactly the text on screen: the edits run on the note row itself.
TEST_F(PaymentVCTest, TheNoteSentIsTheNoteShownAfterEveryKindOfEdit) {
    open();
    payment->didSelectRow(payment->tableView, {PaymentVC::Gateways, 0});
    // Each order is refused, which keeps the screen, the row and its undo history in place for the
    // next step.
    env.store.setAnswer(kOrder, R"({"status":false,"error":{"message":"no"}})");
    auto* row =
        qobject_cast<PaymentTVDescCell*>(payment->tableView->cellForRow({PaymentVC::Note, 0}));
    ASSERT_TRUE(row);
    toolkit::TextView* note = row->textView;
    Driver::type(note, QStringLiteral("ring the bell"));
    // The shortest text that no longer fits after "ring bell": 190 units would make 199, which is
    // still allowed.
    const QString long191(191, u'x');
    // Each step starts from the text the one before it left, so a step cannot be moved or removed
    // without changing the expected texts after it.
    const struct {
        const char* name;
        std::function<void()> edit;
        QString shown;
    } steps[] = {
        {"typed", [] {}, QStringLiteral("ring the bell")},
        {"ctrl+backspace", [&] { Driver::key(note, Qt::Key_Backspace, Qt::ControlModifier); },
         QStringLiteral("ring the ")},
        {"undo key", [&] { Driver::key(note, Qt::Key_Z, Qt::ControlModifier); },
         QStringLiteral("ring the bell")},
        {"redo from the menu",
         [&] { EXPECT_TRUE(pickFromContextMenu(note, QStringLiteral("edit-redo"))); },
         QStringLiteral("ring the ")},
        {"cut from the menu",
         [&] {
             // Cut is enabled only with a selection, so everything is selected first.
             EXPECT_TRUE(pickFromContextMenu(note, QStringLiteral("select-all")));
             EXPECT_TRUE(pickFromContextMenu(note, QStringLiteral("edit-cut")));
         },
         QString()},
        {"undo from the menu",
         [&] { EXPECT_TRUE(pickFromContextMenu(note, QStringLiteral("edit-undo"))); },
         QStringLiteral("ring the ")},
        {"delete from the menu",
         [&] {
             // In "ring the " positions 5 to 9 hold "the ", so deleting them leaves "ring ".
             select(note, 5, 9);
             EXPECT_TRUE(pickFromContextMenu(note, QStringLiteral("edit-delete")));
         },
         QStringLiteral("ring ")},
        {"dropped", [&] { dropText(note, QStringLiteral("door")); }, QStringLiteral("ring door")},
        {"input method replaces a word", [&] { commitText(note, QStringLiteral("bell"), 4); },
         QStringLiteral("ring bell")},
        // Refused whole: 9 + 191 would make 200.
        {"drop past the limit", [&] { dropText(note, long191); }, QStringLiteral("ring bell")},
        {"input method past the limit", [&] { commitText(note, long191, 0); },
         QStringLiteral("ring bell")},
        // An edit the view never asks about (as an inserted control character) is held to the
        // same limit.
        {"unasked insert past the limit", [&] { note->insertPlainText(long191); },
         QStringLiteral("ring bell")},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        // Paying and its alert can take the focus away, and key presses need it back on the note.
        note->setFocus();
        step.edit();
        EXPECT_EQ(note->text(), step.shown);
        AlertController::resetForTesting();
        pay();
        const auto sent = env.store.last(kOrder);
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->field(QStringLiteral("orderNote")), step.shown);
    }
}

TEST_F(PaymentVCTest, TheWalletRowFollowsTheCredit) {
    AppValues::shared().setCreditBalance(0);
    open();
    EXPECT_EQ(payment->tableView->numberOfRows(PaymentVC::Prices), 1);
    // The profile answer of a new sign-in arrives after the payment page.
    AppValues::shared().setCreditBalance(5000);
    processEvents();
    EXPECT_TRUE(
        qobject_cast<PaymentTVWalletCell*>(payment->tableView->cellForRow({PaymentVC::Prices, 1})));
}

TEST_F(PaymentVCTest, DeliveryListsOpenUnderTheirOwnFieldsInBothDirections) {
    for (const bool rtl : {true, false}) {
        SCOPED_TRACE(rtl ? "rtl" : "ltr");
        // The app's setting and Qt's own direction are both changed before open(), so the screens
        // are built in the direction under test.
        env.defaults.setValue(QStringLiteral("Direction"),
                              rtl ? QStringLiteral("rtl") : QStringLiteral("ltr"));
        QGuiApplication::setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
        open();
        auto* row = qobject_cast<PaymentTVHourCell*>(
            payment->tableView->cellForRow({PaymentVC::Delivery, 0}));
        ASSERT_TRUE(row);
        for (AnimatedTextField* field : {row->dayView, row->hourView}) {
            Driver::tap(field);
            Driver::flush();
            toolkit::DropDown* list = nullptr;
            // A list that was hidden may still be among the children, so only the one on show
            // counts.
            for (toolkit::DropDown* d : payment->findChildren<toolkit::DropDown*>())
                if (d->isShowing())
                    list = d;
            ASSERT_TRUE(list);
            // Field and list are both turned into window coordinates, as their positions within
            // their own parents could not be compared.
            const QRect anchor(field->mapTo(&window, QPoint(0, 0)), field->size());
            const QRect shown(list->listView()->mapTo(&window, QPoint(0, 0)),
                              list->listView()->size());
            EXPECT_EQ(shown.left(), anchor.left());
            EXPECT_EQ(shown.right(), anchor.right());
            // QRect::bottom() is the last row inside, so a touching neighbour starts one further:
            // a field at 100 with height 40 has bottom 139, and a list below it starts at 140.
            // Above the field the same sum runs the other way.
            EXPECT_EQ(list->opensAbove() ? shown.bottom() + 1 : shown.top(),
                      list->opensAbove() ? anchor.top() : anchor.bottom() + 1);
            list->hide();
            Driver::flush();
        }
    }
}

TEST_F(PaymentVCTest, TheNoteHoldsFewerThanTwoHundredUnits) {
    open();
    toolkit::TextView view;
    view.setText(QString(198, u'x'));
    // An accepted change is also stored in orderNote: 198 + 1 = 199 units is the most it takes.
    EXPECT_TRUE(payment->shouldChangeText(&view, 198, 0, QStringLiteral("y")));
    EXPECT_EQ(payment->orderNote.size(), 199);
    view.setText(payment->orderNote);
    // One more unit makes 200 and is refused, and so is a paste at the start, 199 + 50. A refusal
    // leaves the stored note as it was.
    EXPECT_FALSE(payment->shouldChangeText(&view, 199, 0, QStringLiteral("z")));
    EXPECT_FALSE(payment->shouldChangeText(&view, 0, 0, QString(50, u'p')));
    EXPECT_EQ(payment->orderNote.size(), 199);
}

} // namespace

// Every answer to an order covers the pay button (an alert) or leaves the screen, so the second
// press of a double click that comes after the answer lands elsewhere. One that comes while the
// order is out reaches the button even when the overlay has gone (it keeps no count, so another
// answer may hide it): the button is inert until its own answer has been handled.
TEST_F(PaymentVCTest, PayIsInertUntilItsOrderIsAnswered) {
    open();
    payment->didSelectRow(payment->tableView, {PaymentVC::Gateways, 0});
    env.store.setAnswer(kOrder, R"({"status":false,"error":{"message":"m"}})");
    // Holds the order's answer back, so everything up to releaseStalls() happens while the order
    // is still out.
    env.store.setMode(kOrder, FakeStore::Mode::Stall);
    Driver::doubleClick(payment->acceptButton, [&] {
        // The second press must not come before the store holds the first order, and hiding the
        // overlay leaves the button uncovered for it.
        ASSERT_TRUE(waitUntil([&] { return env.store.stalledNow() == 1; }));
        GlobalLoading::shared().hide();
        env.clock.clock.advance(50);
    });
    // The keyboard and a further tap are tried as well, since either could start an order by its
    // own route.
    payment->acceptButton->setFocus(Qt::TabFocusReason);
    QTest::keyClick(payment->acceptButton, Qt::Key_Return);
    Driver::tap(payment->acceptButton);
    EXPECT_EQ(platform::RequestManager::attemptsInFlight(), 1);
    env.store.setMode(kOrder, FakeStore::Mode::Answer);
    env.store.releaseStalls();
    ASSERT_TRUE(waitAlert());
    EXPECT_EQ(alertText(), QStringLiteral("m"));
    EXPECT_TRUE(sentOnce(env.clock.clock, env.store, kOrder));
}

// An order whose answer is lost may have reached the store: it is never sent again by itself.
TEST_F(PaymentVCTest, ALostOrderAnswerIsNotSentAgain) {
    platform::RequestManager::shared().setTransferTimeout(150);
    open();
    payment->didSelectRow(payment->tableView, {PaymentVC::Gateways, 0});
    for (const FakeStore::Mode mode :
         {FakeStore::Mode::Drop, FakeStore::Mode::Truncate, FakeStore::Mode::Stall}) {
        AlertController::resetForTesting();
        // Forgets the orders of earlier rounds, so that sentOnce() counts this one alone.
        env.store.clearRequests();
        // Only the next order fails, so a repeat would reach the store and be recorded as a second
        // request.
        env.store.failNext(kOrder, mode);
        pay();
        ASSERT_TRUE(waitAlert());
        EXPECT_EQ(alertText(), apiErrorText());
        EXPECT_TRUE(sentOnce(env.clock.clock, env.store, kOrder));
        EXPECT_EQ(stack->topViewController(), payment);
        env.store.releaseStalls();
    }
}
