/*
 * Builds the shop's main tab bar controller in a window and checks what a user would see: five
 * navigation stacks, their titles and images, the bar colours and the cart badge. make() puts the
 * cart count and, unless told not to, a logo colour into the shared app values, then constructs
 * and shows the controller, so the first look has to come from values already stored. The badge
 * tests read the tab item back through badge(), and one changes the shared count afterwards to see
 * that the live controller follows it.
 */
#include "../home/HomeFixture.h"
#include "Driver.h"
#include "base/AppValues.h"
#include "base/TextTable.h"
#include "catalogue/ui/CategoryVC.h"
#include "checkout/ui/CartVC.h"
#include "home/ui/HomeVC.h"
#include "product/ui/ProductVC.h"
#include "profile/ui/Aboutus.h"
#include "profile/ui/ProfileVC.h"
#include "shell/ui/MainTabBarController.h"
#include "toolkit/NavigationBar.h"
#include "toolkit/NavigationController.h"
#include "toolkit/TabBar.h"
#include "toolkit/TabBarItem.h"
#include "toolkit/Window.h"
#include "ui/Colors.h"
#include "ui/Images.h"

#include <gtest/gtest.h>

using namespace korvana;
using namespace korvana::test;

namespace {

class MainTabBarTest : public testing::Test {
protected:
    MainTabBarController* make(qint64 count, bool withLogos = true) {
        AppValues::shared().setCartCount(count);
        if (withLogos) {
            IndexItemDataLogo l;
            l.masterColor = QStringLiteral("#0A8F5C");
            logos() = l;
        }
        auto* main = new MainTabBarController();
        window.setRootViewController(main);
        Driver::show(&window);
        return main;
    }
    // Index 2 is the cart stack, as the table in the first test fixes. An empty optional means no
    // badge at all, which is different from a badge reading "0".
    static std::optional<QString> badge(MainTabBarController* main) {
        return main->viewControllers().at(2)->tabBarItem()->badgeValue();
    }

    // Declared before the window, so it is destroyed after it: the window and its screens go while
    // the environment still exists.
    ScreenEnvironment env;
    toolkit::Window window;
};

TEST_F(MainTabBarTest, FiveStacksWithTheirTitlesAndImages) {
    MainTabBarController* main = make(0);
    const struct {
        const char* rootClass;
        const char* titleKey;
        const char* image;
    } tabs[] = {{"korvana::HomeVC", "home", "home"},
                {"korvana::CategoryVC", "category", "category"},
                {"korvana::CartVC", "cart", "cart"},
                {"korvana::ProfileVC", "profile", "profile"},
                {"korvana::Aboutus", "aboutus", "about"}};
    const auto stacks = main->viewControllers();
    // A fatal check, because the loop below indexes the list up to 4.
    ASSERT_EQ(stacks.size(), 5);
    for (int i = 0; i < 5; ++i) {
        auto* stack = qobject_cast<toolkit::NavigationController*>(stacks[i]);
        ASSERT_TRUE(stack) << i;
        // Compares the exact class name from the meta object, so a subclass would fail here
        // although qobject_cast would accept it.
        EXPECT_STREQ(stack->viewControllers().first()->metaObject()->className(),
                     tabs[i].rootClass);
        toolkit::TabBarItem* item = stack->tabBarItem();
        EXPECT_EQ(item->title(), localizedText(QString::fromLatin1(tabs[i].titleKey)));
        EXPECT_EQ(item->image().toImage(),
                  Images::named(QString::fromLatin1(tabs[i].image)).toImage());
        // All five items carry the same tag, so a tag can't tell one tab from another; the
        // position does.
        EXPECT_EQ(item->tag(), 1);
    }
    EXPECT_EQ(main->selectedIndex(), 0);
    EXPECT_TRUE(main->homeVC());
    EXPECT_EQ(toolkit::NavigationBar::appearance().barTintColor, colorFromHex("#0A8F5C"));
    EXPECT_EQ(toolkit::NavigationBar::appearance().titleColor, QColor(Qt::white));
    EXPECT_FALSE(main->tabBar()->isTranslucent());
    // The selected tab in the store's colour on a white bar.
    EXPECT_EQ(toolkit::TabBar::appearance().tintColor, colorFromHex("#0A8F5C"));
    EXPECT_EQ(main->tabBar()->tintColor(), colorFromHex("#0A8F5C"));
    EXPECT_EQ(main->tabBar()->barTintColor(), QColor(Qt::white));
}

TEST_F(MainTabBarTest, CartBadgeFromTheIndexCount) {
    EXPECT_EQ(badge(make(0)), std::nullopt);
    EXPECT_EQ(badge(make(3)), QStringLiteral("3"));
}

TEST_F(MainTabBarTest, CartBadgeFollowsTheSharedCount) {
    MainTabBarController* main = make(3);
    auto* home = qobject_cast<toolkit::NavigationController*>(main->viewControllers().at(0));

    AppValues::shared().setCartCount(7);
    EXPECT_EQ(badge(main), QStringLiteral("7"));
    // The count belongs to the cart tab alone: the home tab stays without a badge while the cart
    // shows 7.
    EXPECT_EQ(home->tabBarItem()->badgeValue(), std::nullopt);
    // Going from 7 to 0 must take the badge away, not leave the old number or show "0".
    AppValues::shared().setCartCount(0);
    EXPECT_EQ(badge(main), std::nullopt);
}

} // namespace
