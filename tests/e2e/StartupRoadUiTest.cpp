// Start-up against the demo store program: the splash, then the main screen with the home page.
#include "Shop.h"
#include "home/ui/HomeVC.h"
#include "toolkit/TableView.h"

using namespace korvana;
using namespace korvana::test;

TEST(StartupRoad, TheHomePageOfTheDemoStoreComesUp) {
    Shop shop;
    ASSERT_TRUE(shop.launch());
    ASSERT_TRUE(shop.step("the home page", [&] { return shop.homeShown() != nullptr; }));
    shop.shoot(QStringLiteral("startup_home_fa"));
}

TEST(StartupRoad, UnderFaultsTheSplashEndsWithItsRetryBoxOrTheHomePage) {
    for (unsigned seed : {1u, 2u, 3u}) {
        Shop shop(faultyStore(seed));
        const QJsonObject before = shop.store.records();
        if (shop.launch())
            shop.step("the home page", [&] { return shop.homeShown() != nullptr; });
        shop.expectRightEnding();
        expectNothingDoubled(before, shop.store.records());
    }
}
