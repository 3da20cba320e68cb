/*
 * Fills a vendor and its nested address from JSON. Each decode stops at the first required key
 * that fails and returns false, by which time earlier fields may already be written, so a record
 * is only usable after true.
 */
#include "records/product/VendorItem.h"

#include "records/JsonReader.h"

namespace korvana {

bool decode(json::Value v, ProductItemDataVendorAddress& out) {
    const auto o = json::Object::open(v);
    return o && o->required("city", out.city) && o->required("zip", out.zip) &&
           o->required("country", out.country) && o->required("street_1", out.street1) &&
           o->required("street_2", out.street2);
}

bool decode(json::Value v, VendorItem& out) {
    const auto o = json::Object::open(v);
    if (!o || !o->required("vendor_id", out.vendorId) || !o->required("store_name", out.storeName))
        return false;
    // The result is not tested, so a damaged phone does not reject the vendor.
    o->tolerant("phone", out.phone, QString());
    return o->required("address", out.address) && o->required("email", out.email) &&
           o->required("banner", out.banner) && o->required("gravatar", out.gravatar);
}

} // namespace korvana
