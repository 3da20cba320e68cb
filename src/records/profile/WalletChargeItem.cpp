/*
 * Reads the "walletCharge" answer and its optional data part.
 */
#include "records/profile/WalletChargeItem.h"

#include "records/JsonReader.h"

namespace korvana {

bool decode(json::Value v, WalletChargeItemData& out) {
    const auto o = json::Object::open(v);
    // No key is required, so a decoded data part can still hold no `redirect`; test it before use.
    return o && o->optional("redirect", out.redirect);
}

bool decode(json::Value v, WalletChargeItem& out) {
    const auto o = json::Object::open(v);
    return o && o->required("status", out.status) && o->optional("error", out.error) &&
           o->optional("data", out.data);
}

} // namespace korvana
