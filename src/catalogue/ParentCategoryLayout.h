#pragma once

#include "records/catalogue/ParentCategoryItem.h"
#include "records/home/IndexItem.h"

#include <QList>

#include <optional>

namespace korvana {

// The parent page's table as plain values: the slider, one section per accordion category,
// the banner groups, the best-selling box and the newest box.
class ParentCategoryLayout {
public:
    enum class Kind { Slider, Accordion, Ads, BestSale, Newest, None };

    // Whether an answer has anything to show (else the page shows its empty message).
    static bool hasContent(const ParentCategoryItem& item);

    static int numberOfSections(const std::optional<ParentCategoryItem>& item);
    static Kind kind(const ParentCategoryItem& item, int section);
    static int numberOfRows(const ParentCategoryItem& item, int section);
    static qreal rowHeight(const ParentCategoryItem& item, int section, qreal screenWidth);
    static qreal headerHeight(const ParentCategoryItem& item, int section);

    // The products of a box: tag 0 the best-selling box, tag 1 the newest; none otherwise.
    static const QList<SubCategoryData>* boxProducts(const ParentCategoryItem& item, int tag);
    // A product card as the home page's product box shows it.
    static IndexItemProductBox productBoxItem(const SubCategoryData& product);
    static QList<IndexItemProductBox> productBoxItems(const QList<SubCategoryData>& products);
};

} // namespace korvana
