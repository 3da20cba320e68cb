#pragma once

#include "records/catalogue/SubCategoryItem.h"
#include "records/product/VendorItem.h"

#include <QList>

namespace korvana::json {
class Value;
}

namespace korvana {

// One page of a vendor's store.
struct VendorStoreItemData {
    VendorItem vendor; // decoded, not shown: the page shows the vendor it was opened with
    QList<SubCategoryData> products;
};

// The answer of "vendorStore"; it has no "error" and requires "data".
struct VendorStoreItem {
    bool status = false;
    VendorStoreItemData data;
};

bool decode(json::Value v, VendorStoreItemData& out);
bool decode(json::Value v, VendorStoreItem& out);

} // namespace korvana
