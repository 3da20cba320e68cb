#pragma once

#include "records/Quantum.h"
#include "records/catalogue/SubCategoryVendorQuantum.h"
#include "records/signin/ErrorItem.h"

#include <QList>
#include <QString>

#include <optional>

namespace korvana::json {
class Value;
}

namespace korvana {

// One product card of the product lists (category pages, search, vendor stores, the parent
// page's product boxes).
struct SubCategoryData {
    quint64 id = 0;
    QString title;    // Persian name
    QString EN_title; // English name
    QString thumbnail;
    std::optional<ISQuantum> regular_price;
    std::optional<ISQuantum> sale_price;
    bool in_stock = false;
    QString currency; // the cards show the app-wide label instead
    std::optional<SubCategoryVendorQuantum> vendor;
};

// A product list with the answer's status: the whole "search" answer, and the list inside a
// category page's answer.
struct SubCategoryItem {
    std::optional<QList<SubCategoryData>> data;
    bool status = false;
    std::optional<ErrorItem> error;
};

// The answer of "archive" at level 3: one page of one category's products.
struct SubCategoryParent {
    // An absent or null "newest" is an empty page.
    SubCategoryItem newest{QList<SubCategoryData>{}, true, std::nullopt};
    // "newest" was sent but did not decode. The list then still reads as the empty default, but
    // the screens treat the page as failed: products lost to one bad card must not look like a
    // category with nothing in it.
    bool newestFailed = false;
};

bool decode(json::Value v, SubCategoryData& out);
bool decode(json::Value v, SubCategoryItem& out);
bool decode(json::Value v, SubCategoryParent& out);

} // namespace korvana
