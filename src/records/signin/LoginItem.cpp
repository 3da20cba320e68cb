/*
 * Reads the "doLogin" answer down to its user, each level returning false at the first key that
 * fails.
 */
#include "records/signin/LoginItem.h"

#include "records/JsonReader.h"

namespace korvana {

bool decode(json::Value v, LoginItemUser& out) {
    const auto o = json::Object::open(v);
    return o && o->required("name", out.name) && o->required("username", out.username) &&
           o->required("userToken", out.userToken) && o->required("email", out.email);
}

bool decode(json::Value v, LoginItemData& out) {
    const auto o = json::Object::open(v);
    // The user is required, so a decoded `data` is enough to know that a token was read.
    return o && o->required("user", out.user);
}

bool decode(json::Value v, LoginItem& out) {
    const auto o = json::Object::open(v);
    return o && o->required("status", out.status) && o->optional("error", out.error) &&
           o->optional("data", out.data);
}

} // namespace korvana
