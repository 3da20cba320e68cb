#include "Driver.h"
#include "platform/VirtualClock.h"
#include "ui/DropShadow.h"

#include <QImage>
#include <QPainterPath>
#include <QWidget>

#include <gtest/gtest.h>
#include <ostream>

using namespace korvana;
using korvana::test::Driver;

namespace {

struct ShadowCase {
    const char* name;
    QSizeF box;
    qreal cornerRadius; // 0: a plain rectangle
    qreal blurRadius;
    QSizeF offset;
    QColor color;
    float opacity;
    bool stretches; // the box is long enough for the short picture
};

void PrintTo(const ShadowCase& c, std::ostream* os) {
    *os << c.name;
}

class DropShadowBoxTest : public ::testing::TestWithParam<ShadowCase> {};

QPainterPath boxPath(const ShadowCase& c) {
    QPainterPath path;
    if (c.cornerRadius > 0)
        path.addRoundedRect(QRectF(QPointF(0, 0), c.box), c.cornerRadius, c.cornerRadius);
    else
        path.addRect(QRectF(QPointF(0, 0), c.box));
    return path;
}

// A long box's stretched shadow is, pixel for pixel, the blur of the whole box: at its corners,
// along its edges and inside. The reference is the same box with a trailing move, which draws
// nothing but is no longer a box's path, so it gets the blur of its whole picture.
TEST_P(DropShadowBoxTest, StretchedShadowEqualsTheWholeBlur) {
    const ShadowCase& c = GetParam();
    platform::ScopedVirtualClock clock;
    const QSize cell = c.box.toSize() + QSize(40, 40);
    QWidget parent;
    parent.resize(cell.width() * 2, cell.height());
    parent.setAutoFillBackground(true);
    QPalette pal = parent.palette();
    pal.setColor(QPalette::Window, Qt::white);
    parent.setPalette(pal);
    // Views that draw nothing, so the shadow's inside shows too.
    auto* stretched = new QWidget(&parent);
    auto* whole = new QWidget(&parent);
    stretched->setGeometry(QRect(QPoint(20, 20), c.box.toSize()));
    whole->setGeometry(QRect(QPoint(cell.width() + 20, 20), c.box.toSize()));
    const QPainterPath path = boxPath(c);
    QPainterPath reference = path;
    reference.moveTo(0, 0);
    ASSERT_EQ(reference.elementCount(), path.elementCount() + 1);
    // A first, different size is replaced, as when a cell is laid out again.
    QPainterPath first;
    first.addRect(0, 0, 10, 10);
    dropShadow(stretched, first, c.color, c.blurRadius, c.offset, c.opacity);
    dropShadow(stretched, path, c.color, c.blurRadius, c.offset, c.opacity);
    dropShadow(whole, reference, c.color, c.blurRadius, c.offset, c.opacity);
    Driver::show(&parent);
    Driver::flush();

    const QSize kept = dropShadowPictureSize(stretched);
    const QSize full = dropShadowPictureSize(whole);
    EXPECT_GT(full.width(), c.box.width());
    EXPECT_GT(full.height(), c.box.height());
    if (c.stretches) {
        EXPECT_LT(kept.width(), 80);
        EXPECT_LT(kept.height(), 80);
    } else {
        EXPECT_EQ(kept, full);
    }

    const QImage img = parent.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    int differing = 0;
    QPoint firstDifference;
    for (int y = 0; y < cell.height(); ++y)
        for (int x = 0; x < cell.width(); ++x)
            if (img.pixel(x, y) != img.pixel(x + cell.width(), y) && differing++ == 0)
                firstDifference = QPoint(x, y);
    EXPECT_EQ(differing, 0) << "first at " << firstDifference.x() << "," << firstDifference.y();
    // And there is a shadow to compare: just outside the bottom edge it darkens the white.
    const int below = 20 + int(c.box.height()) + int(c.offset.height()) + 1;
    EXPECT_LT(qRed(img.pixel(20 + int(c.box.width()) / 2, below)), 255);
}

const QColor gray = QColor::fromRgbF(0.8f, 0.8f, 0.8f);

INSTANTIATE_TEST_SUITE_P(
    Boxes, DropShadowBoxTest,
    ::testing::Values(
        // The product page's boxes, the description's one very tall.
        ShadowCase{"ProductDescription", {360, 2400}, 0, 3, {0, 1}, gray, 1, true},
        ShadowCase{"ProductTimer", {77.5, 30}, 0, 3, {0, 1}, gray, 1, true},
        // Cards and the shipping table, with parts of pixels at their ends.
        ShadowCase{"FractionalCard", {173.3, 251.6}, 0, 3, {0, 0}, gray, 1, true},
        ShadowCase{"Gallery", {370, 64}, 0, 4, {0, 2}, QColor(Qt::darkGray), 1, true},
        ShadowCase{"RoundedSort", {390, 300}, 5, 5, {0, 0}, QColor(Qt::gray), 1, true},
        ShadowCase{"RoundedTranslucent",
                   {150.5, 420.25},
                   12,
                   3,
                   {0, 3},
                   QColor(20, 40, 200, 180),
                   0.5f,
                   true},
        // Too small to stretch: the whole picture.
        ShadowCase{"Small", {16, 14}, 0, 3, {0, 0}, gray, 1, false}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
