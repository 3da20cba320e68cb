// A desktop is not a phone: one double click is one tap, a held key is one press, a control that
// sends a state-changing action stays inert until its answer is handled, and Escape closes only
// what is on top. Each case runs in both layout directions.
#include "Driver.h"
#include "platform/VirtualClock.h"
#include "toolkit/ActionGuard.h"
#include "toolkit/BarButtonItem.h"
#include "toolkit/Button.h"
#include "toolkit/DropDown.h"
#include "toolkit/NavigationBar.h"
#include "toolkit/NavigationController.h"
#include "toolkit/NavigationItem.h"
#include "toolkit/ShareSheet.h"
#include "toolkit/Switch.h"
#include "toolkit/TabBar.h"
#include "toolkit/TabBarController.h"
#include "toolkit/TableView.h"
#include "toolkit/Window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>
#include <optional>

using namespace korvana::toolkit;
using namespace korvana::platform;
using korvana::test::Driver;

namespace {

// Serves as both data source and delegate. Three rows of 44 take 132, so they all fit the tables
// of height 200 used below without scrolling.
class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    int selections = 0;
    int numberOfRows(TableView*, int) override { return 3; }
    qreal heightForRow(TableView*, const IndexPath&) override { return 44; }
    TableViewCell* cellForRow(TableView* table, const IndexPath& path) override {
        // Cells are asked for by the identifier Cell, so a table has to register that name before
        // it is reloaded.
        return table->dequeueReusableCell(QStringLiteral("Cell"), path);
    }
    void didSelectRow(TableView*, const IndexPath&) override { ++selections; }
};

// A key as the window system sends it: repeats of a held key come as presses marked auto-repeat.
void sendKey(QWidget* to, QEvent::Type type, Qt::Key key, bool repeat) {
    // The event goes straight to the given widget, whichever one has the focus, and sendEvent
    // returns after delivery, so the event can live on the stack.
    QKeyEvent event(type, key, Qt::NoModifier,
                    key == Qt::Key_Space ? QStringLiteral(" ") : QString(), repeat);
    QApplication::sendEvent(to, &event);
}

// Enter held down: the press, three repeats, the release.
void holdKey(QWidget* to, Qt::Key key) {
    sendKey(to, QEvent::KeyPress, key, false);
    for (int i = 0; i < 3; ++i) {
        // Each repeat is a release and a press, both marked. A control acting on either kind gets
        // four of them in all, of which just one is unmarked.
        sendKey(to, QEvent::KeyRelease, key, true);
        sendKey(to, QEvent::KeyPress, key, true);
    }
    sendKey(to, QEvent::KeyRelease, key, false);
}

ViewController* screen(const QString& title) {
    auto* vc = new ViewController;
    vc->setTitle(title);
    return vc;
}

// Runs every test once per layout direction. The controller pointers stay null until showTabs is
// called; the held-key test does without it and builds its own panel.
class OncePerPressTest : public ::testing::TestWithParam<Qt::LayoutDirection> {
protected:
    void SetUp() override { window.setLayoutDirection(GetParam()); }

    // The tab bar presented over a root screen, as the splash screen presents the main screen.
    void showTabs() {
        splash = screen(QStringLiteral("splash"));
        window.setRootViewController(splash);
        Driver::show(&window);
        tabs = new TabBarController;
        first = new NavigationController(screen(QStringLiteral("first")));
        second = new NavigationController(screen(QStringLiteral("second")));
        tabs->setViewControllers({first, second});
        splash->present(tabs, false);
    }
    // Takes a running slide just past its end. It is called between Escapes because keys sent
    // during a transition are dropped, and the next one would be lost.
    void finish() { clock->advance(ViewController::transitionMs + 20); }
    void escape(QWidget* to, bool repeat = false) {
        sendKey(to, QEvent::KeyPress, Qt::Key_Escape, repeat);
    }

    ScopedVirtualClock clock;
    Window window;
    ViewController* splash = nullptr;
    TabBarController* tabs = nullptr;
    NavigationController* first = nullptr;
    NavigationController* second = nullptr;
};

} // namespace

TEST_P(OncePerPressTest, ADoubleClickIsOneTapOnAButtonASwitchACellABarButtonAndATab) {
    showTabs();
    ViewController* page = first->topViewController();
    auto* button = new Button(QStringLiteral("buy"), page);
    button->setGeometry(10, 100, 150, 40);
    auto* toggle = new Switch(page);
    toggle->move(10, 160);
    auto* table = new TableView(page);
    table->setGeometry(0, 220, 390, 200);
    table->registerCell<TableViewCell>(QStringLiteral("Cell"));
    Rows rows;
    table->setDataSource(&rows);
    table->setDelegate(&rows);
    // Qt keeps a child added to an already visible parent hidden until it is shown, and these
    // three are added after the window is up.
    for (QWidget* w : std::initializer_list<QWidget*>{button, toggle, table})
        w->show();
    table->reloadData();
    int taps = 0;
    int flips = 0;
    int barTaps = 0;
    int tabTaps = 0;
    button->onTap([&] { ++taps; });
    toggle->onValueChanged([&](bool) { ++flips; });
    page->navigationItem()->setRightBarButtonItem(
        new BarButtonItem(QStringLiteral("edit"), [&] { ++barTaps; }));
    QObject::connect(tabs->tabBar(), &TabBar::tapped, tabs, [&] { ++tabTaps; });
    QCoreApplication::processEvents();
    // The cell and the bar button are looked up after the pending events have run, and asserted
    // because the clicks go through these pointers.
    QWidget* cell = table->cellForRow(IndexPath{0, 1});
    QWidget* bar = first->navigationBar()->rightButton();
    ASSERT_TRUE(cell);
    ASSERT_TRUE(bar);

    Driver::doubleClick(button);
    Driver::doubleClick(toggle);
    Driver::doubleClick(cell);
    Driver::doubleClick(bar);
    TabBar* tabBar = tabs->tabBar();
    // A tab is a rectangle inside one widget, so the double click is spelled out at its centre: a
    // full click, the double-click event and a release to end it.
    QTest::mouseClick(tabBar, Qt::LeftButton, Qt::NoModifier, tabBar->tabRect(0).center());
    QTest::mouseDClick(tabBar, Qt::LeftButton, Qt::NoModifier, tabBar->tabRect(0).center());
    QTest::mouseRelease(tabBar, Qt::LeftButton, Qt::NoModifier, tabBar->tabRect(0).center());
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(flips, 1);
    // A second flip would put the switch back to off, so being on confirms the single flip.
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(rows.selections, 1);
    EXPECT_EQ(barTaps, 1);
    EXPECT_EQ(tabTaps, 1);

    // Two taps apart are two taps.
    Driver::tap(button);
    Driver::tap(cell);
    EXPECT_EQ(taps, 2);
    EXPECT_EQ(rows.selections, 2);
}

TEST_P(OncePerPressTest, AHeldEnterOrSpacePressesAButtonASwitchAndACellOnce) {
    QWidget panel;
    panel.setLayoutDirection(GetParam());
    panel.resize(390, 400);
    auto* button = new Button(QStringLiteral("pay"), &panel);
    button->setGeometry(10, 10, 150, 40);
    auto* toggle = new Switch(&panel);
    toggle->move(10, 60);
    auto* table = new TableView(&panel);
    table->setGeometry(0, 100, 390, 200);
    table->registerCell<TableViewCell>(QStringLiteral("Cell"));
    Rows rows;
    table->setDataSource(&rows);
    table->setDelegate(&rows);
    Driver::show(&panel);
    table->reloadData();
    QCoreApplication::processEvents();
    int taps = 0;
    int flips = 0;
    button->onTap([&] { ++taps; });
    toggle->onValueChanged([&](bool) { ++flips; });
    QWidget* cell = table->cellForRow(IndexPath{0, 0});
    ASSERT_TRUE(cell);

    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
        SCOPED_TRACE(key == Qt::Key_Space ? "space" : "enter");
        // The counts run on through both keys, so each round compares with its own start: taps
        // goes from 0 to 1 with Enter and from 1 to 2 with Space.
        const int before = taps;
        const int flipsBefore = flips;
        const int selectionsBefore = rows.selections;
        button->setFocus(Qt::TabFocusReason);
        holdKey(button, key);
        toggle->setFocus(Qt::TabFocusReason);
        holdKey(toggle, key);
        cell->setFocus(Qt::TabFocusReason);
        holdKey(cell, key);
        EXPECT_EQ(taps, before + 1);
        EXPECT_EQ(flips, flipsBefore + 1);
        EXPECT_EQ(rows.selections, selectionsBefore + 1);
    }
}

TEST_P(OncePerPressTest, AHeldControlIsInertUntilReleasedAndTheScreenItOpenedHasArrived) {
    showTabs();
    ViewController* page = first->topViewController();
    auto* button = new Button(QStringLiteral("charge"), page);
    button->setGeometry(10, 100, 150, 40);
    button->show();
    int taps = 0;
    button->onTap([&] { ++taps; });

    auto guard = ActionGuard::hold(button);
    // The focus is asked for after the hold has begun. Qt refuses it to a disabled widget, so
    // having it shows that the button is still enabled.
    button->setFocus(Qt::TabFocusReason);
    Driver::tap(button);
    Driver::doubleClick(button);
    QTest::keyClick(button, Qt::Key_Return);
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(taps, 0);
    EXPECT_TRUE(button->hasFocus()) << "held, not disabled: the focus stays";

    // The answer opens a screen: the button waits for it to have arrived.
    first->pushViewController(screen(QStringLiteral("next")), true);
    // The release comes while the push is still sliding, so it does not free the button at once:
    // the hold lasts until finish has run the transition to its end.
    guard.release();
    EXPECT_TRUE(ActionGuard::isHeld(button));
    finish();
    EXPECT_FALSE(ActionGuard::isHeld(button));
    first->popViewController(false);
    Driver::tap(button);
    EXPECT_EQ(taps, 1);

    // Two guards hold until both are gone; a guard whose copies all go unreleased lets go too.
    std::optional<ActionGuard> one = ActionGuard::hold(button);
    {
        const ActionGuard two = ActionGuard::hold(button);
        // One release leaves the second guard holding, so this tap is dropped and taps stays at 1.
        // The second guard ends with the block, unreleased, and the tap after it brings taps to 2.
        one->release();
        Driver::tap(button);
        EXPECT_EQ(taps, 1);
    }
    Driver::tap(button);
    EXPECT_EQ(taps, 2);
}

TEST_P(OncePerPressTest, EscapeAtATabsRootDoesNothingAndOnAPushedScreenGoesBackOne) {
    showTabs();
    ViewController* root = first->topViewController();
    auto* button = new Button(QStringLiteral("x"), root);
    button->show();
    button->setFocus(Qt::TabFocusReason);
    // The root has nothing to go back to, and Escape must not fall through to the tabs either,
    // though they are themselves presented over the splash screen. It is tried from a focused
    // control and from the window.
    escape(button);
    escape(&window);
    finish();
    EXPECT_EQ(splash->presentedViewController(), tabs);
    EXPECT_EQ(first->viewControllers().size(), 1);

    first->pushViewController(screen(QStringLiteral("a")), false);
    first->pushViewController(screen(QStringLiteral("b")), false);
    // The stack goes from three to two here, stays at two for the repeats, drops to one with the
    // next fresh press and stays at one for the last.
    escape(first->topViewController());
    finish();
    EXPECT_EQ(first->viewControllers().size(), 2);
    // A held Escape goes back one screen, not one per repeat.
    escape(&window, true);
    escape(&window, true);
    finish();
    EXPECT_EQ(first->viewControllers().size(), 2);
    escape(&window);
    finish();
    escape(&window);
    finish();
    EXPECT_EQ(first->viewControllers().size(), 1);
    EXPECT_EQ(splash->presentedViewController(), tabs);
}

TEST_P(OncePerPressTest, EscapeClosesTheSheetOnTopAndLeavesThePageUnderItWhereItWas) {
    showTabs();
    ViewController* page = screen(QStringLiteral("product"));
    first->pushViewController(page, false);
    auto* share = new Button(QStringLiteral("share"), page);
    share->setGeometry(10, 100, 150, 40);
    share->show();
    share->setFocus(Qt::TabFocusReason);
    ShareSheet* sheet = ShareSheet::present(
        page, QStringLiteral("https://shop.example/p/1"),
        {QStringLiteral("copy"), QStringLiteral("open"), QStringLiteral("close")});
    // Tells whether the sheet has been deleted, which is checked after the flush.
    QPointer<ShareSheet> shown(sheet);
    finish();
    EXPECT_TRUE(sheet->hasFocus()) << "the sheet takes the keyboard while it shows";

    // However the focus got back into the page below, Escape closes the sheet and no more.
    share->setFocus(Qt::TabFocusReason);
    escape(share);
    finish();
    // The key is still held when the sheet has gone; this repeat must not pop the page, so the
    // stack stays at two.
    escape(&window, true);
    finish();
    Driver::flush();
    EXPECT_FALSE(shown);
    EXPECT_EQ(tabs->presentedViewController(), nullptr);
    EXPECT_EQ(first->viewControllers().size(), 2);
    EXPECT_EQ(first->topViewController(), page);

    // Closed from the sheet itself, it hands the focus back to where it was.
    sheet = ShareSheet::present(page, QStringLiteral("x"), {});
    finish();
    ASSERT_TRUE(sheet->hasFocus());
    escape(sheet);
    finish();
    EXPECT_EQ(first->viewControllers().size(), 2);
    EXPECT_TRUE(share->hasFocus());
}

TEST_P(OncePerPressTest, EscapeClosesAnOpenDropDownAndNothingBelowIt) {
    showTabs();
    ViewController* page = screen(QStringLiteral("payment"));
    first->pushViewController(page, false);
    auto* anchor = new Button(QStringLiteral("day"), page);
    anchor->setGeometry(10, 100, 150, 40);
    anchor->show();
    auto* list = new DropDown(page);
    list->setAnchorView(anchor);
    list->setDataSource({QStringLiteral("sat"), QStringLiteral("sun")});
    int cancels = 0;
    int choices = 0;
    list->setCancelAction([&] { ++cancels; });
    list->setSelectionAction([&](int, const QString&) { ++choices; });
    anchor->setFocus(Qt::TabFocusReason);
    // The result tells whether the list opened; the test stops here if not, since the Escape below
    // is meant for an open list.
    ASSERT_TRUE(list->show());
    EXPECT_TRUE(list->listView()->hasFocus());

    escape(list->listView());
    finish();
    // Escape counts as a cancel and not as a choice: one action runs once, the other not at all,
    // and the page stays on the stack.
    EXPECT_FALSE(list->isShowing());
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(choices, 0);
    EXPECT_EQ(first->viewControllers().size(), 2);
    EXPECT_TRUE(anchor->hasFocus());
}

INSTANTIATE_TEST_SUITE_P(BothDirections, OncePerPressTest,
                         ::testing::Values(Qt::LeftToRight, Qt::RightToLeft),
                         [](const auto& param) {
                             // The returned word ends the name of each test instance and has to
                             // differ between the two directions.
                             return param.param == Qt::RightToLeft ? "Rtl" : "Ltr";
                         });
