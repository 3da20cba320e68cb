/*
 * Decodes one page of a vendor's store, from the outer answer inwards. The vendor is required, so
 * one that does not read fails the whole page.
 */
#include "records/catalogue/VendorStoreItem.h"

#include "records/JsonReader.h"

namespace korvana {

bool decode(json::Value v, VendorStoreItemData& out) {
    const auto o = json::Object::open(v);
    return o && o->required("vendor", out.vendor) && o->required("products", out.products);
}

bool decode(json::Value v, VendorStoreItem& out) {
    const auto o = json::Object::open(v);
    return o && o->required("status", out.status) && o->required("data", out.data);
}

} // namespace korvana
