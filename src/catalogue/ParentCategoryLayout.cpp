/*
 * Maps the parent page's record to table sections, rows and heights, and turns its products into
 * home page cards. kind() ties a section number to its content, and the row counts and heights
 * switch on it, so a new block has to be added there and in numberOfSections together. Nothing is
 * cached: a changed isExpanded flag shows at the next call, once the table asks again.
 */
#include "catalogue/ParentCategoryLayout.h"

namespace korvana {

namespace {

int accordionCount(const ParentCategoryItem& item) {
    return int(item.accordionCats.size());
}

} // namespace

bool ParentCategoryLayout::hasContent(const ParentCategoryItem& item) {
    if (!item.slider.isEmpty() || !item.accordionCats.isEmpty())
        return true;
    if (!item.ads.isEmpty() || item.bestSale)
        return true;
    const ParentCategoryItemProduct* newest = item.newest.valueIfAny();
    return newest && !newest->data.isEmpty();
}

int ParentCategoryLayout::numberOfSections(const std::optional<ParentCategoryItem>& item) {
    // The four fixed sections are counted even when they are empty; they then have no rows. With 3
    // accordion categories there are 7 sections: 0 the slider, 1 to 3 the accordion, 4 the ads, 5
    // the best-selling box, 6 the newest.
    return item ? accordionCount(*item) + 4 : 0;
}

ParentCategoryLayout::Kind ParentCategoryLayout::kind(const ParentCategoryItem& item, int section) {
    const int n = accordionCount(item);
    if (section == 0)
        return Kind::Slider;
    if (section >= 1 && section <= n)
        return Kind::Accordion;
    if (section == n + 1)
        return Kind::Ads;
    if (section == n + 2)
        return Kind::BestSale;
    if (section == n + 3)
        return Kind::Newest;
    return Kind::None;
}

int ParentCategoryLayout::numberOfRows(const ParentCategoryItem& item, int section) {
    switch (kind(item, section)) {
    case Kind::Slider:
        return item.slider.isEmpty() ? 0 : 1;
    case Kind::Accordion: {
        // Section 1 shows the category at index 0. The index is in range because kind() has
        // already compared the section with the list's size.
        const ParentCategoryItemCats& c = item.accordionCats.at(section - 1);
        // Row 0 stands for the category itself and its children follow: expanded with 4 children
        // gives 5 rows, collapsed or without a child list gives 1.
        return c.isExpanded && c.child ? 1 + int(c.child->size()) : 1;
    }
    case Kind::Ads:
        return int(item.ads.size());
    case Kind::BestSale:
    case Kind::Newest: {
        // A box takes one row however many products it holds; an absent or empty box takes none.
        const QList<SubCategoryData>* products =
            boxProducts(item, kind(item, section) == Kind::BestSale ? 0 : 1);
        return products && !products->isEmpty() ? 1 : 0;
    }
    case Kind::None:
        break;
    }
    return 0;
}

qreal ParentCategoryLayout::rowHeight(const ParentCategoryItem& item, int section,
                                      qreal screenWidth) {
    switch (kind(item, section)) {
    case Kind::Slider:
        return 0.5 * screenWidth;
    case Kind::Accordion:
        return 40;
    case Kind::Ads:
        return 0.4 * screenWidth;
    case Kind::BestSale:
    case Kind::Newest:
        return 314;
    case Kind::None:
        break;
    }
    return 0;
}

qreal ParentCategoryLayout::headerHeight(const ParentCategoryItem& item, int section) {
    switch (kind(item, section)) {
    case Kind::Accordion:
        return 5;
    // The gap goes away with the banners, so an empty group leaves no blank strip.
    case Kind::Ads:
        return item.ads.isEmpty() ? 0 : 5;
    default:
        return 0;
    }
}

// The result is a pointer to the record's own list, not a copy, so don't keep it beyond the
// record's lifetime. Null means the box is absent or the tag is unknown.
const QList<SubCategoryData>* ParentCategoryLayout::boxProducts(const ParentCategoryItem& item,
                                                                int tag) {
    if (tag == 0)
        return item.bestSale ? &item.bestSale->data : nullptr;
    if (tag == 1) {
        const ParentCategoryItemProduct* newest = item.newest.valueIfAny();
        return newest ? &newest->data : nullptr;
    }
    return nullptr;
}

IndexItemProductBox ParentCategoryLayout::productBoxItem(const SubCategoryData& product) {
    IndexItemProductBox box;
    box.id = product.id;
    box.title = product.title;
    box.thumbnail = product.thumbnail;
    box.inStock = product.in_stock;
    // Present and empty: these cards are never catalogue products, so they all show a price.
    box.type = QString();
    box.regularPrice = product.regular_price;
    box.salePrice = product.sale_price;
    box.currency = product.currency;
    return box;
}

QList<IndexItemProductBox>
ParentCategoryLayout::productBoxItems(const QList<SubCategoryData>& products) {
    QList<IndexItemProductBox> out;
    out.reserve(products.size());
    for (const SubCategoryData& p : products)
        out.append(productBoxItem(p));
    return out;
}

} // namespace korvana
