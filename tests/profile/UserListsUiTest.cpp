/*
 * Drives the order history, wishlist, recently viewed and announcement screens against a fake
 * store and checks what the user would see. A test prepares the store through the fixture, opens a
 * screen, waits until its spinner is gone, and then reads the screen's items, its cells and the
 * text of its message box. Store answers and modes have to be set before the screen opens or
 * retries, because that is when the request goes out. Some tests also look at the store's side:
 * the last request for an action, the number of requests, or the demo state that a deletion
 * changes.
 */
#include "ProfileFixture.h"
#include "base/TextTable.h"
#include "platform/RequestManager.h"
#include "profile/ui/AnnouncementTVCell.h"
#include "profile/ui/AnnouncementVC.h"
#include "profile/ui/LastViewTVCell.h"
#include "profile/ui/LastViewedVC.h"
#include "profile/ui/OrderHistoryTVInvoiceCell.h"
#include "profile/ui/OrderHistoryTVProductCell.h"
#include "profile/ui/OrderHistoryVC.h"
#include "profile/ui/WishlistTVProductCell.h"
#include "profile/ui/WishlistVC.h"
#include "toolkit/Button.h"
#include "toolkit/Label.h"
#include "toolkit/TableView.h"
#include "ui/PriceLabel.h"

#include <QLabel>

#include <gtest/gtest.h>

using namespace korvana;
using namespace korvana::test;

namespace {

// Expected texts are looked up by key, so the checks compare with the localized wording and not
// with a fixed language.
QString text(const char* key) {
    return localizedText(QString::fromLatin1(key));
}

// The four ways a load can fail on the wire; each must end in the failure box, nothing shown.
struct Fault {
    const char* name;
    FakeStore::Mode mode;
};
// The name goes into SCOPED_TRACE, so a failed check inside the loop tells which fault was active.
const Fault kFaults[] = {
    {"dropped", FakeStore::Mode::Drop},
    {"html500", FakeStore::Mode::Html500},
    {"truncated", FakeStore::Mode::Truncate},
    {"stalled", FakeStore::Mode::Stall},
};

class UserListsTest : public testing::Test {
protected:
    // Returns the same pointer with its concrete type, so tests can read members such as items and
    // tableView directly.
    template <class Screen> Screen* open(Screen* screen) { return f.show(screen); }
    // Yields the result of the wait, so callers wrap it in ASSERT_TRUE: items and box text mean
    // nothing while the load is still running.
    bool settled(QWidget* screen) {
        return f.wait([&] { return !ProfileFixture::spinning(screen); });
    }
    ProfileFixture f;
};

TEST_F(UserListsTest, OrdersOpenTheFirstSectionAndToggleByHeader) {
    f.signIn();
    auto* orders = open(new OrderHistoryVC());
    ASSERT_TRUE(settled(orders));
    // The checks below index orders 0 and 1, so the demo data has to hold enough of them before
    // items.at() is called.
    ASSERT_GE(orders->items.size(), 3);
    EXPECT_TRUE(orders->items.at(0).isExpanded);
    EXPECT_FALSE(orders->items.at(1).isExpanded);
    const int lines0 = int(orders->items.at(0).line_items.size());
    // An open section has one row per line item plus a closing invoice row. With 2 line items that
    // makes 3 rows, and the invoice sits at row index 2, which is why lines0 is used as the row
    // below.
    EXPECT_EQ(orders->tableView->numberOfRows(0), lines0 + 1);
    EXPECT_EQ(orders->tableView->numberOfRows(1), 0);
    EXPECT_EQ(orders->heightForFooter(orders->tableView, 0), 10);

    // The demo's first order is "processing"; its invoice row says so.
    auto* invoice =
        static_cast<OrderHistoryTVInvoiceCell*>(orders->tableView->cellForRow({0, lines0}));
    // The cast is static, so this catches a null cell only; the row index is what makes the type
    // right.
    ASSERT_TRUE(invoice);
    EXPECT_EQ(invoice->statusLabel->text(), text("processing"));

    // The tap handler learns its section from the tag of the widget it is given, so a bare widget
    // tagged 0 can stand in for the first header.
    QWidget first;
    toolkit::setTag(&first, 0);
    orders->sectionTapped(&first);
    EXPECT_EQ(orders->tableView->numberOfRows(0), 0);
    // A double click on the second order's header opens it: its second press is no second tap.
    QWidget* header = Driver::findByTag(orders->tableView, 1);
    ASSERT_TRUE(header);
    Driver::doubleClick(header);
    // Were both presses taken as taps, the section would open and close again and report 0 rows
    // here.
    EXPECT_GT(orders->tableView->numberOfRows(1), 0);

    // Coming back loads again: only the first is open.
    orders->loadOrders();
    ASSERT_TRUE(settled(orders));
    // The double click had left section 1 open and section 0 closed, so both values must flip: the
    // expanded state is not carried over from before the reload.
    EXPECT_TRUE(orders->items.at(0).isExpanded);
    EXPECT_FALSE(orders->items.at(1).isExpanded);
}

// Answers that arrive intact but bring no usable order: an empty history, an expired session, a
// refusal, a missing payload and a record that does not decode. Each has its own box text, and
// only the expired session ends the login.
TEST_F(UserListsTest, OrderAnswersWithoutData) {
    const QString action = QStringLiteral("orderHistory");
    const struct {
        const char* name;
        QByteArray body;
        QString box;
        bool signedOut;
    } cases[] = {
        {"empty", R"({"status":true,"data":[]})", text("nopurchasehistory"), false},
        {"expired", R"({"status":false,"error":{"errorCode":-12,"message":"x"}})", reloginText(),
         true},
        {"refused", R"({"status":false,"error":{"message":"x"}})", text("error") + u" x", false},
        {"nothing", R"({"status":true})", text("error") + u' ', false},
        {"bad order", R"({"status":true,"data":[{"order_id":"5"}]})", apiErrorText(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Signing in belongs inside the loop, because the "expired" case signs the user out and
        // the cases after it expect a login.
        f.signIn();
        f.env.store.setAnswer(action, c.body);
        auto* orders = open(new OrderHistoryVC());
        ASSERT_TRUE(settled(orders));
        EXPECT_EQ(ProfileFixture::boxText(orders), c.box);
        // Both "expired" and "refused" have a false status; the error code -12 is what makes the
        // difference between being signed out and staying signed in.
        EXPECT_EQ(Setting::shared().isLoggedIn(), !c.signedOut);
        EXPECT_TRUE(orders->items.isEmpty());
    }
}

TEST_F(UserListsTest, EveryFaultShowsTheFailureAndRetryLoadsAgain) {
    f.env.store.setStallMs(-1);
    // A stalled answer runs into the transfer time-out; a short one keeps the test quick.
    platform::RequestManager& manager = platform::RequestManager::shared();
    // The request manager is shared, so its time-out is remembered here and put back after the
    // loop; otherwise the 150 would carry over into other tests.
    const int timeout = manager.transferTimeout();
    manager.setTransferTimeout(150);
    for (const Fault& fault : kFaults) {
        SCOPED_TRACE(fault.name);
        f.signIn();
        // The fault is set for all four actions before the first screen opens, so no screen in
        // this round gets a good answer by accident.
        for (const char* action : {"orderHistory", "Wishlist", "lastViewed", "Announcements"})
            f.env.store.setMode(QString::fromLatin1(action), fault.mode);
        auto* orders = open(new OrderHistoryVC());
        ASSERT_TRUE(settled(orders));
        EXPECT_EQ(ProfileFixture::boxText(orders), apiErrorText());
        auto* wishlist = open(new WishlistVC());
        ASSERT_TRUE(settled(wishlist));
        EXPECT_EQ(ProfileFixture::boxText(wishlist), apiErrorText());
        auto* viewed = open(new LastViewedVC());
        ASSERT_TRUE(settled(viewed));
        EXPECT_EQ(ProfileFixture::boxText(viewed), apiErrorText());
        auto* news = open(new AnnouncementVC());
        ASSERT_TRUE(settled(news));
        EXPECT_EQ(ProfileFixture::boxText(news), apiErrorText());

        // The network is back: the retry button brings the list.
        f.env.store.releaseStalls();
        // The mode must be back to Answer before the tap below, since retry sends a new request
        // that would otherwise meet the same fault.
        for (const char* action : {"orderHistory", "Wishlist", "lastViewed", "Announcements"})
            f.env.store.setMode(QString::fromLatin1(action), FakeStore::Mode::Answer);
        ASSERT_TRUE(Driver::tapText(news, text("retry")));
        ASSERT_TRUE(settled(news));
        EXPECT_EQ(news->items.size(), 5);
        // An empty box text means that the failure box is gone, not just that the list was filled
        // behind it.
        EXPECT_EQ(ProfileFixture::boxText(news), QString());
    }
    manager.setTransferTimeout(timeout);
}

TEST_F(UserListsTest, WishlistShowsAndDeletes) {
    f.signIn();
    // A reference into the store's own state, not a copy: the count() check further down sees what
    // the removal request did on the store's side.
    auto& list = f.demoStore->state().wishlists[QLatin1String(ProfileFixture::kUser)];
    list = {2001, 2002};
    auto* wishlist = open(new WishlistVC());
    ASSERT_TRUE(settled(wishlist));
    ASSERT_EQ(wishlist->items.size(), 2);
    auto* card = static_cast<WishlistTVProductCell*>(wishlist->tableView->cellForRow({0, 0}));
    ASSERT_TRUE(card);
    EXPECT_EQ(card->enName->text(), QStringLiteral("Sample smartphone"));

    Driver::tap(card->removeButton);
    // The card goes away only some time after the tap, so the test waits for the count to drop
    // from 2 to 1 before it looks at the store.
    ASSERT_TRUE(f.wait([&] { return wishlist->items.size() == 1; }));
    EXPECT_EQ(list.count(2001), 0u);
    EXPECT_EQ(
        f.env.store.last(QStringLiteral("removeFromWishlist"))->field(QStringLiteral("product_id")),
        QStringLiteral("2001"));

    // A refusal keeps the card and says why.
    f.env.store.setAnswer(QStringLiteral("removeFromWishlist"),
                          R"({"status":false,"error":{"message":"not now"}})");
    // The cell is fetched again because row 0 now belongs to the product that is left; the earlier
    // pointer was for the removed one.
    card = static_cast<WishlistTVProductCell*>(wishlist->tableView->cellForRow({0, 0}));
    Driver::tap(card->removeButton);
    ASSERT_TRUE(f.wait([] { return AlertController::shared().isShown(); }));
    EXPECT_EQ(AlertController::shared().label->text(), QStringLiteral("not now"));
    // The item count is checked after the alert is up, when the refusal has already been handled,
    // so an early removal would show here.
    EXPECT_EQ(wishlist->items.size(), 1);
}

TEST_F(UserListsTest, SignedOutListsAskForASignInAndSendNothing) {
    // There is no signIn() in this test, and no wait either: the sign-in box must be there as soon
    // as the screen is open.
    auto* wishlist = open(new WishlistVC());
    EXPECT_EQ(ProfileFixture::boxText(wishlist), reloginText());
    auto* orders = open(new OrderHistoryVC());
    EXPECT_EQ(ProfileFixture::boxText(orders), reloginText());
    // Lets queued events run first, so that a request started with a delay would still be counted.
    processEvents();
    EXPECT_EQ(f.env.store.total(), 0);
}

TEST_F(UserListsTest, RecentlyViewedAndAnnouncements) {
    // The history is filed under the user key, which works here without a login: this test does
    // not sign in.
    f.demoStore->state().lastViewed[Setting::shared().userKey()] = {2002, 2004};
    auto* viewed = open(new LastViewedVC());
    ASSERT_TRUE(settled(viewed));
    ASSERT_EQ(viewed->items.size(), 2);
    EXPECT_EQ(f.env.store.last(QStringLiteral("lastViewed"))->field(QStringLiteral("count")),
              QStringLiteral("40"));
    // Index pairs are section first, then row, and this list gives each product its own section;
    // {1, 0} is therefore the second product, 2004.
    auto* card = static_cast<LastViewTVCell*>(viewed->tableView->cellForRow({1, 0}));
    ASSERT_TRUE(card);
    // The book is out of stock: its price line says so.
    EXPECT_TRUE(card->priceLabel->text().contains(text("notfound")));

    // The canned answer applies to requests made from now on, so a new screen is opened to meet
    // it.
    f.env.store.setAnswer(QStringLiteral("lastViewed"), R"({"status":true,"data":[]})");
    auto* none = open(new LastViewedVC());
    ASSERT_TRUE(settled(none));
    EXPECT_EQ(ProfileFixture::boxText(none), text("nolastview"));

    auto* news = open(new AnnouncementVC());
    ASSERT_TRUE(settled(news));
    ASSERT_EQ(news->items.size(), 5);
    auto* item = static_cast<AnnouncementTVCell*>(news->tableView->cellForRow({0, 0}));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->dateLabel->text(),
              text("date") + QStringLiteral(": ") + news->items.at(0).date);
    // A freshly opened screen asks for page 1, so paging counts from one.
    EXPECT_EQ(f.env.store.last(QStringLiteral("Announcements"))->field(QStringLiteral("page")),
              QStringLiteral("1"));
}

} // namespace
