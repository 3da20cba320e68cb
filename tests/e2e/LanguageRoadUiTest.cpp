// The language switch as a person makes it: the about tab's language button, English picked, the
// start-up running again, and then the shop's roads in left-to-right English.
#include "BrowseRoad.h"
#include "PurchaseRoad.h"
#include "Shop.h"
#include "home/ui/HomeVC.h"
#include "profile/ui/Aboutus.h"
#include "toolkit/Button.h"
#include "toolkit/DropDown.h"
#include "toolkit/DropDownCell.h"
#include "toolkit/TableView.h"

#include <QPointer>

using namespace korvana;
using namespace korvana::test;

namespace {

constexpr int aboutTab = 4;

// From the home page to the home page again in English; false when a message ended the road.
bool switchToEnglish(Shop& shop) {
    if (!shop.openTab(aboutTab))
        return false;
    Aboutus* about = nullptr;
    if (!shop.step("the about page", [&] {
            about = shop.topAs<Aboutus>();
            return about && about->item.has_value() && about->languageButton;
        }))
        return false;
    shop.shoot(QStringLiteral("language_fa_about"));

    Driver::tap(about->languageButton);
    toolkit::DropDown* languages = nullptr;
    if (!shop.step("the languages", [&] {
            languages = shop.window()->findChild<toolkit::DropDown*>();
            return languages && Driver::findByText(shop.window(), QStringLiteral("English"));
        }))
        return false;
    shop.shoot(QStringLiteral("language_fa_choice"));
    Driver::tapText(shop.window(), QStringLiteral("English"));

    // The start-up runs again: a new splash, then a new main screen in English. The old one is
    // deleted on the way, and the new one may be made at its address: held by a QPointer, it
    // reads as gone instead of equal.
    const QPointer<MainTabBarController> before = shop.main();
    return shop.step("the home page in English", [&] {
        MainTabBarController* now = shop.main();
        return now && now != before && shop.homeShown();
    });
}

} // namespace

TEST(LanguageRoad, AboutSwitchesToEnglishAndTheStartUpRunsAgainLeftToRight) {
    // The purchase road signs in by code.
    Shop shop(DemoStoreProcess::Options{.faults = {}, .seed = 1, .codeMode = true});
    ASSERT_TRUE(shop.launch());
    ASSERT_TRUE(switchToEnglish(shop));
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(shop.defaults.string(QStringLiteral("Language")), QStringLiteral("en"));
    EXPECT_EQ(localizedText(QStringLiteral("retry")), QStringLiteral("Try again"));
    shop.shoot(QStringLiteral("language_en_home"));

    // The shop's roads in English, left to right, each screen shot; the purchase's controls
    // pressed by Enter and clicked at once.
    EXPECT_TRUE(walkBrowse(shop, QStringLiteral("en")));
    shop.activation = Activation::EnterThenClick;
    EXPECT_TRUE(walkPurchase(shop, QStringLiteral("en")));
    expectStoreDidWhatWasAsked(shop);
}

TEST(LanguageRoad, UnderFaultsTheSwitchEndsWithAMessageOrInEnglish) {
    for (const FaultSeed& s : {FaultSeed{13u, "the main screen"}, FaultSeed{5u, nullptr}}) {
        SCOPED_TRACE(s.seed);
        Shop shop(faultyStore(s.seed));
        if (shop.launch())
            switchToEnglish(shop);
        shop.expectEnding(s.endsAt);
        expectStoreDidWhatWasAsked(shop);
    }
}
