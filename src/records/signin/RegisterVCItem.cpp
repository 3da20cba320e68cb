/*
 * Reads the "Register" answer and the data and user records it shares with "forgetPass".
 */
#include "records/signin/RegisterVCItem.h"

#include "records/JsonReader.h"

namespace korvana {

bool decode(json::Value v, RegisterVCItemUser& out) {
    const auto o = json::Object::open(v);
    if (!o)
        return false;
    // These three results are ignored on purpose: a damaged value leaves its default and cannot
    // fail the user.
    o->tolerant("id", out.id);
    o->tolerant("username", out.username, QString());
    o->tolerant("email", out.email, QString());
    // The token alone decides the outcome once the object has opened.
    return o->required("userToken", out.userToken);
}

bool decode(json::Value v, RegisterVCItemData& out) {
    const auto o = json::Object::open(v);
    return o && o->optional("message", out.message) && o->optional("verify", out.verify) &&
           o->required("user", out.user);
}

bool decode(json::Value v, RegisterVCItem& out) {
    const auto o = json::Object::open(v);
    return o && o->required("status", out.status) && o->optional("error", out.error) &&
           o->optional("data", out.data);
}

} // namespace korvana
