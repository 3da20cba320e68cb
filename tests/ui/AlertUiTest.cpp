#include "Driver.h"
#include "platform/VirtualClock.h"
#include "toolkit/BlurView.h"
#include "toolkit/Button.h"
#include "toolkit/NavigationController.h"
#include "toolkit/ViewController.h"
#include "toolkit/Window.h"
#include "ui/AlertController.h"
#include "ui/Fonts.h"
#include "ui/TextHeight.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QLabel>
#include <QTest>

#include <cmath>
#include <gtest/gtest.h>
#include <memory>

using namespace korvana;
using korvana::test::Driver;

namespace {

// A phone window in one layout direction with a button on it, the shared alert made for it.
class AlertTest : public ::testing::TestWithParam<Qt::LayoutDirection> {
protected:
    void SetUp() override {
        QGuiApplication::setLayoutDirection(GetParam());
        window = std::make_unique<toolkit::Window>();
        window->resize(390, 844);
        window->makeKey();
        under = new toolkit::Button(QStringLiteral("under"), window.get());
        under->setGeometry(150, 400, 90, 40);
        QObject::connect(under, &QAbstractButton::clicked, [this] { ++underTaps; });
        Driver::show(window.get());
        AlertController::resetForTesting();
    }
    void TearDown() override {
        AlertController::resetForTesting();
        window.reset();
        Driver::flush();
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    }

    AlertController& alert() { return AlertController::shared(); }
    qreal veilOpacity() {
        auto* e = qobject_cast<QGraphicsOpacityEffect*>(alert().bgView->graphicsEffect());
        return e ? e->opacity() : 1.0;
    }
    void finishFade() { clock->advance(AlertController::fadeMs + 20); }

    platform::ScopedVirtualClock clock;
    std::unique_ptr<toolkit::Window> window;
    toolkit::Button* under = nullptr;
    int underTaps = 0;
};

INSTANTIATE_TEST_SUITE_P(BothDirections, AlertTest,
                         ::testing::Values(Qt::RightToLeft, Qt::LeftToRight),
                         [](const auto& param) {
                             return param.param == Qt::RightToLeft ? std::string("Rtl")
                                                                   : std::string("Ltr");
                         });

// The box is 0.9 W wide and its text height plus 68 high; the buttons sit at the physical left.
TEST_P(AlertTest, LayoutOnPhysicalSides) {
    for (const QString& message :
         {QStringLiteral("آیا از حذف این محصول از سبد خرید اطمینان دارید؟"),
          QStringLiteral(
              "یک پیام بلند که در چند خط می‌آید و جعبه را "
              "بلندتر می‌کند ")
              .repeated(5)}) {
        alert().show(message, QStringLiteral("بازگشت"), {}, QStringLiteral("حذف"), {});
        const int h = int(std::ceil(textHeight(message, Fonts::bold(15), 0.9 * 390 - 30) + 68));
        const QRect box = alert().inputBg->geometry();
        EXPECT_EQ(alert().bgView->geometry(), window->rect());
        EXPECT_EQ(box.size(), QSize(351, h));
        EXPECT_NEAR(QRectF(box).center().x(), 195, 1);
        EXPECT_NEAR(QRectF(box).center().y(), 422, 1);
        EXPECT_EQ(alert().leftButton->geometry(), QRect(15, h - 45, 75, 30));
        EXPECT_EQ(alert().rightButton->geometry(), QRect(95, h - 45, 90, 30));
        EXPECT_EQ(alert().label->geometry(), QRect(15, 15, 321, h - 68));
        EXPECT_EQ(alert().label->text(), message);
        EXPECT_FALSE(alert().rightButton->isHidden());
    }
    // Without a right title only the right button goes; the left one keeps its place.
    alert().show(QStringLiteral("خطا"), QStringLiteral("تایید"));
    EXPECT_TRUE(alert().rightButton->isHidden());
    const int h = alert().inputBg->height();
    EXPECT_EQ(alert().leftButton->geometry(), QRect(15, h - 45, 75, 30));
    EXPECT_EQ(alert().leftButton->title(), QStringLiteral("تایید"));
    Driver::saveScreenshot(window.get(),
                           GetParam() == Qt::RightToLeft ? "alert-layout-rtl" : "alert-layout-ltr");
}

TEST_P(AlertTest, FadesInThenTheTappedActionRunsOnceAfterTheFadeOut) {
    int left = 0, right = 0;
    bool goneWhenRun = false;
    alert().show(
        QStringLiteral("m"), QStringLiteral("L"), [&] { ++left; }, QStringLiteral("R"),
        [&] {
            ++right;
            goneWhenRun = !alert().isShown();
        });
    EXPECT_NEAR(veilOpacity(), 0, 0.01);
    clock->advance(100);
    EXPECT_NEAR(veilOpacity(), 0.5, 0.1);
    finishFade();
    EXPECT_NEAR(veilOpacity(), 1, 0.01);

    Driver::tap(alert().rightButton);
    Driver::tap(alert().rightButton); // a second tap during the fade-out
    Driver::tap(alert().leftButton);
    EXPECT_EQ(right, 0);
    EXPECT_TRUE(alert().isShown());
    finishFade();
    EXPECT_EQ(right, 1);
    EXPECT_EQ(left, 0);
    EXPECT_TRUE(goneWhenRun);
    EXPECT_FALSE(alert().isShown());
    // The actions stay stored until the next show replaces them.
    EXPECT_TRUE(bool(alert().rightButtonAction));
}

// While the alert is up nothing below it reacts; once it is gone the screen works again.
TEST_P(AlertTest, VeilSwallowsTapsAndAButtonWithoutActionOnlyDismisses) {
    alert().show(QStringLiteral("m"), QStringLiteral("ok"));
    finishFade();
    Driver::tap(window.get(), QPoint(195, 100));
    Driver::tap(window.get(), under->geometry().center());
    EXPECT_EQ(underTaps, 0);
    Driver::tap(alert().leftButton);
    finishFade();
    EXPECT_FALSE(alert().isShown());
    Driver::tap(under);
    EXPECT_EQ(underTaps, 1);
}

// A new show replaces everything in place; the earlier actions never run.
TEST_P(AlertTest, ShowWhileShownReplacesInPlace) {
    int first = 0, second = 0;
    alert().show(
        QStringLiteral("one"), QStringLiteral("a"), [&] { ++first; }, QStringLiteral("b"),
        [&] { ++first; });
    finishFade();
    const QString longer = QStringLiteral("دو خط ").repeated(40);
    alert().show(longer, QStringLiteral("c"), [&] { ++second; });
    EXPECT_EQ(alert().label->text(), longer);
    EXPECT_TRUE(alert().rightButton->isHidden());
    EXPECT_EQ(alert().inputBg->height(),
              int(std::ceil(textHeight(longer, Fonts::bold(15), 0.9 * 390 - 30) + 68)));
    EXPECT_EQ(alert().bgView->parentWidget(), window.get());
    EXPECT_EQ(window->findChildren<toolkit::BlurView*>().size(), 1);
    finishFade();
    Driver::tap(alert().leftButton);
    finishFade();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

// A show during the fade-out keeps the new alert up: the tapped action runs once, the new
// alert's actions wait for their own tap.
TEST_P(AlertTest, ShowDuringFadeOutRunsOnlyTheTappedAction) {
    int tapped = 0, next = 0;
    alert().show(QStringLiteral("one"), QStringLiteral("a"), [&] { ++tapped; });
    finishFade();
    Driver::tap(alert().leftButton);
    clock->advance(100);
    alert().show(QStringLiteral("two"), QStringLiteral("b"), [&] { ++next; });
    EXPECT_EQ(tapped, 1);
    finishFade();
    EXPECT_TRUE(alert().isShown());
    EXPECT_EQ(next, 0);
    EXPECT_TRUE(alert().leftButton->isEnabled());
    Driver::tap(alert().leftButton);
    finishFade();
    EXPECT_EQ(tapped, 1);
    EXPECT_EQ(next, 1);
    EXPECT_FALSE(alert().isShown());
}

} // namespace

// Escape is the left button: it closes the alert, runs the left action once, and reaches nothing
// under it; an Enter meanwhile goes to the alert, not to the focused button below.
TEST_P(AlertTest, EscapeTapsTheLeftButtonAndTheFocusComesBack) {
    auto* page = new toolkit::ViewController();
    auto* nav = new toolkit::NavigationController(new toolkit::ViewController());
    nav->pushViewController(page, false);
    window->setRootViewController(nav);
    auto* pushedUnder = new toolkit::Button(QStringLiteral("pay"), page);
    pushedUnder->setGeometry(10, 10, 90, 40);
    int pays = 0;
    QObject::connect(pushedUnder, &QAbstractButton::clicked, [&] { ++pays; });
    pushedUnder->show();
    pushedUnder->setFocus(Qt::TabFocusReason);
    int lefts = 0;
    int rights = 0;
    alert().show(
        QStringLiteral("m"), QStringLiteral("back"), [&] { ++lefts; }, QStringLiteral("delete"),
        [&] { ++rights; });
    finishFade();
    QWidget* focused = QApplication::focusWidget();
    ASSERT_TRUE(focused);
    EXPECT_TRUE(alert().bgView->isAncestorOf(focused) || focused == alert().bgView);
    QTest::keyClick(focused, Qt::Key_Return);
    EXPECT_EQ(pays, 0);
    QTest::keyClick(focused, Qt::Key_Escape);
    QTest::keyClick(window.get(), Qt::Key_Escape);
    finishFade();
    EXPECT_FALSE(alert().isShown());
    EXPECT_EQ(lefts, 1);
    EXPECT_EQ(rights, 0);
    EXPECT_EQ(nav->topViewController(), page);
    EXPECT_TRUE(pushedUnder->hasFocus());
}
