/*
 * Decodes a vendor that may come in two shapes, trying each into a local so that out changes only
 * once a shape has read. When neither does, json::missingValue gives the result.
 */
#include "records/catalogue/SubCategoryVendorQuantum.h"

#include "records/JsonReader.h"

namespace korvana {

bool decode(json::Value v, SubCategoryVendorQuantum& out) {
    VendorItem vendor;
    if (json::tryShape(v, vendor)) {
        out = SubCategoryVendorQuantum::value(std::move(vendor));
        return true;
    }
    QStringList texts;
    if (json::tryShape(v, texts)) {
        out = SubCategoryVendorQuantum::array(std::move(texts));
        return true;
    }
    return json::missingValue(v);
}

} // namespace korvana
