// Start-up against the demo store program: the splash, then the main screen with the home page;
// Escape on each tab's root changes nothing.
#include "Shop.h"
#include "home/ui/HomeVC.h"
#include "toolkit/TableView.h"

using namespace korvana;
using namespace korvana::test;

// Starts the program through a Shop, waits until homeShown() gives a page, then tries Escape or a
// seeded faulty store, and closes every test by handing the Shop to expectStoreDidWhatWasAsked.
TEST(StartupRoad, TheHomePageOfTheDemoStoreComesUp) {
    Shop shop;
    ASSERT_TRUE(shop.launch());
    ASSERT_TRUE(shop.step("the home page", [&] { return shop.homeShown() != nullptr; }));
    shop.shoot(QStringLiteral("startup_home_fa"));
    expectStoreDidWhatWasAsked(shop);
}

TEST(StartupRoad, EscapeOnEachTabsRootLeavesTheShopperThere) {
    Shop shop;
    ASSERT_TRUE(shop.launch());
    ASSERT_TRUE(shop.step("the home page", [&] { return shop.homeShown() != nullptr; }));
    EXPECT_TRUE(shop.escapeOnEveryTabRoot());
    EXPECT_TRUE(shop.step("the home page after Escape", [&] { return shop.homeShown(); }));
    expectStoreDidWhatWasAsked(shop);
}

TEST(StartupRoad, UnderFaultsTheSplashEndsWithItsRetryBoxOrTheHomePage) {
    for (const FaultSeed& s : {FaultSeed{13u, "the main screen"}, FaultSeed{2u, nullptr}}) {
        SCOPED_TRACE(s.seed);
        Shop shop(faultyStore(s.seed));
        // A launch that fails under faults is one of the accepted endings, so its result is
        // branched on, not asserted. The wait for the home page is skipped then, and expectEnding
        // still judges the run.
        if (shop.launch())
            shop.step("the home page", [&] { return shop.homeShown() != nullptr; });
        shop.expectEnding(s.endsAt);
        expectStoreDidWhatWasAsked(shop);
    }
}
