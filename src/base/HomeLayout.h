#pragma once

#include <QMarginsF>
#include <QSizeF>
#include <QString>

#include <optional>

namespace korvana {

struct IndexItemDataHome;

// The geometry of the home page and of its block cells, as plain numbers: which cell draws a
// block, how tall its row is on a screen W points wide, and the sizes the strips give their items.
// Every text compare is exact and case-sensitive ("Slider" is not a slider).
class HomeLayout {
public:
    enum class Kind {
        Slider,
        CategoryButtons,    // "categories" / "scrollButtons"
        CategoryThumbStrip, // "categories" / "scrollThumbnail"
        CategoryThumbGrid,  // "categories" / "Thumbnail"
        Ads,
        ScrollAds,
        Featured,
        ProductBox,
        Other, // an unknown type or showtype: an empty row, 0 points tall
    };

    static Kind kind(const QString& type, const std::optional<QString>& showtype);
    static Kind kind(const IndexItemDataHome& block);

    // The reuse identifier (the cell's class name) of a kind; empty for Other.
    static QString cellIdentifier(Kind kind);

    // The row height of a block with `elementCount` elements on a screen `screenWidth` wide; a
    // block without elements has no row and so 0.
    static qreal rowHeight(Kind kind, qsizetype elementCount, qreal screenWidth);
    static qreal rowHeight(const IndexItemDataHome& block, qreal screenWidth);

    // Category chips: as tall as the strip less 10, as wide as the title plus 20, never narrower
    // than tall.
    static QSizeF chipSize(qreal titleWidth, qreal stripHeight);
    static constexpr qreal chipFontSize = 12;
    static QMarginsF chipInsets() { return {8, 5, 8, 5}; }
    static constexpr qreal chipSpacing = 5;

    // Category thumbnails in a strip (hasScroll) or in the three-column grid.
    static QSizeF thumbSize(bool hasScroll, qreal screenWidth);
    static QMarginsF thumbInsets(bool hasScroll);
    static constexpr qreal thumbSpacing = 8;

    // Banners: one across the strip or two side by side ("ads"); wide banners ("scrollAds").
    static QSizeF adsSize(qsizetype count, QSizeF strip);
    static QSizeF scrollAdsSize(QSizeF strip);
    static QMarginsF adsInsets() { return {8, 5, 8, 5}; }
    static constexpr qreal adsSpacing = 8;

    // Offer and product cards: the first is a hair wider than the others.
    static qreal cardWidth(qsizetype position);
    static QSizeF cardSize(qsizetype position, qreal stripHeight);
    static QMarginsF cardInsets() { return {8, 5, 8, 5}; }
    static constexpr qreal featuredSpacing = 20;
    static constexpr qreal productBoxSpacing = 10;
    // The strips sit this much below the top of their rows.
    static constexpr qreal featuredHeaderHeight = 48;
    static constexpr qreal productBoxHeaderHeight = 50;
};

} // namespace korvana
