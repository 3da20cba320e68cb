/*
 * Decodes the wallet answer, in which only status is required. The key "applyed_ballance" is
 * matched exactly as spelled, so keep that spelling.
 */
#include "records/checkout/ApplyWalletItem.h"

#include "records/JsonReader.h"

namespace korvana {

bool decode(json::Value v, ApplyWalletItem& out) {
    const auto o = json::Object::open(v);
    return o && o->required("status", out.status) && o->optional("cart_total", out.cartTotal) &&
           o->optional("applyed_ballance", out.appliedBalance);
}

} // namespace korvana
