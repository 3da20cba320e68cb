/*
 * Checks the wait box that covers the key window: where it sits, that taps do not get through
 * while it is up, and that hide gives the window back. The fixture builds a window with a spinner
 * and a tap-counting button of its own, then resets the shared overlay so that it takes up this
 * window. The tests find the box by its tag, so a null result means that it is not in the window.
 * The last test has no fixture, because it needs a state without a key window.
 */
#include "Driver.h"
#include "platform/VirtualClock.h"
#include "toolkit/BlurView.h"
#include "toolkit/Button.h"
#include "toolkit/SpinnerView.h"
#include "toolkit/View.h"
#include "toolkit/ViewController.h"
#include "toolkit/Window.h"
#include "ui/GlobalLoading.h"
#include "ui/Overlays.h"

#include <QLabel>

#include <gtest/gtest.h>
#include <memory>

using namespace korvana;
using korvana::test::Driver;

namespace {

// A window whose screen shows its own spinner and a button, the overlay made for that window.
class GlobalLoadingTest : public ::testing::Test {
protected:
    // The reset must come after makeKey: the overlay looks for the key window once and would
    // otherwise stay with what an earlier test left.
    void SetUp() override {
        window = std::make_unique<toolkit::Window>();
        window->resize(390, 844);
        window->makeKey();
        screen = new QWidget(window.get());
        screen->setGeometry(window->rect());
        ownSpinner = showSpinner(screen, Qt::gray, 0, 0, 20, 2);
        button = new toolkit::Button(QStringLiteral("buy"), screen);
        button->setGeometry(20, 700, 100, 40);
        QObject::connect(button, &QAbstractButton::clicked, [this] { ++taps; });
        Driver::show(window.get());
        GlobalLoading::resetForTesting();
    }
    // The overlay is reset while the window that holds its box still exists.
    void TearDown() override {
        GlobalLoading::resetForTesting();
        window.reset();
        Driver::flush();
    }

    GlobalLoading& loading() { return GlobalLoading::shared(); }
    QWidget* box() { return toolkit::viewWithTag(window.get(), GlobalLoading::waitBoxTag); }
    // Counts the spinners below the box's blur view that are not marked as removed. A removed
    // spinner can still be a child until it is deleted, so counting children alone could give too
    // many. A spinner without the property reads as false and is counted.
    int boxSpinners() {
        int n = 0;
        for (auto* s : loading().blurBg->findChildren<toolkit::SpinnerView*>())
            n += !s->property("korvanaRemoved").toBool();
        return n;
    }

    platform::ScopedVirtualClock clock;
    std::unique_ptr<toolkit::Window> window;
    QWidget* screen = nullptr;
    // Becomes null by itself when the spinner is deleted, so a test can ask whether it survived
    // without touching freed memory.
    QPointer<toolkit::SpinnerView> ownSpinner;
    toolkit::Button* button = nullptr;
    int taps = 0;
};

TEST_F(GlobalLoadingTest, ShowPlacesBoxLabelAndSpinnerAndBlocksTheWindow) {
    loading().show(QStringLiteral("لطفا منتظر بمانید"));
    ASSERT_NE(box(), nullptr);
    EXPECT_FALSE(window->isUserInteractionEnabled());
    // The box of 180 by 100 is centred: (390 - 180) / 2 = 105 and (844 - 100) / 2 = 372.
    EXPECT_EQ(box()->geometry(), QRect(105, 372, 180, 100));
    EXPECT_EQ(loading().statusLabel->text(), QStringLiteral("لطفا منتظر بمانید"));
    EXPECT_EQ(loading().statusLabel->geometry(), QRect(0, 8, 180, 40));
    auto* spinner = qobject_cast<toolkit::SpinnerView*>(
        toolkit::viewWithTag(loading().blurBg->contentView(), loadingViewTag));
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->color(), QColor(Qt::white));
    EXPECT_EQ(spinner->size(), QSize(40, 40));
    // Converted to QRectF because QRect::center() works on whole pixels: a 40 wide spinner at 70
    // has its centre at 90 here but at 89 there.
    EXPECT_EQ(QRectF(spinner->geometry()).center(), QPointF(90, 75));
    // The box stays in the middle when the window changes size.
    window->resize(300, 600);
    // Again the middle: (300 - 180) / 2 = 60 and (600 - 100) / 2 = 250.
    EXPECT_EQ(box()->geometry(), QRect(60, 250, 180, 100));
    window->resize(390, 844);

    // The button lies outside the box and the second point inside it, so the whole window is shown
    // to be blocked, not just the part under the box.
    Driver::tap(button);
    Driver::tap(window.get(), QPoint(195, 422));
    EXPECT_EQ(taps, 0);
    Driver::saveScreenshot(window.get(), "wait-overlay");

    loading().hide();
    // Lets pending deletions run, so the check on ownSpinner below would notice if hide had
    // removed it.
    Driver::flush();
    EXPECT_TRUE(window->isUserInteractionEnabled());
    EXPECT_EQ(box(), nullptr);
    // The screen's own spinner carries the same tag and stays.
    EXPECT_FALSE(ownSpinner.isNull());
    EXPECT_EQ(toolkit::viewWithTag(screen, loadingViewTag), ownSpinner.data());
    // The same tap now counts, which shows that the earlier zero came from the overlay and not
    // from a tap that missed.
    Driver::tap(button);
    EXPECT_EQ(taps, 1);
}

// Shows are not counted: after three of them a single hide is enough, and the last text wins.
TEST_F(GlobalLoadingTest, RepeatedShowsLeaveOneSpinnerAndOneHideEndsIt) {
    loading().show(QStringLiteral("a"));
    loading().show(QStringLiteral("b"));
    loading().show(QStringLiteral("c"));
    EXPECT_EQ(boxSpinners(), 1);
    EXPECT_EQ(loading().statusLabel->text(), QStringLiteral("c"));
    loading().hide();
    EXPECT_TRUE(window->isUserInteractionEnabled());
    EXPECT_EQ(box(), nullptr);
    EXPECT_EQ(boxSpinners(), 0);
    // The box comes back for the next show, with one spinner again.
    loading().show(QStringLiteral("d"));
    EXPECT_NE(box(), nullptr);
    EXPECT_EQ(boxSpinners(), 1);
    loading().hide();
}

TEST_F(GlobalLoadingTest, HideWithoutShowOnlyTurnsInteractionOn) {
    // Turned off by hand, so the change seen below can only come from hide.
    window->setUserInteractionEnabled(false);
    loading().hide();
    EXPECT_TRUE(window->isUserInteractionEnabled());
    EXPECT_FALSE(ownSpinner.isNull());
    EXPECT_EQ(box(), nullptr);
}

TEST_F(GlobalLoadingTest, LongTextStaysOnOneCutLine) {
    const QString text = QStringLiteral(
        "یک متن بسیار طولانی که در جعبه جا نمی‌شود");
    loading().show(QStringLiteral("a"));
    // A one-letter text gives the height of a single line to measure the long text against.
    const int oneLine = loading().statusLabel->sizeHint().height();
    loading().show(text.repeated(2));
    QLabel* label = loading().statusLabel;
    // The text needs far more than the box is wide, yet it asks for one line's height, keeps the
    // whole text (the label cuts it only when drawing) and the box keeps its size.
    EXPECT_GT(label->fontMetrics().horizontalAdvance(label->text()), 2 * label->width());
    EXPECT_EQ(label->sizeHint().height(), oneLine);
    EXPECT_EQ(label->text(), text.repeated(2));
    EXPECT_EQ(box()->geometry(), QRect(105, 372, 180, 100));
    loading().hide();
}

TEST(GlobalLoadingNoWindowTest, WithoutAKeyWindowNothingHappens) {
    GlobalLoading::resetForTesting();
    // A key window left over from another test would make the rest meaningless, so the test stops
    // here.
    ASSERT_EQ(toolkit::Window::key(), nullptr);
    GlobalLoading::shared().show(QStringLiteral("x"));
    GlobalLoading::shared().hide();
    EXPECT_FALSE(GlobalLoading::shared().isShown());
    // A window made later is not taken up: the overlay looked once.
    toolkit::Window later;
    later.makeKey();
    GlobalLoading::shared().show(QStringLiteral("x"));
    EXPECT_TRUE(later.isUserInteractionEnabled());
    // Makes the overlay forget that it found no window, so the next user looks again.
    GlobalLoading::resetForTesting();
}

} // namespace
