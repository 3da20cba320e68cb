/*
 * Decodes the one flag of the address answer; without a readable status it fails.
 */
#include "records/checkout/EditAddressItem.h"

#include "records/JsonReader.h"

namespace korvana {

bool decode(json::Value v, EditAddressItem& out) {
    const auto o = json::Object::open(v);
    return o && o->required("status", out.status);
}

} // namespace korvana
