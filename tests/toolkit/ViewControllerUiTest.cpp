/*
 * Puts screens into a window, a navigation stack and modal presentations and checks which
 * lifecycle calls they get, in what order, and when they are deleted. Recording screens append to
 * one shared log, which a test drives through Window and the controllers and then compares step by
 * step. Animated transitions finish when the virtual clock is advanced, so a test can look at the
 * state halfway through. Popped, dismissed or refused screens go away later, which is why
 * Driver::flush comes before the checks on a null QPointer.
 */
#include "Driver.h"
#include "platform/VirtualClock.h"
#include "toolkit/Button.h"
#include "toolkit/Label.h"
#include "toolkit/NavigationController.h"
#include "toolkit/Window.h"

#include <QLabel>
#include <QPointer>
#include <QShortcut>

#include <gtest/gtest.h>

using namespace korvana::toolkit;
using namespace korvana::platform;
using korvana::test::Driver;

namespace {

// A screen that writes down each lifecycle call as "name:event".
class Recorder : public ViewController {
public:
    // The log is borrowed, not copied, so it has to outlive the recorder. Recorders in one test
    // share a log, which is what makes the order between two screens visible.
    Recorder(QString name, QStringList* log)
        : m_name(std::move(name))
        , m_log(log) {}

protected:
    // These overrides do not call the base versions, and they drop the bool argument, so the log
    // cannot tell animated from unanimated calls.
    void viewDidLoad() override { m_log->append(m_name + ":load"); }
    void viewWillAppear(bool) override { m_log->append(m_name + ":willAppear"); }
    void viewDidAppear(bool) override { m_log->append(m_name + ":didAppear"); }
    void viewWillDisappear(bool) override { m_log->append(m_name + ":willDisappear"); }
    void viewDidDisappear(bool) override { m_log->append(m_name + ":didDisappear"); }

private:
    QString m_name;
    QStringList* m_log;
};

// Returns the events since the last call and empties the log, so each comparison covers one step.
// Called for its side effect alone, it drops the events of the setup.
QStringList take(QStringList& log) {
    QStringList out = log;
    log.clear();
    return out;
}

// Members are destroyed in reverse order: the window goes first, while the log and the clock that
// its screens may still use exist.
class ViewControllerTest : public ::testing::Test {
protected:
    ScopedVirtualClock clock;
    QStringList log;
    Window window;
};

} // namespace

TEST_F(ViewControllerTest, LoadsOnceBeforeTheFirstAppearanceOrWhenAsked) {
    auto* early = new Recorder("early", &log);
    early->loadViewIfNeeded();
    // The second call must add nothing: the log below expects a single load.
    early->loadViewIfNeeded();
    EXPECT_TRUE(early->isViewLoaded());
    EXPECT_EQ(take(log), QStringList{"early:load"});
    // This screen was not handed to a window or a container, so the test deletes it itself.
    delete early;

    auto* root = new Recorder("root", &log);
    window.setRootViewController(root);
    EXPECT_FALSE(root->isViewLoaded()) << "nothing is loaded before it is needed";
    Driver::show(&window);
    // Hiding and showing again repeats the appearance calls but not the load, so root:load comes
    // once in the seven entries.
    window.hide();
    window.show();
    EXPECT_EQ(take(log),
              (QStringList{"root:load", "root:willAppear", "root:didAppear", "root:willDisappear",
                           "root:didDisappear", "root:willAppear", "root:didAppear"}));
}

TEST_F(ViewControllerTest, PushAndPopDriveBothScreensAndFinishOnTheClock) {
    auto* a = new Recorder("a", &log);
    auto* nav = new NavigationController(a);
    window.setRootViewController(nav);
    Driver::show(&window);
    take(log);

    // Held by QPointer because the pop below ends in its deletion; the pointer then turns null
    // instead of dangling.
    QPointer<Recorder> b = new Recorder("b", &log);
    nav->pushViewController(b, true);
    // On a push the arriving screen is told before the leaving one. Loading happens here as well,
    // right before the first appearance.
    EXPECT_EQ(take(log), (QStringList{"b:load", "b:willAppear", "a:willDisappear"}))
        << "the did-calls wait for the slide";
    // Goes 20 past the length of the transition, so its last step has run by the next check.
    clock->advance(ViewController::transitionMs + 20);
    EXPECT_EQ(take(log), (QStringList{"b:didAppear", "a:didDisappear"}));
    EXPECT_TRUE(b->isVisible());
    EXPECT_FALSE(a->isVisible());
    EXPECT_EQ(b->geometry(), a->geometry());

    // The popped screen is returned while it is still alive, since it has yet to slide out. The
    // caller must not keep the pointer past the deletion.
    EXPECT_EQ(nav->popViewController(true), b.data());
    // On a pop the order turns round: the leaving screen comes first, both here and in the
    // did-calls.
    EXPECT_EQ(take(log), (QStringList{"b:willDisappear", "a:willAppear"}));
    clock->advance(ViewController::transitionMs + 20);
    EXPECT_EQ(take(log), (QStringList{"b:didDisappear", "a:didAppear"}));
    EXPECT_EQ(nav->viewControllers(), QList<ViewController*>{a});
    Driver::flush();
    EXPECT_TRUE(b.isNull()) << "a popped screen is deleted";
}

TEST_F(ViewControllerTest, FullScreenPresentationHidesThePresenterUntilDismissed) {
    auto* root = new Recorder("root", &log);
    window.setRootViewController(root);
    Driver::show(&window);
    take(log);

    QPointer<Recorder> modal = new Recorder("modal", &log);
    bool presented = false;
    // Without animation everything happens inside the call: the completion has run and both
    // did-calls are logged before present returns, with no clock advance.
    root->present(modal, false, [&] { presented = true; });
    EXPECT_TRUE(presented);
    EXPECT_EQ(take(log), (QStringList{"modal:load", "modal:willAppear", "root:willDisappear",
                                      "modal:didAppear", "root:didDisappear"}));
    EXPECT_EQ(modal->presentingViewController(), root);
    EXPECT_EQ(root->presentedViewController(), modal.data());
    EXPECT_EQ(window.topViewController(), modal.data());
    EXPECT_EQ(modal->geometry(), window.rect());
    EXPECT_FALSE(root->isVisible());

    bool dismissed = false;
    // With animation the will-calls come at once, while the completion and the did-calls wait for
    // the clock.
    modal->dismiss(true, [&] { dismissed = true; });
    EXPECT_EQ(take(log), (QStringList{"modal:willDisappear", "root:willAppear"}));
    EXPECT_FALSE(dismissed);
    clock->advance(ViewController::transitionMs + 20);
    EXPECT_TRUE(dismissed);
    EXPECT_EQ(take(log), (QStringList{"modal:didDisappear", "root:didAppear"}));
    EXPECT_TRUE(root->isVisible());
    // The link to the modal is already cleared here, before the flush that the deletion check
    // waits for.
    EXPECT_EQ(root->presentedViewController(), nullptr);
    Driver::flush();
    EXPECT_TRUE(modal.isNull());
}

TEST_F(ViewControllerTest, OverCurrentContextKeepsThePresenterOnScreen) {
    auto* root = new Recorder("root", &log);
    window.setRootViewController(root);
    Driver::show(&window);
    take(log);

    auto* sheet = new Recorder("sheet", &log);
    // In this style the presenter stays visible, so it gets no lifecycle calls, neither now nor at
    // the dismissal.
    root->present(sheet, false, ViewController::PresentationStyle::OverCurrentContext);
    EXPECT_EQ(take(log), (QStringList{"sheet:load", "sheet:willAppear", "sheet:didAppear"}));
    EXPECT_TRUE(root->isVisible());
    sheet->dismiss(false);
    EXPECT_EQ(take(log), (QStringList{"sheet:willDisappear", "sheet:didDisappear"}));
}

TEST_F(ViewControllerTest, PresentationGoesThroughTheOutermostContainer) {
    auto* a = new Recorder("a", &log);
    auto* nav = new NavigationController(a);
    window.setRootViewController(nav);
    Driver::show(&window);

    // A screen inside a stack presents over the whole stack, and a screen inside the presented
    // stack dismisses that stack.
    auto* inner = new Recorder("inner", &log);
    auto* modalNav = new NavigationController(inner);
    // The request comes from a, but a sits inside nav, so nav is recorded as the presenter and the
    // whole stack is covered.
    a->present(modalNav, false);
    EXPECT_EQ(nav->presentedViewController(), modalNav);
    EXPECT_EQ(inner->presentingViewController(), nav);
    EXPECT_EQ(inner->navigationController(), modalNav);
    EXPECT_FALSE(nav->isVisible());

    QPointer<Recorder> second = new Recorder("second", &log);
    // The request goes to nav again, which is already presenting. The refused screen is deleted
    // all the same, so a caller must not use its pointer after present.
    a->present(second, false);
    Driver::flush();
    EXPECT_TRUE(second.isNull()) << "a second presentation over the same screen is refused";
    EXPECT_EQ(nav->presentedViewController(), modalNav);

    take(log);
    // Dismissing from inside closes the whole modalNav. The navigation controllers do not record,
    // so the log shows the calls they pass on to inner and a.
    inner->dismiss(false);
    EXPECT_EQ(nav->presentedViewController(), nullptr);
    EXPECT_EQ(take(log), (QStringList{"inner:willDisappear", "a:willAppear", "inner:didDisappear",
                                      "a:didAppear"}));
}

TEST_F(ViewControllerTest, ReplacingTheRootRetiresTheOldOneWithWhatItPresents) {
    QPointer<Recorder> first = new Recorder("first", &log);
    window.setRootViewController(first);
    Driver::show(&window);
    QPointer<Recorder> modal = new Recorder("modal", &log);
    first->present(modal, false);
    take(log);

    auto* second = new Recorder("second", &log);
    window.setRootViewController(second);
    // The first screen gets no calls, because the full-screen modal had already hidden it. What
    // disappears is the modal, the screen that was really visible.
    EXPECT_EQ(take(log), (QStringList{"modal:willDisappear", "second:load", "second:willAppear",
                                      "modal:didDisappear", "second:didAppear"}));
    Driver::flush();
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(modal.isNull());
    EXPECT_EQ(window.rootViewController(), second);
}

TEST_F(ViewControllerTest, DismissedWhileTheWindowIsHiddenThePresenterIsThereWhenItShows) {
    auto* root = new Recorder("root", &log);
    window.setRootViewController(root);
    Driver::show(&window);
    root->present(new Recorder("modal", &log), false);
    window.hide();
    // Called on the presenter this time, which closes the screen it presents. The window is
    // hidden, so root can become visible only at the next show.
    root->dismiss(false);
    take(log);

    window.show();
    EXPECT_TRUE(root->isVisible());
    EXPECT_EQ(take(log), (QStringList{"root:willAppear", "root:didAppear"}));
}

TEST_F(ViewControllerTest, RootTransitionsLeaveNoPictureOfAnOldRootBehind) {
    window.setRootViewController(new ViewController);
    Driver::show(&window);
    // The screens in this part are given no labels, so a QLabel found under the window counts as a
    // dissolve picture.
    const auto pictures = [&] { return window.findChildren<QLabel*>().size(); };
    window.transitionToRootViewController(new ViewController, 300);
    // At 100 of 300 the first dissolve is still running when the second one starts.
    clock->advance(100);
    window.transitionToRootViewController(new ViewController, 300);
    EXPECT_EQ(pictures(), 2) << "the second dissolve starts from a fresh picture";
    // The second dissolve runs from 100 to 400 and the clock now reaches 500, so both are over and
    // their pictures must be gone.
    clock->advance(400);
    Driver::flush();
    EXPECT_EQ(pictures(), 0);

    // A screen presented over the root may become the root; it stays on screen throughout.
    auto* modal = new Recorder("modal", &log);
    window.rootViewController()->present(modal, false);
    take(log);
    window.setRootViewController(modal);
    Driver::flush();
    // The old root is retired, yet the modal was visible before and stays so, hence an empty log
    // rather than a disappear and appear pair.
    EXPECT_EQ(take(log), QStringList{});
    EXPECT_EQ(window.rootViewController(), modal);
    EXPECT_EQ(modal->presentingViewController(), nullptr);
    EXPECT_TRUE(modal->isVisible());
}

TEST_F(ViewControllerTest, WindowWithInteractionOffSwallowsTapsAndKeysButKeepsOverlays) {
    auto* root = new ViewController;
    auto* button = new Button("go", root);
    button->setGeometry(20, 20, 100, 40);
    int taps = 0;
    button->onTap([&] { ++taps; });
    int shortcuts = 0;
    // A local object with the window as its parent: it is destroyed at the end of the test body,
    // before the fixture's window, and leaves the window's child list by itself.
    QShortcut refresh(QKeySequence(Qt::Key_F5), &window);
    QObject::connect(&refresh, &QShortcut::activated, [&] { ++shortcuts; });
    window.setRootViewController(root);
    Driver::show(&window);

    window.setUserInteractionEnabled(false);
    // Added straight to the window after interaction went off, to show that the switch does not
    // hide such views.
    auto* overlay = new Label("wait");
    overlay->setGeometry(100, 300, 180, 100);
    window.addSubview(overlay);
    Driver::tap(button);
    Driver::key(button, Qt::Key_Space);
    Driver::key(root, Qt::Key_F5);
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(shortcuts, 0) << "a key swallowed by the window fires no shortcut either";
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_TRUE(button->isEnabled()) << "nothing is greyed out";

    window.setUserInteractionEnabled(true);
    Driver::tap(button);
    Driver::key(root, Qt::Key_F5);
    // Exactly one of each: input works again, and what was swallowed earlier is not delivered
    // late.
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(shortcuts, 1);
}

TEST_F(ViewControllerTest, ACompletionAfterTheScreenWasClosedTouchesNothing) {
    auto* nav = new NavigationController(new ViewController);
    window.setRootViewController(nav);
    Driver::show(&window);
    auto* screen = new ViewController;
    auto* label = new Label(screen);
    nav->pushViewController(screen, false);

    // The way screens wait for an answer: the completion holds the screen weakly.
    int applied = 0;
    QPointer<ViewController> weak(screen);
    QPointer<Label> weakLabel(label);
    // Captures weak pointers by value, so the pending callback does not keep the screen alive.
    // Checking the screen is enough, because the label is its child and is deleted with it.
    Clock::shared().schedule(500, nullptr, [weak, weakLabel, &applied] {
        if (!weak)
            return;
        weakLabel->setText("loaded");
        ++applied;
    });
    nav->popViewController(false);
    Driver::flush();
    // Stops the test if the screen still exists, since the callback would then find it and the
    // last check would mean nothing.
    ASSERT_TRUE(weak.isNull());
    clock->advance(500);
    EXPECT_EQ(applied, 0);
}
