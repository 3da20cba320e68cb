// The cart tab driven against the fake store.
#include "CheckoutFixture.h"
#include "Driver.h"
#include "base/TextTable.h"
#include "checkout/CartLogic.h"
#include "checkout/ui/CartTVCell.h"
#include "checkout/ui/CartTVKeyValueCell.h"
#include "checkout/ui/CartTVRemoveCell.h"
#include "checkout/ui/CartVC.h"
#include "checkout/ui/ConfirmShippingVC.h"
#include "platform/RequestManager.h"
#include "toolkit/Button.h"
#include "toolkit/Label.h"
#include "toolkit/TextField.h"
#include "toolkit/View.h"
#include "ui/InsetLabel.h"
#include "ui/Overlays.h"

#include <gtest/gtest.h>

using namespace korvana;
using namespace korvana::test;
using toolkit::IndexPath;

namespace {

// Line 11: 2 x 1000 on sale at "800", stock 3, with a vendor. Line 12: 1 x 500, no vendor.
// Line 13: quantity 0. The server's total adds 300 for shipping: 1600 + 500 + 300.
const QByteArray kCart =
    cartAnswer(cartLine(11, "2", "1000", "\"800\"", 3, true) + "," + cartLine(12, "\"1\"", "500") +
                   "," + cartLine(13, "0", "700"),
               2400, 300);

// Expected amounts go through the same formatter as the screen, so the tests compare values and do
// not depend on the digits or separators in use.
QString amount(qint64 n) {
    return cart::amountText(n, QStringLiteral("T"));
}

// Puts a real CartVC inside a navigation controller, lets it load from the fake store, and then
// taps and types as a user would. Results are read from the labels, from the controller's item and
// from the requests the store recorded. Answers come asynchronously, so a test first sets the
// store's answer, then acts, and then waits for a condition instead of reading at once. Helpers
// that read lines or cells need a loaded cart, so tests call loaded() or wait for an equivalent
// sign first.
class CartVCTest : public testing::Test {
protected:
    void SetUp() override {
        // The answer has to be in place before the controller is shown, because showing it starts
        // the first load.
        env.store.setAnswer(QStringLiteral("retrive_cart"), kCart);
        cartVC = new CartVC();
        nav = new toolkit::NavigationController(cartVC);
        env.window->setRootViewController(nav);
        Driver::show(env.window.get());
    }

    bool loaded() {
        // The table has no sections until a cart with lines is on screen. After a second load the
        // old sections may still be there, so those tests wait for something that differs.
        return env.waitFor([this] { return cartVC->tableView->numberOfSections() > 0; });
    }
    bool messageShown(const QString& text) {
        return env.waitFor([this, text] {
            // The box is looked up again on each try, because it may not exist yet when the wait
            // begins.
            QWidget* box = toolkit::viewWithTag(cartVC, messageViewTag);
            return box && Driver::findByText(box, text);
        });
    }
    template <class Cell> Cell* cell(int section, int row) {
        // The row is scrolled into view and pending events are run before its cell is asked for.
        // The cast gives null if the row holds another kind of cell, so a wrong row order shows up
        // too.
        cartVC->tableView->scrollToRow(IndexPath{section, row},
                                       toolkit::TableView::ScrollPosition::Top, false);
        processEvents();
        return qobject_cast<Cell*>(cartVC->tableView->cellForRow(IndexPath{section, row}));
    }
    // Reads the model, not the text field, so a refused entry can be told from one that only looks
    // refused. It needs a loaded item.
    qint64 quantity(int section) { return cartVC->item->data->items[section].quantity; }
    QString total() { return cartVC->totalLabel()->text(); }
    // Replaces what the quantity field of a line holds, key by key.
    void retype(int section, const QString& text) {
        toolkit::TextField* field = cell<CartTVCell>(section, 0)->countTextField;
        Driver::tap(field);
        // Backspace deletes to the left, so the cursor goes to the end first. Four presses clear
        // up to four digits, and extra ones do nothing.
        Driver::key(field, Qt::Key_End);
        for (int i = 0; i < 4; ++i)
            Driver::key(field, Qt::Key_Backspace);
        // Clearing the field is an edit as well: the quantity is already 1 when the new text
        // begins, because an empty field counts as 1.
        if (!text.isEmpty())
            Driver::type(field, text);
    }
    void tapRemove(int section) {
        // The remove row is the last one of its section, and its index depends on whether the line
        // has sale rows.
        auto* row = cell<CartTVRemoveCell>(section, cartVC->tableView->numberOfRows(section) - 1);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_NE(row, nullptr);
        Driver::tap(row->removeButton);
    }

    CheckoutEnvironment env;
    CartVC* cartVC = nullptr;
    toolkit::NavigationController* nav = nullptr;
};

} // namespace

TEST_F(CartVCTest, ShowsLinesRowsTotalsAndTheBadge) {
    ASSERT_TRUE(loaded());
    EXPECT_EQ(cartVC->tableView->numberOfSections(), 3);
    // The sale adds two rows, so the remove row has index 4 here and index 2 in a line without a
    // sale.
    EXPECT_EQ(cartVC->tableView->numberOfRows(0), 5); // a valid sale price
    EXPECT_EQ(cartVC->tableView->numberOfRows(1), 3);
    EXPECT_EQ(total(), amount(2400));
    EXPECT_EQ(cartVC->shippingLabel()->text(), amount(300));
    EXPECT_EQ(AppValues::shared().cartCount(), 2); // the line of quantity 0 is not counted
    EXPECT_TRUE(Driver::isShown(cartVC->acceptButton));

    auto* line = cell<CartTVCell>(0, 0);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->countTextField->text(), QStringLiteral("2"));
    EXPECT_EQ(toolkit::tag(line->plusButton), 0);
    EXPECT_EQ(cell<CartTVKeyValueCell>(0, 2)->valueLabel->text(), amount(400)); // (1000-800) x 2
    EXPECT_TRUE(cell<CartTVKeyValueCell>(0, 2)->botSeparator->isVisibleTo(cartVC));
    EXPECT_TRUE(
        cell<CartTVRemoveCell>(0, 4)->vendorLabel->text().endsWith(QStringLiteral(": Aftab")));
    EXPECT_FALSE(cell<CartTVRemoveCell>(1, 2)->vendorLabel->isVisibleTo(cartVC));
    EXPECT_EQ(cartVC->heightForRow(cartVC->tableView, IndexPath{1, 2}), 45);
}

TEST_F(CartVCTest, QuantityControlsKeepTheLimitsAndTheShippingInTheTotal) {
    ASSERT_TRUE(loaded());
    // The same cell is used for all the taps below, which relies on the table updating it in
    // place.
    auto* line = cell<CartTVCell>(0, 0);
    Driver::tap(line->plusButton); // 3 of a stock of 3
    Driver::tap(line->plusButton);
    EXPECT_EQ(quantity(0), 3);
    EXPECT_EQ(line->countTextField->text(), QStringLiteral("3"));
    // One more piece at the sale price: 3 x 800 + 500 + 300 = 3200. The regular price would have
    // added 1000.
    EXPECT_EQ(total(), amount(3200)); // + 800, shipping kept
    Driver::tap(line->minusButton);
    EXPECT_EQ(total(), amount(2400)); // back to the server's total
    Driver::tap(line->minusButton);
    // The first of these two taps brings the quantity to 1, and the second is refused.
    Driver::tap(line->minusButton);
    EXPECT_EQ(quantity(0), 1);
    EXPECT_EQ(AppValues::shared().cartCount(), 2); // local changes leave the badge

    // Clearing the field sets the quantity to 1, and the refused "4" then leaves it there.
    retype(0, QStringLiteral("4")); // above the stock: refused
    EXPECT_EQ(quantity(0), 1);
    retype(0, QStringLiteral("-")); // never negative
    EXPECT_EQ(quantity(0), 1);
    // A refused key is not put into the field, so it stays empty while the quantity behind it is
    // 1.
    EXPECT_TRUE(cell<CartTVCell>(0, 0)->countTextField->text().isEmpty());
    retype(0, QStringLiteral("0"));
    EXPECT_EQ(quantity(0), 0);
    EXPECT_EQ(total(), amount(800)); // 0 + 500 + 300
    retype(0, QString());            // empty counts as 1
    EXPECT_EQ(quantity(0), 1);
    retype(1, QStringLiteral("25")); // no stock count: up to 2000000
    // The keys arrive one at a time, so the quantity is 2 before it becomes 25.
    EXPECT_EQ(quantity(1), 25);
    EXPECT_EQ(total(), amount(800 + 12500 + 300));
    EXPECT_EQ(cell<CartTVKeyValueCell>(0, 3)->valueLabel->text().contains(QStringLiteral("800")),
              true);
}

TEST_F(CartVCTest, AfterATapTheTotalNeverGoesBelowZero) {
    // 2 x 1000 and 1 x 500 with a full discount: the server's total is 0.
    env.store.setAnswer(
        QStringLiteral("retrive_cart"),
        cartAnswer(cartLine(11, "2", "1000") + "," + cartLine(12, "1", "500"), 0, 0));
    // The answer was replaced before the first wait, so the load begun in SetUp already gets this
    // cart and not kCart.
    ASSERT_TRUE(loaded());
    EXPECT_EQ(total(), amount(0));
    Driver::tap(cell<CartTVCell>(0, 0)->minusButton);
    EXPECT_EQ(quantity(0), 1);
    // The lines went from 2500 to 1500, so the estimate would be -1000 and is held at 0.
    EXPECT_EQ(total(), amount(0));
    Driver::tap(cell<CartTVCell>(0, 0)->plusButton);
    // The first tap returns to the priced quantity of 2, and this one goes to 3.
    Driver::tap(cell<CartTVCell>(0, 0)->plusButton);
    EXPECT_EQ(total(), amount(1000)); // 0 + one more 1000 than the store priced
    // The next answer is the truth again.
    env.store.setAnswer(
        QStringLiteral("retrive_cart"),
        cartAnswer(cartLine(11, "3", "1000") + "," + cartLine(12, "1", "500"), 700, 0));
    cartVC->loadCart();
    // The new lines are worth 3500, yet the store's 700 is shown unchanged. The reload therefore
    // has to replace the priced lines together with the total, or the old difference would still
    // be added.
    ASSERT_TRUE(env.waitFor([this] { return total() == amount(700); }));
}

TEST_F(CartVCTest, AtSignOutTheBadgeShowsTheDevicesCart) {
    env.signIn();
    // The user's cart has the two counted lines of kCart; the device's own cart one line.
    const QString user = Setting::shared().userKey();
    // The user's key is captured by value, since the handler still has to recognise it after the
    // sign-out has changed the current one.
    env.store.setHandler(QStringLiteral("retrive_cart"), [user](const FakeStore::Request& r) {
        if (r.field(QStringLiteral("googleID")) == user)
            return FakeStore::Answer{kCart};
        return FakeStore::Answer{cartAnswer(cartLine(31, "1", "100"), 100, 0)};
    });
    // The cart loaded at the start is asked for again, now under the user's key.
    cartVC->loadCart();
    ASSERT_TRUE(env.waitFor([] { return AppValues::shared().cartCount() == 2; }));
    // Another screen is in front: the cart does not come on screen.
    nav->pushViewController(new toolkit::ViewController(), false);
    nav->completeTransition();
    // Counted before the sign-out, so that exactly one further load can be checked, made while
    // another screen covers the cart.
    const int loads = env.store.count(QStringLiteral("retrive_cart"));

    Setting::shared().logout();
    // Read without waiting: the badge has to be cleared within logout() itself, before the
    // device's cart is answered.
    EXPECT_EQ(AppValues::shared().cartCount(), 0); // at once, not the user's 2
    ASSERT_TRUE(env.waitFor([] { return AppValues::shared().cartCount() == 1; }));
    EXPECT_EQ(env.store.count(QStringLiteral("retrive_cart")), loads + 1);
    EXPECT_NE(env.store.last(QStringLiteral("retrive_cart"))->field(QStringLiteral("googleID")),
              user);
}

TEST_F(CartVCTest, RemovalSucceedsOrShowsWhyNot) {
    ASSERT_TRUE(loaded());
    env.store.setAnswer(QStringLiteral("removeFromCart"),
                        R"({"status":false,"error":{"message":"Locked by the store"}})");
    tapRemove(1);
    EXPECT_EQ(env.alertText(), localizedText(QStringLiteral("suretodeleteproduct")));
    env.tapAlert(true);
    // Confirming closes the question, so the next alert text to appear belongs to the store's
    // answer.
    ASSERT_TRUE(env.waitFor([this] { return !env.alertText().isEmpty(); }));
    EXPECT_EQ(env.alertText(), QStringLiteral("Locked by the store"));
    // The request carries the line's id, not its section number.
    EXPECT_EQ(env.store.last(QStringLiteral("removeFromCart"))->field(QStringLiteral("id")),
              QStringLiteral("12"));
    EXPECT_EQ(cartVC->tableView->numberOfSections(), 3);
    env.tapAlert(false);

    // This time the store gives an HTTP error instead of a readable refusal, so the general error
    // text is expected and not a message from the store.
    env.store.failNext(QStringLiteral("removeFromCart"), FakeStore::Mode::Html500);
    tapRemove(1);
    env.tapAlert(true);
    ASSERT_TRUE(env.waitFor([this] { return env.alertText() == apiErrorText(); }));
    env.tapAlert(false);

    const int loads = env.store.count(QStringLiteral("retrive_cart"));
    // The removal is answered with three lines but the reload with one. Ending with a single
    // section shows that the screen follows the reload and not the removal's own answer.
    env.store.setAnswer(QStringLiteral("removeFromCart"), kCart);
    env.store.setAnswer(QStringLiteral("retrive_cart"),
                        cartAnswer(cartLine(11, "2", "1000"), 2000, 0));
    tapRemove(1);
    env.tapAlert(true);
    ASSERT_TRUE(env.waitFor([this] { return cartVC->tableView->numberOfSections() == 1; }));
    EXPECT_EQ(env.store.count(QStringLiteral("retrive_cart")), loads + 1);
    EXPECT_EQ(AppValues::shared().cartCount(), 1);
}

TEST_F(CartVCTest, CheckoutOpensTheShippingStepWithTheQuantities) {
    ASSERT_TRUE(loaded());
    env.signIn();
    Driver::tap(cell<CartTVCell>(1, 0)->plusButton);
    env.store.setAnswer(QStringLiteral("ConfirmShipping"), shippingAnswer("[]", kMethods));
    Driver::tap(cartVC->acceptButton);
    ASSERT_TRUE(env.waitFor([this] {
        // The push begins only when the answer arrives, so each try finishes a running transition
        // before it looks at the top screen.
        nav->completeTransition();
        return qobject_cast<ConfirmShippingVC*>(nav->topViewController()) != nullptr;
    }));
    // The shipping step asks the store again after it opens, so the cart's own request is the
    // first one recorded.
    const auto sent = env.store.requests(QStringLiteral("ConfirmShipping")).front();
    EXPECT_EQ(sent.field(QStringLiteral("product_count")),
              QStringLiteral(R"({"11_":2,"12_":2,"13_":0})"));
    EXPECT_EQ(sent.field(QStringLiteral("addressType")), QStringLiteral("billing"));
    auto* next = qobject_cast<ConfirmShippingVC*>(nav->topViewController());
    // The next screen gets the same text that was sent, including the line with quantity 0, so
    // both steps speak of the same quantities.
    EXPECT_EQ(next->items, QStringLiteral(R"({"11_":2,"12_":2,"13_":0})"));
    EXPECT_TRUE(next->hidesBottomBarWhenPushed());
}

// The answer's data decides, not its status: with data the shipping step opens (it asks the
// store again, and its continue reads the status); without, the "error" text, never the store's
// own words.
TEST_F(CartVCTest, CheckoutOpensOnDataWhateverTheStatus) {
    ASSERT_TRUE(loaded());
    env.signIn();
    env.store.setAnswer(
        QStringLiteral("ConfirmShipping"),
        R"({"status":false,"error":{"message":"Out of stock"},"data":{"shippingMethods":[],"addresses":[]}})");
    Driver::tap(cartVC->acceptButton);
    ASSERT_TRUE(env.waitFor([this] {
        nav->completeTransition();
        return qobject_cast<ConfirmShippingVC*>(nav->topViewController()) != nullptr;
    }));
    // The store's message must not appear as an alert once the shipping step has opened.
    EXPECT_TRUE(env.alertText().isEmpty());
}

TEST_F(CartVCTest, CheckoutRefusalsStayOnTheCart) {
    ASSERT_TRUE(loaded());
    env.signIn();
    // The missing data decides, not the status: without it the "error" text is shown even when the
    // status is true. An empty data object is there but cannot be decoded, so it gives the general
    // error text instead.
    const struct {
        const char* name;
        QByteArray answer;
        QString alert;
    } cases[] = {
        {"refused without data", R"({"status":false,"error":{"message":"Out of stock"}})",
         localizedText(QStringLiteral("error"))},
        {"no data", R"({"status":true})", localizedText(QStringLiteral("error"))},
        {"not decodable", R"({"status":true,"data":{}})", apiErrorText()},
    };
    for (const auto& c : cases) {
        env.store.setAnswer(QStringLiteral("ConfirmShipping"), c.answer);
        Driver::tap(cartVC->acceptButton);
        ASSERT_TRUE(env.waitFor([&] { return !env.alertText().isEmpty(); })) << c.name;
        EXPECT_EQ(env.alertText(), c.alert) << c.name;
        EXPECT_EQ(nav->topViewController(), cartVC) << c.name;
        // The loading cover has to go away after a failure too, or it would stay over the cart.
        EXPECT_FALSE(GlobalLoading::shared().isShown()) << c.name;
        // The alert is closed so that the next case starts from the bare cart.
        env.tapAlert(false);
    }
}

TEST_F(CartVCTest, SignInFirstThenExpiredTokenSignsOut) {
    ASSERT_TRUE(loaded());
    // The change from 1 to 2 is a marker: a reload would bring back the store's 1.
    Driver::tap(cell<CartTVCell>(1, 0)->plusButton);
    Driver::tap(cartVC->acceptButton); // not signed in: the sign-in container, no request
    EXPECT_TRUE(cartVC->isNavigatedToLogin);
    EXPECT_EQ(env.store.count(QStringLiteral("ConfirmShipping")), 0);
    // The container closing brings the cart back without a reload: the quantity survives.
    const int loads = env.store.count(QStringLiteral("retrive_cart"));
    // Presenting and dismissing an empty controller makes the cart appear again, as it does when
    // the sign-in container closes.
    cartVC->present(new toolkit::ViewController(), false);
    cartVC->dismiss(false);
    processEvents();
    EXPECT_EQ(env.store.count(QStringLiteral("retrive_cart")), loads);
    EXPECT_EQ(quantity(1), 2);

    env.signIn();
    // Now signed in, the same button does send the request, and the expired token in the answer
    // has to end the session without leaving the cart.
    env.store.setAnswer(QStringLiteral("ConfirmShipping"), kExpired);
    Driver::tap(cartVC->acceptButton);
    ASSERT_TRUE(env.waitFor([] { return !Setting::shared().isLoggedIn(); }));
    EXPECT_FALSE(cartVC->isNavigatedToLogin); // the next appearance reloads
    EXPECT_EQ(nav->topViewController(), cartVC);
}

TEST_F(CartVCTest, FaultsShowTheErrorBoxAndRetryLoadsAgain) {
    // A stalled answer gives up at the transfer time-out, made short here.
    platform::RequestManager::shared().setTransferTimeout(300);
    const FakeStore::Mode faults[] = {FakeStore::Mode::Drop, FakeStore::Mode::Html500,
                                      FakeStore::Mode::Truncate, FakeStore::Mode::Stall};
    // The stall lasts 2000 ms, well beyond the time-out of 300, so the time-out is what ends the
    // request.
    env.store.setStallMs(2000);
    for (FakeStore::Mode fault : faults) {
        // This mode stays until it is set back below, unlike failNext(), which the other tests use
        // for a single request.
        env.store.setMode(QStringLiteral("retrive_cart"), fault);
        cartVC->loadCart();
        ASSERT_TRUE(messageShown(apiErrorText())) << int(fault);
        // The old lines are gone after a fault, so the loaded() after the retry can only come true
        // through a new answer.
        EXPECT_EQ(cartVC->tableView->numberOfSections(), 0);
        EXPECT_FALSE(cartVC->acceptButton->isVisible());
        env.store.setMode(QStringLiteral("retrive_cart"), FakeStore::Mode::Answer);
        // Held answers are let go before the retry, so that an old stall does not linger into the
        // next round.
        env.store.releaseStalls();
        ASSERT_TRUE(Driver::tapText(toolkit::viewWithTag(cartVC, messageViewTag),
                                    localizedText(QStringLiteral("retry"))));
        ASSERT_TRUE(loaded()) << int(fault);
        EXPECT_EQ(toolkit::viewWithTag(cartVC, messageViewTag), nullptr);
    }
    // The request manager is shared by the whole process, so the short time-out must not carry
    // over to later tests.
    platform::RequestManager::shared().setTransferTimeout(
        platform::RequestManager::defaultTransferTimeoutMs);
}

TEST_F(CartVCTest, AnswersWithoutLinesOrData) {
    ASSERT_TRUE(loaded());
    env.store.setAnswer(QStringLiteral("retrive_cart"),
                        R"({"status":false,"error":{"message":"Down for repairs"}})");
    cartVC->loadCart();
    ASSERT_TRUE(
        messageShown(localizedText(QStringLiteral("error")) + QStringLiteral(" Down for repairs")));
    // A failed answer says nothing about the cart's contents, so the badge keeps its last count.
    // The empty cart below is a real answer and sets it to 0.
    EXPECT_EQ(AppValues::shared().cartCount(), 2); // the badge is left alone

    env.store.setAnswer(QStringLiteral("retrive_cart"), cartAnswer("", 0, 0));
    cartVC->loadCart();
    ASSERT_TRUE(messageShown(localizedText(QStringLiteral("emptycart"))));
    EXPECT_EQ(AppValues::shared().cartCount(), 0);
    // An empty cart is dropped rather than kept as an item without lines.
    EXPECT_FALSE(cartVC->item.has_value());
}

TEST_F(CartVCTest, ALoadOvertakenByANewerOneIsDropped) {
    ASSERT_TRUE(loaded());
    env.store.setStallMs(-1);
    // Only the next request is held; the one after it is answered normally.
    env.store.failNext(QStringLiteral("retrive_cart"), FakeStore::Mode::Stall);
    cartVC->loadCart();
    // The second load starts only once the first is known to be held, so the order in which they
    // are answered is certain.
    ASSERT_TRUE(waitUntil([this] { return env.store.stalledNow() == 1; }, 2000));
    env.store.setAnswer(QStringLiteral("retrive_cart"), cartAnswer(cartLine(11, "1", "10"), 10, 0));
    cartVC->loadCart();
    ASSERT_TRUE(env.waitFor([this] { return cartVC->tableView->numberOfSections() == 1; }));
    env.store.releaseStalls();
    ASSERT_TRUE(waitUntil([this] { return env.store.stalledNow() == 0; }, 2000));
    // The overtaken answer arrives and is dropped.
    ASSERT_TRUE(passVirtualTime(env.clock.clock, 300));
    // The late answer is kCart with three lines, so showing it would change the single section to
    // 3.
    EXPECT_EQ(cartVC->tableView->numberOfSections(), 1);
}

TEST_F(CartVCTest, BecomingActiveAfterAPaymentOpensTheOrderHistoryOnce) {
    ASSERT_TRUE(loaded());
    // The order id is set by hand, so no payment has to be run. Qt's own signal is emitted below
    // in the same way.
    cartVC->succeedOrderId = 5001;
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_TRUE(cartVC->succeedOrderId.has_value());
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    // Only the active state uses up the id, and clearing it keeps a later activation from opening
    // the history again.
    EXPECT_FALSE(cartVC->succeedOrderId.has_value());
}

TEST_F(CartVCTest, AnOverflowingTotalShowsTheZeroPriceTextNotAWrappedNumber) {
    // The price is 2^62, so a single piece still fits a signed 64-bit number and the cart loads
    // normally.
    env.store.setAnswer(QStringLiteral("retrive_cart"),
                        cartAnswer(cartLine(21, "1", "4611686018427387904"), 0, 0));
    cartVC->loadCart();
    ASSERT_TRUE(env.waitFor([this] { return cartVC->tableView->numberOfSections() == 1; }));
    Driver::tap(cell<CartTVCell>(0, 0)->plusButton); // 2 x 2^62 leaves the 64-bit range
    // The quantity still goes up; the overflow concerns only the amounts.
    EXPECT_EQ(quantity(0), 2);
    EXPECT_EQ(total(), cart::amountText(std::nullopt, QStringLiteral("T")));
    EXPECT_FALSE(total().contains(u'-'));
    // The line's own amount overflows as well and shows the same text as the total.
    EXPECT_EQ(cell<CartTVKeyValueCell>(0, 1)->valueLabel->text(),
              cart::amountText(std::nullopt, QStringLiteral("T")));
}

TEST_F(CartVCTest, KeysAndValuesMirrorWithTheDirection) {
    for (const bool rtl : {true, false}) {
        // The direction is set before the new controllers are built, so the whole screen is laid
        // out under it.
        env.setDirection(rtl);
        cartVC = new CartVC();
        nav = new toolkit::NavigationController(cartVC);
        env.window->setRootViewController(nav);
        Driver::flush();
        ASSERT_TRUE(loaded()) << rtl;
        QWidget* key =
            Driver::findByText(cartVC->topView, localizedText(QStringLiteral("totalpurchase")));
        ASSERT_NE(key, nullptr);
        const int keyX = key->geometry().center().x();
        // Positions are relative to the parent widget, so comparing them relies on key and value
        // sharing one.
        const int valueX = cartVC->totalLabel()->geometry().center().x();
        // Comparing with rtl checks both ways at once: the value is left of its key when rtl is
        // true, and must not be when it is false.
        EXPECT_EQ(rtl, valueX < keyX) << rtl;
        auto* price = cell<CartTVKeyValueCell>(1, 1);
        ASSERT_NE(price, nullptr);
        // The facing edges are compared here, not the centres, so in the right-to-left round an
        // overlap of key and value fails too.
        EXPECT_EQ(rtl, price->valueLabel->geometry().right() < price->keyLabel->geometry().left())
            << rtl;
        EXPECT_EQ(!rtl, price->keyLabel->geometry().right() < price->valueLabel->geometry().left())
            << rtl;
    }
}
