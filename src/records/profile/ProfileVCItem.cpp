/*
 * Reads the "getProfile" answer through its data part down to the user, stopping at the first read
 * that fails.
 */
#include "records/profile/ProfileVCItem.h"

#include "records/JsonReader.h"

namespace korvana {

bool decode(json::Value v, ProfileVCItemUser& out) {
    const auto o = json::Object::open(v);
    // The names and the email are required, while the gateways and the balance may be none. The
    // key "woo_ballance" is matched as spelled here.
    return o && o->required("name", out.name) && o->required("username", out.username) &&
           o->required("email", out.email) && o->optional("gateway_list", out.gatewayList) &&
           o->optional("woo_ballance", out.balance);
}

bool decode(json::Value v, ProfileVCItemData& out) {
    const auto o = json::Object::open(v);
    return o && o->required("userData", out.userData);
}

bool decode(json::Value v, ProfileVCItem& out) {
    const auto o = json::Object::open(v);
    return o && o->required("status", out.status) && o->optional("error", out.error) &&
           o->optional("data", out.data);
}

} // namespace korvana
