/*
 * Exercises the profile screen from sign-in to sign-out: what it asks the store for, which menu
 * sections it shows, how the answer's balance reaches the app-wide credit and which screens its
 * rows open. Most tests set the store's answer, sign in, open the screen and wait for loaded(), in
 * that order. The number of getProfile requests is checked throughout, because the screen keeps
 * its answer and should ask again only after a new sign-in or a retry.
 */
#include "ProfileFixture.h"
#include "base/MoneyText.h"
#include "base/TextTable.h"
#include "platform/RequestManager.h"
#include "profile/ui/CreditVC.h"
#include "profile/ui/OrderHistoryVC.h"
#include "profile/ui/ProfileTVCell.h"
#include "profile/ui/ProfileTVNameCell.h"
#include "profile/ui/ProfileVC.h"
#include "toolkit/Button.h"
#include "toolkit/Label.h"

#include <gtest/gtest.h>

using namespace korvana;
using namespace korvana::test;
using toolkit::IndexPath;

namespace {

const QString kProfile = QStringLiteral("getProfile");

// The argument is raw JSON placed after the last key, so it has to begin with a comma; an empty
// string leaves the balance out. For example, ,"woo_ballance":12000 adds a numeric balance.
QByteArray profileAnswer(const char* balance) {
    return QByteArray(R"({"status":true,"data":{"userData":{"name":"N","username":"u",)"
                      R"("email":"e","gateway_list":[{"id":"a","title":"A"}])") +
           balance + "}}}";
}

class ProfileVCTest : public testing::Test {
protected:
    ProfileVC* open() {
        profile = f.show(new ProfileVC());
        return profile;
    }
    // True once loading has ended, also when it failed, so tests that need the profile go on to
    // check its item or the table.
    bool loaded() {
        return f.wait([&] { return profile->item.has_value() || !f.spinning(profile); });
    }
    ProfileFixture f;
    ProfileVC* profile = nullptr;
};

TEST_F(ProfileVCTest, SignedOutShowsOnlyTheLoginButtonAndAsksNothing) {
    open();
    EXPECT_TRUE(Driver::isShown(profile->loginButton));
    EXPECT_FALSE(profile->tableView->isVisible());
    EXPECT_EQ(profile->loginButton->title(), localizedText(QStringLiteral("login")) + u'/' +
                                                 localizedText(QStringLiteral("register")));
    // Gives a request that should not have been made the chance to reach the store before the
    // count is read.
    processEvents();
    EXPECT_EQ(f.env.store.count(kProfile), 0);
}

TEST_F(ProfileVCTest, SignedInShowsTheMenuAndTheCreditOnce) {
    f.env.store.setAnswer(kProfile, profileAnswer(R"(,"woo_ballance":12000)"));
    f.signIn();
    open();
    ASSERT_TRUE(loaded());
    EXPECT_FALSE(profile->loginButton->isVisible());
    // Among the seven sections, 0 holds the name, 1 the credit, 2 the orders and 6 the sign-out
    // row; the other tests here address rows by these numbers.
    ASSERT_EQ(profile->tableView->numberOfSections(), 7);
    EXPECT_EQ(appInfo()->creditBalance, 12000);
    // Unchecked cast: it holds only while section 0 starts with the name cell.
    auto* name = static_cast<ProfileTVNameCell*>(profile->tableView->cellForRow({0, 0}));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->nameLabel->text(), QStringLiteral("N"));
    auto* credit = static_cast<ProfileTVCell*>(profile->tableView->cellForRow({1, 0}));
    ASSERT_TRUE(credit);
    EXPECT_EQ(credit->descLabel->text(), moneyText(12000, QStringLiteral("تومان")));
    EXPECT_EQ(profile->heightForHeader(profile->tableView, 6), 25);

    // Coming back with the answer held asks nothing.
    profile->updateUI();
    processEvents();
    EXPECT_EQ(f.env.store.count(kProfile), 1);
}

TEST_F(ProfileVCTest, TheCreditFollowsTheAnswer) {
    // A profile without a balance counts as 0 and still shows the credit row, while a negative
    // balance is stored as it is and hides the row. The other answers bring no user data, or fail
    // to decode, and leave the credit at the -1 set before each round.
    const struct {
        const char* name;
        QByteArray body;
        qint64 credit;  // after the answer
        int creditRows; // rows of the credit section
    } cases[] = {
        {"no balance", profileAnswer(""), 0, 1},
        {"negative", profileAnswer(R"(,"woo_ballance":-5)"), -5, 0},
        {"no data", R"({"status":true})", -1, 0},
        {"expired", R"({"status":false,"error":{"errorCode":-12,"message":"x"}})", -1, 0},
        {"balance as text", profileAnswer(R"(,"woo_ballance":"12000")"), -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IndexItemDataAppInfo info;
        // Starting from -1 tells an untouched credit apart from one set to 0, and wipes what the
        // previous case stored.
        info.creditBalance = -1;
        AppValues::shared().setAppInfo(info);
        f.env.store.setAnswer(kProfile, c.body);
        f.signIn();
        open();
        ASSERT_TRUE(loaded());
        // Only an answer that speaks of the user changes the wallet.
        EXPECT_EQ(appInfo()->creditBalance, c.credit);
        // Some of these answers leave no item behind, and then the table must have no sections at
        // all, so the credit section cannot be asked for its rows.
        if (profile->item) {
            EXPECT_EQ(profile->tableView->numberOfRows(1), c.creditRows);
        } else {
            EXPECT_EQ(profile->tableView->numberOfSections(), 0);
        }
    }
}

TEST_F(ProfileVCTest, AFailedProfileLoadSaysSoAndRetryBringsTheMenu) {
    f.env.store.setStallMs(-1);
    // A stalled answer runs into the transfer time-out; a short one keeps the test quick.
    platform::RequestManager& manager = platform::RequestManager::shared();
    // The request manager is shared by the whole process, so its time-out is kept here and put
    // back at the end.
    const int timeout = manager.transferTimeout();
    manager.setTransferTimeout(150);
    const struct {
        const char* name;
        FakeStore::Mode mode;
    } faults[] = {
        {"dropped", FakeStore::Mode::Drop},
        {"html500", FakeStore::Mode::Html500},
        {"truncated", FakeStore::Mode::Truncate},
        {"stalled", FakeStore::Mode::Stall},
    };
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.name);
        f.env.store.setMode(kProfile, fault.mode);
        f.signIn();
        open();
        // Waits for the spinner alone: with these faults no item is expected.
        ASSERT_TRUE(f.wait([&] { return !f.spinning(profile); }));
        EXPECT_EQ(ProfileFixture::boxText(profile), apiErrorText());
        EXPECT_EQ(profile->tableView->numberOfSections(), 0);

        // The held answer is released and the normal mode restored before the retry, otherwise the
        // retry would meet the same fault.
        f.env.store.releaseStalls();
        f.env.store.setMode(kProfile, FakeStore::Mode::Answer);
        f.env.store.setAnswer(kProfile, profileAnswer(R"(,"woo_ballance":100)"));
        ASSERT_TRUE(Driver::tapText(profile, localizedText(QStringLiteral("retry"))));
        ASSERT_TRUE(loaded());
        EXPECT_EQ(profile->tableView->numberOfSections(), 7);
        // The error box has to be gone as well, not just covered by the menu.
        EXPECT_EQ(ProfileFixture::boxText(profile), QString());
    }
    manager.setTransferTimeout(timeout);
}

TEST_F(ProfileVCTest, SignOutRowSignsOutAndForgetsTheUser) {
    f.env.store.setAnswer(kProfile, profileAnswer(R"(,"woo_ballance":100)"));
    f.signIn();
    open();
    ASSERT_TRUE(loaded());
    // Section 6 is the sign-out row. It acts at once, so the state is checked without waiting.
    profile->didSelectRow(profile->tableView, {6, 0});
    EXPECT_FALSE(Setting::shared().isLoggedIn());
    EXPECT_TRUE(profile->loginButton->isVisible());
    EXPECT_FALSE(profile->item.has_value());

    // Another user signs in: their own profile is asked for, never the held one shown.
    Setting::shared().signIn(QStringLiteral("t2"), QStringLiteral("other"));
    // Set before events are processed again, so that the second user's request meets this answer
    // and not the first user's.
    f.env.store.setAnswer(kProfile, R"({"status":true,"data":{"userData":{"name":"Other",)"
                                    R"("username":"o","email":"e"}}})");
    profile->updateUI();
    ASSERT_TRUE(loaded());
    // One request for each user: the sign-in and the explicit updateUI() together must not ask
    // twice.
    EXPECT_EQ(f.env.store.count(kProfile), 2);
    EXPECT_EQ(profile->item->data->userData.name, QStringLiteral("Other"));
}

// An expired session on another screen signs out and sets the credit to 0; the same user signing
// in again gets the profile, and the credit, anew, whether or not the profile is on screen.
TEST_F(ProfileVCTest, EverySignInAsksForTheProfileAgain) {
    f.env.store.setAnswer(kProfile, profileAnswer(R"(,"woo_ballance":12000)"));
    f.signIn();
    open();
    ASSERT_TRUE(loaded());
    EXPECT_EQ(appInfo()->creditBalance, 12000);
    // Covers the profile with an empty screen, so that the next sign-in happens while it is off
    // screen.
    f.stack->pushViewController(new toolkit::ViewController(), false);
    f.top();

    Setting::shared().logout(); // as a -12 answer on any screen does
    EXPECT_EQ(appInfo()->creditBalance, 0);
    f.signIn();
    // The credit returning from 0 to 12000 shows that the hidden profile screen fetched its answer
    // without being shown.
    ASSERT_TRUE(f.wait([&] { return appInfo()->creditBalance == 12000; }));
    EXPECT_EQ(f.env.store.count(kProfile), 2);
    // Back on screen, the answer of this sign-in is held: nothing more is asked.
    f.stack->popViewController(false);
    f.top();
    processEvents();
    EXPECT_EQ(f.env.store.count(kProfile), 2);
    EXPECT_EQ(profile->tableView->numberOfSections(), 7);
}

TEST_F(ProfileVCTest, RowsPushTheirScreens) {
    f.env.store.setAnswer(kProfile, profileAnswer(R"(,"woo_ballance":100)"));
    f.signIn();
    open();
    ASSERT_TRUE(loaded());
    // Row 0 of the credit section hands the gateway list from the profile's answer to the pushed
    // screen, which is why id "a" is expected there.
    profile->didSelectRow(profile->tableView, {1, 0});
    auto* credit = qobject_cast<CreditVC*>(f.top());
    ASSERT_TRUE(credit);
    EXPECT_TRUE(credit->hidesBottomBarWhenPushed());
    ASSERT_TRUE(credit->gateWays);
    EXPECT_EQ(credit->gateWays->at(0).id, QStringLiteral("a"));
    // Goes back to the profile first, so that the next row is chosen with the profile on top of
    // the stack. The order history keeps the bottom bar, while the credit screen hides it.
    f.stack->popViewController(false);
    profile->didSelectRow(profile->tableView, {2, 0});
    auto* orders = qobject_cast<OrderHistoryVC*>(f.top());
    ASSERT_TRUE(orders);
    EXPECT_FALSE(orders->hidesBottomBarWhenPushed());
}

} // namespace
