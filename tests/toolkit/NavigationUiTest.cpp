/*
 * Drives a navigation controller inside a shown window and checks its stack, its bar and its
 * slides through taps, widget positions and pixel colours. The fixture puts a Home screen at the
 * bottom of the stack, so a size of one means back at the root. Slides run on a virtual clock and
 * advance when a test moves it, and the deletion of removed screens is checked after a flush.
 * Loops that push a screen pop it again without animation, so each round starts from Home alone.
 */
#include "Driver.h"
#include "platform/VirtualClock.h"
#include "toolkit/BarButtonItem.h"
#include "toolkit/Button.h"
#include "toolkit/NavigationBar.h"
#include "toolkit/NavigationController.h"
#include "toolkit/NavigationItem.h"
#include "toolkit/Window.h"

#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>
#include <optional>

using namespace korvana::toolkit;
using namespace korvana::platform;
using korvana::test::Driver;

namespace {

ViewController* screen(const QString& title) {
    auto* vc = new ViewController;
    vc->setTitle(title);
    return vc;
}

class NavigationTest : public ::testing::Test {
protected:
    void SetUp() override {
        nav = new NavigationController(screen("Home"));
        window.setRootViewController(nav);
        Driver::show(&window);
    }
    // The appearance is static and shared by the bars of every test, so the colours one test sets
    // are reset here before the next.
    void TearDown() override { NavigationBar::setAppearance({}); }

    // Declared before window, so it is built first and destroyed last: the window never outlives
    // the virtual clock.
    ScopedVirtualClock clock;
    Window window;
    NavigationController* nav = nullptr;
};

} // namespace

TEST_F(NavigationTest, BackButtonShowsWhatTheScreenBelowOffers) {
    EXPECT_EQ(nav->navigationBar()->backButton(), nullptr) << "no back button at the root";

    struct Case {
        const char* name;
        std::optional<QString> backItemTitle; // unset: no back item
        QString shown;
    };
    const Case cases[] = {
        {"no back item: the title of the screen below", std::nullopt, "Home"},
        {"empty back item: the arrow alone", QString(""), ""},
        {"back item with a title", QString("Return"), "Return"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The back item is set on the screen below, not on the one pushed. In the third round Home
        // holds Return, and the bar then shows Return beside the title Product. Null clears the
        // item.
        ViewController* below = nav->viewControllers().first();
        below->navigationItem()->setBackBarButtonItem(
            c.backItemTitle ? new BarButtonItem(*c.backItemTitle) : nullptr);
        nav->pushViewController(screen("Product"), false);
        Button* back = nav->navigationBar()->backButton();
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->currentTitle(), c.shown);
        EXPECT_EQ(nav->navigationBar()->titleText(), "Product");
        nav->popViewController(false);
    }
}

TEST_F(NavigationTest, BackButtonPopsAndThePoppedScreenIsDeletedUnlessKept) {
    // QPointer turns null when its object is deleted, so the test can see the deletion without
    // touching freed memory.
    QPointer<ViewController> dropped = screen("Dropped");
    nav->pushViewController(dropped, false);
    Driver::tap(nav->navigationBar()->backButton());
    // The stack shrinks as soon as the tap is handled, before the slide has run; the bar is looked
    // at once the clock has passed the transition.
    EXPECT_EQ(nav->viewControllers().size(), 1);
    clock->advance(ViewController::transitionMs + 20);
    EXPECT_EQ(nav->navigationBar()->backButton(), nullptr);
    Driver::flush();
    EXPECT_TRUE(dropped.isNull());

    QPointer<ViewController> kept = screen("Kept");
    // With this off, a popped screen stays alive and without a parent, so the test owns it again
    // and has to delete it at the end.
    kept->setDeletesWhenRemoved(false);
    nav->pushViewController(kept, false);
    nav->popViewController(false);
    Driver::flush();
    ASSERT_FALSE(kept.isNull());
    EXPECT_EQ(kept->parentWidget(), nullptr);
    delete kept.data();
}

TEST_F(NavigationTest, PopToRootTakesEveryScreenAboveTheRoot) {
    QPointer<ViewController> middle = screen("Middle");
    QPointer<ViewController> top = screen("Top");
    nav->pushViewController(middle, false);
    nav->pushViewController(top, false);
    // The removed screens come back in stack order, the lower one first: Home, Middle, Top gives
    // Middle, Top. The list does not keep them alive.
    EXPECT_EQ(nav->popToRootViewController(false), (QList<ViewController*>{middle, top}));
    EXPECT_EQ(nav->topViewController()->title(), "Home");
    Driver::flush();
    EXPECT_TRUE(middle.isNull());
    EXPECT_TRUE(top.isNull());
}

TEST_F(NavigationTest, BarButtonItemsRunTheirActionsAndTheLeftOneReplacesBack) {
    ViewController* top = screen("Search");
    int searches = 0;
    int rights = 0;
    nav->pushViewController(top, false);
    // The items are set after the push, so the bar has to follow changes to the screen already on
    // top, here and when the item is cleared below.
    top->navigationItem()->setLeftBarButtonItem(
        new BarButtonItem(BarButtonItem::SystemItem::Search, [&] { ++searches; }));
    auto* close = new Button("x");
    close->onTap([&] { ++rights; });
    top->navigationItem()->setRightBarButtonItem(new BarButtonItem(close));

    NavigationBar* bar = nav->navigationBar();
    EXPECT_EQ(bar->backButton(), nullptr);
    ASSERT_NE(bar->leftButton(), nullptr);
    Driver::tap(bar->leftButton());
    EXPECT_EQ(searches, 1);
    EXPECT_EQ(bar->rightButton(), close) << "a custom view is shown as it is";
    Driver::tap(close);
    EXPECT_EQ(rights, 1);

    top->navigationItem()->setLeftBarButtonItem(nullptr);
    ASSERT_NE(bar->backButton(), nullptr) << "without a left item the back button returns";
}

TEST_F(NavigationTest, BackButtonSitsAtTheLeadingSideOfTheBarsDirection) {
    nav->pushViewController(screen("Product"), false);
    NavigationBar* bar = nav->navigationBar();
    for (auto dir : {Qt::RightToLeft, Qt::LeftToRight}) {
        SCOPED_TRACE(dir == Qt::RightToLeft ? "rtl" : "ltr");
        nav->setLayoutDirection(dir);
        bar->setLayoutDirection(dir);
        const QRect back = bar->backButton()->geometry();
        if (dir == Qt::RightToLeft)
            EXPECT_GT(back.left(), bar->width() / 2);
        else
            EXPECT_LT(back.right(), bar->width() / 2);
    }
}

TEST_F(NavigationTest, AppearanceReachesEveryBarExceptWhatABarSetsItself) {
    NavigationBar::Appearance look;
    look.tintColor = QColor(Qt::white);
    look.barTintColor = QColor("#e91e63");
    look.titleColor = QColor(Qt::white);
    NavigationBar::setAppearance(look);
    EXPECT_EQ(nav->navigationBar()->barTintColor(), QColor("#e91e63")) << "a bar made before";
    NavigationController later(screen("Later"));
    EXPECT_EQ(later.navigationBar()->tintColor(), QColor(Qt::white)) << "a bar made after";

    // A colour set on the bar itself wins over the shared look: after the second setAppearance
    // this bar stays black, while nav's bar turns green.
    later.navigationBar()->setBarTintColor(Qt::black);
    look.barTintColor = QColor(Qt::green);
    NavigationBar::setAppearance(look);
    EXPECT_EQ(later.navigationBar()->barTintColor(), QColor(Qt::black));
    EXPECT_EQ(nav->navigationBar()->barTintColor(), QColor(Qt::green));
}

TEST_F(NavigationTest, AnimatedPushSlidesInFromTheTrailingSide) {
    for (auto dir : {Qt::LeftToRight, Qt::RightToLeft}) {
        SCOPED_TRACE(dir == Qt::RightToLeft ? "rtl" : "ltr");
        nav->setLayoutDirection(dir);
        ViewController* next = screen("Next");
        nav->pushViewController(next, true);
        // A third of the way in, the screen must still be short of its place, to the right for
        // left-to-right and to the left for right-to-left. The next advance makes four thirds of
        // the transition, past its end, so x is 0.
        clock->advance(ViewController::transitionMs / 3);
        if (dir == Qt::RightToLeft)
            EXPECT_LT(next->x(), 0);
        else
            EXPECT_GT(next->x(), 0);
        clock->advance(ViewController::transitionMs);
        EXPECT_EQ(next->x(), 0);
        EXPECT_EQ(nav->topViewController(), next);
        nav->popViewController(false);
    }
}

namespace {

// A screen in one plain colour with a button over its middle that pushes another such screen.
ViewController* pusher(NavigationController* nav, const QColor& color, int* pushes) {
    auto* vc = new ViewController;
    vc->setBackgroundColor(color);
    auto* button = new Button(QStringLiteral("open"), vc);
    // The centre is 95 + 100 = 195 across and 300 + 30 = 330 down. Each pushed screen has its
    // button at this same place, under the second click.
    button->setGeometry(95, 300, 200, 60);
    // The next screen is built inside the tap, so the recursion goes one step per tap instead of
    // running on without end.
    button->onTap([nav, pushes] {
        ++*pushes;
        nav->pushViewController(pusher(nav, Qt::blue, pushes), true);
    });
    return vc;
}

} // namespace

TEST_F(NavigationTest, ADoubleClickDuringAPushOpensOneScreen) {
    int pushes = 0;
    // This push is made by hand and is not counted. The stack is then Home and red, and the one
    // accepted tap adds blue, which makes the three screens expected below.
    nav->pushViewController(pusher(nav, Qt::red, &pushes), false);
    const QPoint chip(195, 44 + 330); // the button, under the bar
    Driver::tap(&window, chip);
    ASSERT_EQ(pushes, 1);
    ASSERT_TRUE(nav->isTransitioning());
    // The second click of the double click, and a key, while the new screen slides in over the
    // same place: neither reaches anything.
    QTest::mouseDClick(&window, Qt::LeftButton, Qt::NoModifier, chip);
    Driver::tap(&window, chip);
    QTest::keyClick(&window, Qt::Key_Escape);
    clock->advance(ViewController::transitionMs + 20);
    EXPECT_EQ(pushes, 1);
    EXPECT_EQ(nav->viewControllers().size(), 3);
    // Once it has landed, the new screen takes taps again.
    EXPECT_FALSE(nav->isTransitioning());
    Driver::tap(&window, chip);
    EXPECT_EQ(pushes, 2);
}

TEST_F(NavigationTest, TheFirstFrameOfAPushOrPresentationShowsTheStartOfTheSlide) {
    for (auto dir : {Qt::LeftToRight, Qt::RightToLeft}) {
        SCOPED_TRACE(dir == Qt::RightToLeft ? "rtl" : "ltr");
        window.setLayoutDirection(dir);
        nav->viewControllers().first()->setBackgroundColor(Qt::white);
        auto* next = new ViewController;
        next->setBackgroundColor(Qt::red);
        nav->pushViewController(next, true);
        // Before the clock has moved at all, the new screen waits just past the trailing edge, and
        // a picture of the window shows the old screen where the new one will land.
        EXPECT_EQ(next->x(), dir == Qt::RightToLeft ? -window.width() : window.width());
        // The grab paints with the clock still at the start; a new screen drawn in its final place
        // too early would show red.
        const QImage first = window.grab().toImage();
        EXPECT_EQ(first.pixelColor(195, 400), QColor(Qt::white));
        clock->advance(ViewController::transitionMs + 20);
        EXPECT_EQ(window.grab().toImage().pixelColor(195, 400), QColor(Qt::red));

        auto* sheet = new ViewController;
        sheet->setBackgroundColor(Qt::green);
        nav->present(sheet, true);
        // A presented screen rises from the bottom edge in both directions, so it starts at the
        // full window height, out of sight.
        EXPECT_EQ(sheet->y(), window.height());
        EXPECT_EQ(window.grab().toImage().pixelColor(195, 400), QColor(Qt::red));
        clock->advance(ViewController::transitionMs + 20);
        EXPECT_EQ(window.grab().toImage().pixelColor(195, 400), QColor(Qt::green));
        nav->dismiss(false);
        nav->popViewController(false);
        Driver::flush();
    }
}
