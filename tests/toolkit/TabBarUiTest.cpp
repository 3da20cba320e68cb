/*
 * Exercises a TabBarController with five navigation stacks in a shown window: selection, badges,
 * direction, hiding the bar, blocked input and shared appearance. Each stack has a root that
 * counts its appearance callbacks, so a test can follow a switch down to the screen inside the
 * stack. Badge checks read pixels from a picture of the bar. Appearance and layout direction are
 * global state, which TearDown resets.
 */
#include "Driver.h"
#include "platform/VirtualClock.h"
#include "toolkit/BarButtonItem.h"
#include "toolkit/Label.h"
#include "toolkit/NavigationBar.h"
#include "toolkit/NavigationController.h"
#include "toolkit/NavigationItem.h"
#include "toolkit/TabBar.h"
#include "toolkit/TabBarController.h"
#include "toolkit/TabBarItem.h"
#include "toolkit/Window.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace korvana::toolkit;
using namespace korvana::platform;
using korvana::test::Driver;

namespace {

class Counting : public ViewController {
public:
    int appeared = 0;
    int disappeared = 0;

protected:
    void viewDidAppear(bool) override { ++appeared; }
    void viewDidDisappear(bool) override { ++disappeared; }
};

QPixmap dot() {
    QPixmap pm(25, 25);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setBrush(Qt::black);
    // The circle is 17 wide with 4 clear pixels on each side: 4 + 17 + 4 = 25.
    p.drawEllipse(4, 4, 17, 17);
    return pm;
}

// Whether the badge red shows anywhere in the rect of the bar's picture.
bool hasBadgeRed(TabBar* bar, const QRect& rect) {
    // The rect is in the bar's own coordinates and is used directly as pixel positions, which
    // agree at a device pixel ratio of 1.
    const QImage img = bar->grab().toImage();
    // QRect's bottom() and right() are the last row and column inside the rect, hence the
    // inclusive comparisons.
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor c = img.pixelColor(x, y);
            // The green and blue limits matter as much as the red one: white has full red too, but
            // fails on green.
            if (c.red() > 230 && c.green() < 90 && c.blue() < 80)
                return true;
        }
    }
    return false;
}

class TabBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        const QStringList titles{"Home", "Category", "Cart", "Profile", "About"};
        QList<ViewController*> stacks;
        for (int i = 0; i < titles.size(); ++i) {
            roots.append(new Counting);
            auto* nav = new NavigationController(roots.last());
            roots.last()->setTitle(titles[i]);
            nav->tabBarItem()->setTitle(titles[i]);
            nav->tabBarItem()->setImage(dot());
            // All tabs share one tag, so a tab cannot be told from its neighbours by tag; tests go
            // by index or title.
            nav->tabBarItem()->setTag(1);
            stacks.append(nav);
        }
        tabs = new TabBarController;
        tabs->setViewControllers(stacks);
        window.setRootViewController(tabs);
        Driver::show(&window);
    }
    // The window is a member and is still alive here; it is destroyed after the globals are back
    // to their defaults.
    void TearDown() override {
        TabBar::setAppearance({});
        NavigationBar::setAppearance({});
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    }
    // Looks in the controller's current list, so after setViewControllers an index means the new
    // order. The cast holds because SetUp puts only navigation controllers in the tabs.
    NavigationController* stack(int i) {
        return static_cast<NavigationController*>(tabs->viewControllers()[i]);
    }

    ScopedVirtualClock clock;
    Window window;
    TabBarController* tabs = nullptr;
    QList<Counting*> roots;
};

} // namespace

TEST_F(TabBarTest, TappingATabSwitchesScreensWithTheirAppearance) {
    EXPECT_EQ(tabs->selectedIndex(), 0);
    EXPECT_EQ(roots[0]->appeared, 1);
    ASSERT_TRUE(Driver::tapText(&window, "Cart"));
    EXPECT_EQ(tabs->selectedIndex(), 2);
    // The counters belong to the roots, not to the stacks that are the actual tabs, so this also
    // shows that a stack passes the callbacks on to its root.
    EXPECT_EQ(roots[0]->disappeared, 1);
    EXPECT_EQ(roots[2]->appeared, 1);
    EXPECT_TRUE(stack(2)->isVisible());
    EXPECT_FALSE(stack(0)->isVisible());
    EXPECT_EQ(roots[2]->tabBarController(), tabs);
}

TEST_F(TabBarTest, NewTabsSelectTheFirstAndTheOldSelectionLeavesTheScreen) {
    ASSERT_TRUE(Driver::tapText(&window, "Cart"));
    const auto stacks = tabs->viewControllers();
    // Category becomes tab 0 and is selected. Cart, selected until now at index 2, moves to index
    // 1 and must leave the screen although it is still a tab.
    tabs->setViewControllers({stacks[1], stacks[2]});
    EXPECT_EQ(tabs->selectedIndex(), 0);
    EXPECT_EQ(roots[1]->appeared, 1);
    EXPECT_EQ(roots[2]->disappeared, 1) << "also when it stays among the tabs";
    EXPECT_FALSE(stacks[2]->isVisible());
}

TEST_F(TabBarTest, ABadgeShowsOnlyOnItsTabAndGoesWhenCleared) {
    TabBar* bar = tabs->tabBar();
    // Establishes that nothing else in the bar passes for badge red, without which the later
    // positive check would prove little.
    EXPECT_FALSE(hasBadgeRed(bar, bar->rect()));
    stack(2)->tabBarItem()->setBadgeValue(QString("3"));
    EXPECT_TRUE(hasBadgeRed(bar, bar->tabRect(2)));
    EXPECT_FALSE(hasBadgeRed(bar, bar->tabRect(0)));
    stack(2)->tabBarItem()->setBadgeValue(std::nullopt);
    EXPECT_FALSE(hasBadgeRed(bar, bar->rect()));
}

TEST_F(TabBarTest, TabsRunFromTheLeadingSide) {
    TabBar* bar = tabs->tabBar();
    tabs->setLayoutDirection(Qt::RightToLeft);
    EXPECT_GT(bar->tabRect(0).left(), bar->tabRect(4).left());
    // QRect::right() is the last column inside the rect, so a tab flush with the right edge ends
    // at width - 1.
    EXPECT_EQ(bar->tabRect(0).right(), bar->width() - 1);
    tabs->setLayoutDirection(Qt::LeftToRight);
    EXPECT_EQ(bar->tabRect(0).left(), 0);
}

TEST_F(TabBarTest, TheBarHidesWhileAScreenThatAsksForItIsPushed) {
    auto* search = new ViewController;
    search->setHidesBottomBarWhenPushed(true);
    stack(0)->pushViewController(search, true);
    // The push is animated, but the virtual clock has not been advanced: the bar goes when the
    // push starts, not when its animation ends.
    EXPECT_TRUE(tabs->isTabBarHidden());
    EXPECT_FALSE(tabs->tabBar()->isVisible());
    EXPECT_EQ(stack(0)->height(), window.height()) << "the stack takes the bar's room";

    // As on the phone, a screen pushed above it keeps the bar hidden.
    stack(0)->pushViewController(new ViewController, false);
    EXPECT_TRUE(tabs->isTabBarHidden());

    stack(0)->popToRootViewController(false);
    EXPECT_TRUE(tabs->tabBar()->isVisible());
    // Back at the root the stack gives up exactly the bar's height again.
    EXPECT_EQ(stack(0)->height(), window.height() - TabBar::barHeight);
}

TEST_F(TabBarTest, TheTabBarTakesNoTapWhileTheWindowTakesNone) {
    window.setUserInteractionEnabled(false);
    // The result is ignored, since only the selection matters here. The same tap succeeds once
    // interaction is back on, which shows that the blocked tap was aimed at a real tab.
    Driver::tapText(&window, "Profile");
    EXPECT_EQ(tabs->selectedIndex(), 0);
    window.setUserInteractionEnabled(true);
    Driver::tapText(&window, "Profile");
    EXPECT_EQ(tabs->selectedIndex(), 3);
}

TEST_F(TabBarTest, AppearanceTintsEveryBarUnlessABarSetsItsOwn) {
    TabBar::Appearance look;
    look.tintColor = QColor("#e91e63");
    look.barTintColor = QColor("#e91e63");
    // Set after the bar was built, so the colours must reach bars that already exist. The bar then
    // overrides barTintColor alone and keeps the shared tintColor.
    TabBar::setAppearance(look);
    tabs->tabBar()->setBarTintColor(Qt::white);
    EXPECT_EQ(tabs->tabBar()->tintColor(), QColor("#e91e63"));
    EXPECT_EQ(tabs->tabBar()->barTintColor(), QColor(Qt::white));
}

TEST_F(TabBarTest, ScreenshotsOfAStackInBothDirections) {
    NavigationBar::Appearance look;
    look.tintColor = QColor(Qt::white);
    look.barTintColor = QColor("#3f51b5");
    look.titleColor = QColor(Qt::white);
    NavigationBar::setAppearance(look);
    stack(2)->tabBarItem()->setBadgeValue(QString("2"));
    auto* product = new ViewController;
    product->setTitle(QString::fromUtf8("محصول"));
    auto* text = new Label(QString::fromUtf8("سلام دنیا"), product);
    text->setGeometry(16, 16, 300, 30);
    roots[0]->navigationItem()->setBackBarButtonItem(new BarButtonItem(QString()));
    roots[0]->navigationItem()->setLeftBarButtonItem(
        new BarButtonItem(BarButtonItem::SystemItem::Search));
    // Pushed without animation, so the screenshots need no clock advance first.
    stack(0)->pushViewController(product, false);

    // Each turn sets the direction on the application, the stack and its navigation bar, then
    // takes a picture of the same screen.
    for (auto dir : {Qt::RightToLeft, Qt::LeftToRight}) {
        const bool rtl = dir == Qt::RightToLeft;
        QGuiApplication::setLayoutDirection(dir);
        stack(0)->setLayoutDirection(dir);
        stack(0)->navigationBar()->setLayoutDirection(dir);
        text->setTextAlignment(TextAlignment::Natural);
        const QString path =
            Driver::saveScreenshot(&window, rtl ? "toolkit_nav_tabs_rtl" : "toolkit_nav_tabs_ltr");
        // Only the saving is checked; the picture is not compared with another.
        EXPECT_FALSE(path.isEmpty());
        const QRect back = stack(0)->navigationBar()->backButton()->geometry();
        // One comparison serves both directions: the back button's centre lies in the right half
        // exactly when the layout runs right to left.
        EXPECT_EQ(back.center().x() > window.width() / 2, rtl);
    }
}
