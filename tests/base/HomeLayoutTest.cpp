/*
 * Checks the sizes HomeLayout computes for the home page's blocks. A block's type, showtype and
 * element count decide its kind and row height, the kind decides the cell identifier, and separate
 * functions size the items inside a strip. The expected numbers are written out, so a changed
 * margin or ratio in HomeLayout must be changed here too.
 */
#include "base/HomeLayout.h"

#include "records/home/IndexItem.h"

#include <gtest/gtest.h>

using namespace korvana;
using Kind = HomeLayout::Kind;

namespace {

// A negative count leaves `data` unset, while 0 gives an empty list, so both ways of having no
// elements can be tested.
IndexItemDataHome block(const char* type, std::optional<QString> showtype, int elements) {
    IndexItemDataHome b;
    b.type = QString::fromUtf8(type);
    b.showtype = std::move(showtype);
    if (elements >= 0)
        b.data = QList<IndexItemDataHomeData>(elements);
    return b;
}

// A slider is half as high as the screen is wide (375 gives 187.5), ads two fifths (320 gives
// 128). The Thumbnail grid has three items to a line: at width 320 an item is 121 high, so 7 items
// need three lines, 3 * 121 + 4 * 8 = 395.
TEST(HomeLayout, RowHeightsOnNarrowAndWideScreens) {
    const struct {
        const char* type;
        std::optional<QString> showtype;
        int elements;
        qreal width;
        qreal height;
    } cases[] = {
        {"slider", std::nullopt, 3, 320, 160},
        {"slider", std::nullopt, 3, 375, 187.5},
        {"ads", std::nullopt, 2, 320, 128},
        {"scrollAds", std::nullopt, 4, 320, 128},
        {"ads", std::nullopt, 1, 375, 150},
        {"categories", QStringLiteral("scrollButtons"), 5, 320, 50},
        {"categories", QStringLiteral("scrollThumbnail"), 5, 320, 137},
        {"categories", QStringLiteral("Thumbnail"), 1, 320, 137},
        {"categories", QStringLiteral("Thumbnail"), 3, 320, 137},
        {"categories", QStringLiteral("Thumbnail"), 4, 320, 266},
        {"categories", QStringLiteral("Thumbnail"), 7, 320, 395},
        {"featured", std::nullopt, 2, 375, 320},
        {"productBox", std::nullopt, 2, 375, 314},
        // Unknown types and showtypes, and exact compares.
        {"video", std::nullopt, 2, 375, 0},
        {"Slider", std::nullopt, 2, 375, 0},
        {"categories", QStringLiteral("grid"), 2, 375, 0},
        {"categories", QStringLiteral("thumbnail"), 2, 375, 0},
        {"categories", std::nullopt, 2, 375, 0},
        // No elements, no row.
        {"slider", std::nullopt, 0, 375, 0},
        {"featured", std::nullopt, -1, 375, 0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(HomeLayout::rowHeight(block(c.type, c.showtype, c.elements), c.width),
                         c.height)
            << c.type << " " << c.showtype.value_or(QString()).toStdString() << " n=" << c.elements
            << " W=" << c.width;
    }
}

TEST(HomeLayout, KindsAndTheirCells) {
    // The identifiers must equal the names the cells pass to their base class, as HomeTVSliderCell
    // does.
    EXPECT_EQ(HomeLayout::cellIdentifier(HomeLayout::kind(QStringLiteral("slider"), {})),
              QStringLiteral("HomeTVSliderCell"));
    EXPECT_EQ(HomeLayout::cellIdentifier(
                  HomeLayout::kind(QStringLiteral("categories"), QStringLiteral("Thumbnail"))),
              QStringLiteral("HomeTVCategoryThumbCell"));
    EXPECT_EQ(HomeLayout::kind(QStringLiteral("categories"), QStringLiteral("scrollThumbnail")),
              Kind::CategoryThumbStrip);
    EXPECT_EQ(HomeLayout::cellIdentifier(HomeLayout::kind(QStringLiteral("scrollAds"), {})),
              QStringLiteral("HomeTVScrollAdsCell"));
    EXPECT_TRUE(HomeLayout::cellIdentifier(Kind::Other).isEmpty());
}

TEST(HomeLayout, ItemSizesOfTheStrips) {
    // Chips: never narrower than tall.
    EXPECT_EQ(HomeLayout::chipSize(0, 50), QSizeF(40, 40));
    // The first argument grows by 20 and the height shrinks by 10. For 0 that would be 20 wide, so
    // the height of 40 is used instead.
    EXPECT_EQ(HomeLayout::chipSize(100, 50), QSizeF(120, 40));
    // Banners on a 375-wide strip: one across, or two that fill it with the 8-point gap.
    EXPECT_EQ(HomeLayout::adsSize(1, QSizeF(375, 150)), QSizeF(359, 140));
    // Three gaps of 8 leave 351 of the 375, or 175.5 for each banner.
    const QSizeF pair = HomeLayout::adsSize(2, QSizeF(375, 150));
    EXPECT_EQ(pair, QSizeF(175.5, 140));
    EXPECT_DOUBLE_EQ(8 + pair.width() + 8 + pair.width() + 8, 375);
    EXPECT_EQ(HomeLayout::scrollAdsSize(QSizeF(375, 150)), QSizeF(280, 140));
    // Cards: the first a hair wider.
    EXPECT_EQ(HomeLayout::cardWidth(0), 170.000001);
    EXPECT_EQ(HomeLayout::cardWidth(1), 170.0);
    EXPECT_EQ(HomeLayout::cardSize(2, 272), QSizeF(170, 262));
    // Thumbnails: three grid items and their gaps fill the screen exactly.
    const QSizeF grid = HomeLayout::thumbSize(false, 320);
    EXPECT_DOUBLE_EQ(3 * grid.width() + 2 * 8 + 8 + 8, 320);
    // An item is (320 - 32) / 3 = 96 wide, and 25 higher than wide.
    EXPECT_DOUBLE_EQ(grid.height(), 96 + 25);
    // A strip item is 5 smaller each way than the 96 by 121 grid item.
    EXPECT_EQ(HomeLayout::thumbSize(true, 320), QSizeF(91, 116));
}

} // namespace
