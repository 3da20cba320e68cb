/*
 * Maps a home block's type texts to a Kind, and the Kind to its cell name and row height; the
 * remaining functions size the items inside a row. Everything is computed from the arguments
 * alone, with no state kept. The grid's row height and its thumbnail size share thumbBase and must
 * change together.
 */
#include "base/HomeLayout.h"

#include "records/home/IndexItem.h"

#include <algorithm>
#include <cmath>

namespace korvana {

namespace {
// A third of the width left after the grid's two side insets and two gaps, 8 each: a screen of 392
// gives 120.
qreal thumbBase(qreal screenWidth) {
    return (screenWidth - 32) / 3;
}
} // namespace

HomeLayout::Kind HomeLayout::kind(const QString& type, const std::optional<QString>& showtype) {
    if (type == u"slider")
        return Kind::Slider;
    // For categories the showtype decides; a missing or unknown one gives Other and therefore a
    // row of height 0.
    if (type == u"categories") {
        if (!showtype)
            return Kind::Other;
        if (*showtype == u"scrollButtons")
            return Kind::CategoryButtons;
        if (*showtype == u"scrollThumbnail")
            return Kind::CategoryThumbStrip;
        if (*showtype == u"Thumbnail")
            return Kind::CategoryThumbGrid;
        return Kind::Other;
    }
    if (type == u"ads")
        return Kind::Ads;
    if (type == u"scrollAds")
        return Kind::ScrollAds;
    if (type == u"featured")
        return Kind::Featured;
    if (type == u"productBox")
        return Kind::ProductBox;
    return Kind::Other;
}

HomeLayout::Kind HomeLayout::kind(const IndexItemDataHome& block) {
    return kind(block.type, block.showtype);
}

QString HomeLayout::cellIdentifier(Kind kind) {
    switch (kind) {
    case Kind::Slider:
        return QStringLiteral("HomeTVSliderCell");
    case Kind::CategoryButtons:
        return QStringLiteral("HomeTVCategoryCell");
    case Kind::CategoryThumbStrip:
    case Kind::CategoryThumbGrid:
        return QStringLiteral("HomeTVCategoryThumbCell");
    case Kind::Ads:
        return QStringLiteral("HomeTVAdsCell");
    case Kind::ScrollAds:
        return QStringLiteral("HomeTVScrollAdsCell");
    case Kind::Featured:
        return QStringLiteral("HomeTVFeatureCell");
    case Kind::ProductBox:
        return QStringLiteral("HomeTVProductBoxCell");
    case Kind::Other:
        break;
    }
    return {};
}

qreal HomeLayout::rowHeight(Kind kind, qsizetype elementCount, qreal screenWidth) {
    // Stops an empty block here, as the fixed heights below would otherwise still give it a row.
    if (elementCount <= 0)
        return 0;
    const qreal w = thumbBase(screenWidth);
    switch (kind) {
    case Kind::Slider:
        return screenWidth * 0.5;
    case Kind::CategoryButtons:
        return 50;
    case Kind::CategoryThumbStrip:
        return w + 16 + 25;
    case Kind::CategoryThumbGrid: {
        // Integer division rounds up to full rows: 3 elements make 1 row, 4 make 2.
        const qreal rows = qreal((elementCount + 2) / 3);
        // One gap of 8 above, below and between rows: 4 elements on a width of 392 give 3 * 8 +
        // 145 * 2 = 314.
        return (rows + 1) * 8 + (w + 25) * rows;
    }
    case Kind::Ads:
    case Kind::ScrollAds:
        return screenWidth * 0.4;
    case Kind::Featured:
        return 320;
    case Kind::ProductBox:
        return 314;
    case Kind::Other:
        break;
    }
    return 0;
}

qreal HomeLayout::rowHeight(const IndexItemDataHome& block, qreal screenWidth) {
    // A block whose data is absent counts as empty.
    const qsizetype count = block.data ? qsizetype(block.data->size()) : 0;
    return rowHeight(kind(block), count, screenWidth);
}

QSizeF HomeLayout::chipSize(qreal titleWidth, qreal stripHeight) {
    const qreal h = stripHeight - 10;
    // With a strip of 50 the chip is 40 tall: a title of 10 is widened to 40, one of 60 gives 80.
    return {std::max(titleWidth + 20, h), h};
}

QSizeF HomeLayout::thumbSize(bool hasScroll, qreal screenWidth) {
    const qreal w = thumbBase(screenWidth);
    // The grid height, w + 25, is the one rowHeight counts per row; strip items are 5 smaller both
    // ways.
    return hasScroll ? QSizeF(w - 5, w + 20) : QSizeF(w, w + 25);
}

QMarginsF HomeLayout::thumbInsets(bool hasScroll) {
    return hasScroll ? QMarginsF(8, 5.5, 8, 5.5) : QMarginsF(8, 8, 8, 8);
}

QSizeF HomeLayout::adsSize(qsizetype count, QSizeF strip) {
    // Two halves and the spacing of 8 fill the strip: a width of 376 gives 176 each. Any count
    // other than 1 gets the half width.
    const qreal width = count == 1 ? strip.width() - 16 : (strip.width() - 16) * 0.5 - 4;
    return {width, strip.height() - 10};
}

QSizeF HomeLayout::scrollAdsSize(QSizeF strip) {
    // Twice as wide as tall, whatever the strip's width: a height of 160 gives 300 by 150.
    return {(strip.height() - 10) * 2, strip.height() - 10};
}

qreal HomeLayout::cardWidth(qsizetype position) {
    // Kept exactly: the first card measures 170.000001, the others 170.
    return position == 0 ? 170.000001 : 170;
}

QSizeF HomeLayout::cardSize(qsizetype position, qreal stripHeight) {
    return {cardWidth(position), stripHeight - 10};
}

} // namespace korvana
