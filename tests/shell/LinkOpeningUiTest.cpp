/*
 * Opens links of several types through navigation::openLink and checks where each one leads: to a
 * screen pushed on the navigation stack or to an address opened outside the app. The fixture shows
 * a window whose stack holds one plain screen, so each test starts with a stack of one. Pushed
 * screens are read through top(), and outside addresses from the list kept in env.outside.
 */
#include "../home/HomeFixture.h"
#include "Driver.h"
#include "base/TextTable.h"
#include "catalogue/ui/ParentCategoryVC.h"
#include "catalogue/ui/SubCategoryVC.h"
#include "product/ui/ProductVC.h"
#include "toolkit/NavigationController.h"
#include "toolkit/NavigationItem.h"
#include "toolkit/Window.h"
#include "ui/Navigation.h"

#include <gtest/gtest.h>

using namespace korvana;
using namespace korvana::test;

namespace {

LinkItem link(const char* type, const char* data, std::optional<qint64> level = {}) {
    return LinkItem{QString::fromLatin1(type), QString::fromUtf8(data), level};
}

class LinkOpeningTest : public testing::Test {
protected:
    void SetUp() override {
        screen = new toolkit::ViewController();
        nav = new toolkit::NavigationController(screen);
        window.setRootViewController(nav);
        Driver::show(&window);
    }
    // Finishes a running push first, so the controller returned is the one the link led to.
    toolkit::ViewController* top() {
        nav->completeTransition();
        return nav->topViewController();
    }

    // Declared before the window, so it is built first and destroyed last.
    ScreenEnvironment env;
    toolkit::Window window;
    toolkit::ViewController* screen = nullptr;
    toolkit::NavigationController* nav = nullptr;
};

// For an archive link the level picks the screen: 3 opens the subcategory and 2 the parent
// category. The text id "42" arrives as the number 42.
TEST_F(LinkOpeningTest, PushesCategoryAndProductScreens) {
    navigation::openLink(screen, link("DeepLinkArchive", "42", 3));
    auto* sub = qobject_cast<SubCategoryVC*>(top());
    ASSERT_TRUE(sub);
    EXPECT_EQ(sub->id, 42u);
    EXPECT_TRUE(sub->name.isEmpty());
    // No name from a link: the screen falls back to the generic title.
    EXPECT_EQ(sub->navigationItem()->title(), localizedText(QStringLiteral("category")));

    navigation::openLink(sub, link("DeepLinkArchive", "7", 2));
    auto* parent = qobject_cast<ParentCategoryVC*>(top());
    ASSERT_TRUE(parent);
    EXPECT_EQ(parent->id, 7u);

    navigation::openLink(parent, link("DeepLinkSingle", "9"));
    auto* product = qobject_cast<ProductVC*>(top());
    ASSERT_TRUE(product);
    EXPECT_EQ(product->id, 9u);
    EXPECT_EQ(nav->viewControllers().size(), 4);

    // Level 1 and a missing link push nothing, so the stack stays at four: the root and three
    // pushed screens.
    navigation::openLink(product, link("DeepLinkArchive", "42", 1));
    navigation::openLink(product, std::nullopt);
    EXPECT_EQ(nav->viewControllers().size(), 4);
}

// The loose screen belongs to no navigation controller, and the fixture's own stack must not be
// used in its place.
TEST_F(LinkOpeningTest, AScreenOutsideAStackGetsNothingPushed) {
    toolkit::ViewController loose;
    navigation::openLink(&loose, link("DeepLinkSingle", "9"));
    EXPECT_EQ(nav->viewControllers().size(), 1);
}

TEST_F(LinkOpeningTest, MessagingAppsOrTheirWebPages) {
    // No handler for the app's scheme: its web page.
    navigation::openLink(screen, link("OpenTelegramChannel", "korvana"));
    ASSERT_EQ(env.outside.opened.size(), 1);
    EXPECT_EQ(env.outside.opened[0], QUrl(QStringLiteral("https://t.me/korvana")));

    // The app is there: only its address.
    env.outside.handled.insert(QStringLiteral("tg"));
    env.outside.handled.insert(QStringLiteral("instagram"));
    navigation::openLink(screen, link("OpenTelegramChannel", "korvana"));
    navigation::openLink(screen, link("OpenInstagram", "korvana.shop"));
    // One address from before plus one for each app: with a handler present, no web page is opened
    // as well.
    ASSERT_EQ(env.outside.opened.size(), 3);
    EXPECT_EQ(env.outside.opened[1], QUrl(QStringLiteral("tg://resolve?domain=korvana")));
    EXPECT_EQ(env.outside.opened[2],
              QUrl(QStringLiteral("instagram://user?username=korvana.shop")));

    navigation::openLink(screen, link("CallNumber", "+982188776655"));
    navigation::openLink(screen, link("OpenWebsite", "https://shop.example/a"));
    ASSERT_EQ(env.outside.opened.size(), 5);
    // The number gets the tel scheme and keeps its plus sign.
    EXPECT_EQ(env.outside.opened[3], QUrl(QStringLiteral("tel:+982188776655")));
    EXPECT_EQ(env.outside.opened[4], QUrl(QStringLiteral("https://shop.example/a")));
}

} // namespace
