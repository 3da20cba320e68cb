/*
 * Decodes the payment answer and the order inside it. The outer status is a flag and the inner one
 * a text, and the inner record needs all three of its keys.
 */
#include "records/checkout/GoPaymentItem.h"

#include "records/JsonReader.h"

namespace korvana {

bool decode(json::Value v, GoPaymentItemData& out) {
    const auto o = json::Object::open(v);
    return o && o->required("status", out.status) && o->required("orderID", out.orderID) &&
           o->required("redirect", out.redirect);
}

bool decode(json::Value v, GoPaymentItem& out) {
    const auto o = json::Object::open(v);
    return o && o->required("status", out.status) && o->optional("error", out.error) &&
           o->optional("data", out.data);
}

} // namespace korvana
