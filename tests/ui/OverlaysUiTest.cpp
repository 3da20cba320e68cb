/*
 * Exercises the overlays laid over a view, the text measure and the card shadow by building real
 * widgets and reading back their geometry, tags and rendered pixels. The overlay tests share a
 * fixture that gives each a fresh 390 by 600 screen in one layout direction, so an overlay without
 * offsets is expected around (195, 300). Overlays are often looked up again by tag rather than by
 * the returned pointer, because look-up and removal by tag are under test too. The spinner's
 * turning is checked by advancing a virtual clock instead of waiting.
 */
#include "Driver.h"
#include "platform/VirtualClock.h"
#include "toolkit/SpinnerView.h"
#include "toolkit/View.h"
#include "ui/DropShadow.h"
#include "ui/Fonts.h"
#include "ui/Overlays.h"
#include "ui/TextHeight.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QtMath>

#include <cmath>
#include <gtest/gtest.h>
#include <memory>

using namespace korvana;
using korvana::test::Driver;

namespace {

// A screen-sized view in one layout direction, on virtual time.
class OverlaysTest : public ::testing::TestWithParam<Qt::LayoutDirection> {
protected:
    void SetUp() override {
        screen = std::make_unique<QWidget>();
        screen->setLayoutDirection(GetParam());
        screen->resize(390, 600);
        Driver::show(screen.get());
    }
    void TearDown() override {
        // Overlays a test leaves behind are child widgets of the screen, so destroying it destroys
        // them as well.
        screen.reset();
        Driver::flush();
    }

    // Declared before the screen, so virtual time is in place before any widget exists and is
    // destroyed after the last one.
    platform::ScopedVirtualClock clock;
    std::unique_ptr<QWidget> screen;
};

// Runs each TEST_P of the fixture twice. The expected numbers are the same in both runs, so an
// offset mirrored in right-to-left layout would fail there.
INSTANTIATE_TEST_SUITE_P(BothDirections, OverlaysTest,
                         ::testing::Values(Qt::RightToLeft, Qt::LeftToRight),
                         [](const auto& param) {
                             return param.param == Qt::RightToLeft ? std::string("Rtl")
                                                                   : std::string("Ltr");
                         });

// Goes through QRectF because QRect::center() works on whole pixels: a 40-wide widget at x 175
// gives 195 here but 194 there. The result is in the parent's coordinates.
QPointF centre(const QWidget* w) {
    return QRectF(w->geometry()).center();
}

TEST_P(OverlaysTest, SpinnerIsCentredByPhysicalOffsetsAndFollowsTheView) {
    struct Case {
        qreal dx, dy, radius, line;
    };
    // With offsets (30, -40) the centre is expected at (225, 260), then at (180, 210) once the
    // screen is 300 by 500.
    for (const Case c : {Case{0, 0, 20, 2}, Case{30, -40, 15, 2}, Case{-12, 25, 20, 4}}) {
        auto* s = showSpinner(screen.get(), Qt::gray, c.dx, c.dy, c.radius, c.line);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(toolkit::tag(s), loadingViewTag);
        EXPECT_EQ(s->size(), QSize(int(2 * c.radius), int(2 * c.radius)));
        EXPECT_NEAR(centre(s).x(), 195 + c.dx, 1);
        EXPECT_NEAR(centre(s).y(), 300 + c.dy, 1);
        // The checks follow the resize directly, with no flush between, so the spinner has to be
        // moved while the resize is handled.
        screen->resize(300, 500);
        EXPECT_NEAR(centre(s).x(), 150 + c.dx, 1);
        EXPECT_NEAR(centre(s).y(), 250 + c.dy, 1);
        screen->resize(390, 600);
        delete s;
    }
}

TEST_P(OverlaysTest, TwoSpinnersStayTwoAndEachRemovalTakesOne) {
    showSpinner(screen.get(), Qt::gray, 0, 0, 20, 2);
    showSpinner(screen.get(), Qt::gray, 0, 0, 20, 2);
    EXPECT_EQ(screen->findChildren<toolkit::SpinnerView*>().size(), 2);
    EXPECT_TRUE(toolkit::removeViewWithTag(screen.get(), loadingViewTag));
    EXPECT_NE(toolkit::viewWithTag(screen.get(), loadingViewTag), nullptr);
    EXPECT_TRUE(toolkit::removeViewWithTag(screen.get(), loadingViewTag));
    EXPECT_EQ(toolkit::viewWithTag(screen.get(), loadingViewTag), nullptr);
    EXPECT_FALSE(toolkit::removeViewWithTag(screen.get(), loadingViewTag));
}

// The ring leaves a 36-degree gap just above three o'clock and turns it clockwise once a second.
TEST_P(OverlaysTest, SpinnerDrawsAGapAndTurnsClockwiseOncePerSecond) {
    auto* s = showSpinner(screen.get(), Qt::black, 0, 0, 20, 4);
    // The sampling circle runs along the middle of the stroke: outer radius 20 less half the line
    // width of 4.
    const qreal r = 20 - 2;
    auto alphaAt = [&](double clockwiseDegrees) {
        QImage img(s->size(), QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        // Leaving out DrawWindowBackground keeps the widget's background from being painted, which
        // could otherwise fill the gap and hide its zero alpha.
        s->render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
        // Image y grows downwards, so a growing angle moves clockwise on screen: 90 samples (20,
        // 38) at the bottom, and -18 samples (37, 14), just above three o'clock.
        const double a = qDegreesToRadians(clockwiseDegrees);
        return qAlpha(img.pixel(int(20 + r * std::cos(a)), int(20 + r * std::sin(a))));
    };
    // At rest the gap is centred 18 degrees before three o'clock.
    EXPECT_EQ(alphaAt(-18), 0);
    EXPECT_GT(alphaAt(90), 200);
    EXPECT_GT(alphaAt(180), 200);
    clock->advance(250);
    EXPECT_NEAR(s->angle(), 90, 2);
    // A quarter turn carries the middle of the gap from -18 to 72 degrees, and the ring now covers
    // the place it left.
    EXPECT_EQ(alphaAt(72), 0);
    EXPECT_GT(alphaAt(-18), 200);
    clock->advance(750);
    // The full second is up, and the angle must have wrapped: a reading of 360 would fail this
    // check.
    EXPECT_NEAR(s->angle(), 0, 2);
    EXPECT_EQ(alphaAt(-18), 0);
}

TEST_P(OverlaysTest, ErrorBoxGeometry) {
    struct Case {
        const char* title;
        qreal dx, dy;
    };
    for (const Case c : {Case{"تلاش مجدد", 0, 0}, Case{"R", 20, 215},
                         Case{"a much longer button title", -10, -30}}) {
        SCOPED_TRACE(c.title);
        QWidget* box = showErrorView(screen.get(), QStringLiteral("خطا"),
                                     QString::fromUtf8(c.title), c.dx, c.dy, {});
        EXPECT_EQ(toolkit::tag(box), messageViewTag);
        // The width is 80% of the screen's: 312 of 390, and 400 of 500 after the resize below. The
        // height stays fixed.
        EXPECT_EQ(box->size(), QSize(312, 100));
        EXPECT_NEAR(centre(box).x(), 195 + c.dx, 1);
        EXPECT_NEAR(centre(box).y(), 300 + c.dy, 1);

        auto* button = box->findChild<QAbstractButton*>();
        ASSERT_NE(button, nullptr);
        const qreal titleWidth =
            QFontMetricsF(Fonts::bold(14)).horizontalAdvance(QString::fromUtf8(c.title));
        EXPECT_NEAR(button->width(), titleWidth + 15, 1);
        EXPECT_EQ(button->height(), 30);
        // QRect::bottom() is top + height - 1, hence the + 1. The button spans y 60 to 90,
        // starting where the 60-high label ends and leaving 10 below it.
        EXPECT_EQ(button->geometry().bottom() + 1, 100 - 10);
        EXPECT_NEAR(QRectF(button->geometry()).center().x(), 156, 1);
        auto* label = box->findChild<QLabel*>();
        EXPECT_EQ(label->geometry(), QRect(0, 0, 312, 60));

        screen->resize(500, 600);
        EXPECT_EQ(box->width(), 400);
        screen->resize(390, 600);
        removeFromSuperview(box);
    }
}

// The box goes first, then the action runs, once; the action may show a new box.
TEST_P(OverlaysTest, ErrorButtonRemovesTheBoxThenRunsTheAction) {
    int runs = 0;
    bool boxGoneWhenRun = false;
    QWidget* box =
        showErrorView(screen.get(), QStringLiteral("x"), QStringLiteral("retry"), 0, 0, [&] {
            ++runs;
            // Must be read before the next call, since the new box carries the same tag and would
            // be found in place of the old one.
            boxGoneWhenRun = !toolkit::viewWithTag(screen.get(), messageViewTag);
            showErrorView(screen.get(), QStringLiteral("again"), QStringLiteral("retry"), 0, 0, {});
        });
    Driver::tap(box->findChild<QAbstractButton*>());
    Driver::flush();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(boxGoneWhenRun);
    // The tap removes the first box, so its pointer is not used again; the tag leads to the one
    // the action put up.
    QWidget* next = toolkit::viewWithTag(screen.get(), messageViewTag);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->findChild<QLabel*>()->text(), QStringLiteral("again"));
}

TEST_P(OverlaysTest, MessageLabelAndErrorBoxShareTheTag) {
    showErrorView(screen.get(), QStringLiteral("e"), QStringLiteral("t"), 0, 0, {});
    QLabel* message = showMessageView(screen.get(), QStringLiteral("لیست خالی است"), 0, 30);
    EXPECT_EQ(message->width(), 312);
    // The height is whatever the wrapped text needs at that width, so a longer message makes a
    // taller label.
    EXPECT_EQ(message->height(), message->heightForWidth(312));
    EXPECT_NEAR(centre(message).y(), 330, 1);
    EXPECT_EQ(message->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_TRUE(message->wordWrap());

    // Two removals succeed because the box and the label are separate views under one tag, and
    // each call takes a single view.
    EXPECT_TRUE(toolkit::removeViewWithTag(screen.get(), messageViewTag));
    EXPECT_TRUE(toolkit::removeViewWithTag(screen.get(), messageViewTag));
    EXPECT_FALSE(toolkit::removeViewWithTag(screen.get(), messageViewTag));
}

// A look-up by tag goes depth first through the older children before the newer ones.
TEST_P(OverlaysTest, TagsAreFoundAndRemovedDepthFirst) {
    // The tree is screen > (content > (nested, waitBox > deepError), own, message). Content is the
    // oldest child, so all that lies inside it comes before own and message, however deep.
    auto* content = new QWidget(screen.get());
    auto* nested = showSpinner(content, Qt::gray, 0, 0, 20, 2);
    auto* own = showSpinner(screen.get(), Qt::gray, 0, 0, 20, 2);
    auto* waitBox = new QWidget(content);
    toolkit::setTag(waitBox, 1991);
    auto* deepError = showErrorView(waitBox, QStringLiteral("e"), QStringLiteral("t"), 0, 0, {});
    auto* message = showMessageView(screen.get(), QStringLiteral("m"), 0, 0);

    EXPECT_EQ(toolkit::viewWithTag(screen.get(), loadingViewTag), nested);
    EXPECT_EQ(toolkit::viewWithTag(screen.get(), 1991), waitBox);
    EXPECT_EQ(toolkit::viewWithTag(screen.get(), messageViewTag), deepError);
    EXPECT_TRUE(toolkit::removeViewWithTag(screen.get(), loadingViewTag));
    EXPECT_EQ(toolkit::viewWithTag(screen.get(), loadingViewTag), own);
    EXPECT_TRUE(toolkit::removeViewWithTag(screen.get(), messageViewTag));
    EXPECT_EQ(toolkit::viewWithTag(screen.get(), messageViewTag), message);
    // Looking inside the wait box alone never reaches the screen's own spinner.
    EXPECT_EQ(toolkit::viewWithTag(waitBox, loadingViewTag), nullptr);
}

TEST(TextHeightTest, GrowsByLinesPlusFivePoints) {
    const QFont font = Fonts::bold(15);
    const QFontMetricsF fm(font);
    const qreal one = textHeight(QStringLiteral("سلام"), font, 300);
    // One line costs the font's line height plus a fixed 5; the tolerance of 2 leaves room for
    // rounding.
    EXPECT_NEAR(one, fm.height() + 5, 2);
    const QString longText = QStringLiteral("این یک متن بسیار طولانی است که در چند خط "
                                            "می‌آید ")
                                 .repeated(4);
    const qreal narrow = textHeight(longText, font, 120);
    const qreal wide = textHeight(longText, font, 320);
    EXPECT_GT(narrow, wide);
    EXPECT_GE(narrow, 3 * fm.height());
}

TEST(DropShadowTest, ShadowLiesUnderTheCardFollowsItAndIsShared) {
    platform::ScopedVirtualClock clock;
    QWidget parent;
    parent.resize(300, 300);
    parent.setAutoFillBackground(true);
    QPalette pal = parent.palette();
    // On a white ground the red channel reads 255, so a lower value can only come from the shadow.
    pal.setColor(QPalette::Window, Qt::white);
    parent.setPalette(pal);
    auto* a = new QWidget(&parent);
    auto* b = new QWidget(&parent);
    a->setGeometry(20, 20, 100, 60);
    b->setGeometry(150, 20, 100, 60);
    QPainterPath path;
    path.addRect(0, 0, 100, 60);
    dropShadow(a, path, Qt::black, 4, QSizeF(0, 4), 0.5f);
    dropShadow(b, path, Qt::black, 4, QSizeF(0, 4), 0.5f);
    dropShadow(b, path, Qt::black, 4, QSizeF(0, 4), 0.5f); // replaces, does not add
    Driver::show(&parent);
    Driver::flush();

    const QImage img = parent.grab().toImage();
    // Just below each card's bottom edge the shadow darkens the white; far away it does not.
    EXPECT_LT(qRed(img.pixel(70, 82)), 250);
    // Both cards end at y 80, so row 82 lies two pixels below them, at the middle of each card's
    // width.
    EXPECT_LT(qRed(img.pixel(200, 82)), 250);
    EXPECT_EQ(qRed(img.pixel(70, 200)), 255);

    a->move(20, 150);
    const QImage moved = parent.grab().toImage();
    // The moved card ends at y 210, so its shadow is looked for at 212, while the old place must
    // be white again.
    EXPECT_LT(qRed(moved.pixel(70, 212)), 250);
    EXPECT_EQ(qRed(moved.pixel(70, 82)), 255);
    a->hide();
    EXPECT_EQ(qRed(parent.grab().toImage().pixel(70, 212)), 255);
    // One shadow per card, below it in the stacking order.
    int shadows = 0;
    // With card a hidden, only b's shadow is left to count, and it counts once although dropShadow
    // ran twice for b.
    for (QObject* o : parent.children())
        if (auto* w = qobject_cast<QWidget*>(o); w && w != a && w != b && !w->isHidden())
            ++shadows;
    EXPECT_EQ(shadows, 1);
}

} // namespace
