/*
 * Decodes one payment gateway; id and title must read, while a missing icon still lets it succeed.
 */
#include "records/checkout/PaymentMethodItemMethod.h"

#include "records/JsonReader.h"

namespace korvana {

bool decode(json::Value v, PaymentMethodItemMethod& out) {
    const auto o = json::Object::open(v);
    return o && o->required("id", out.id) && o->required("title", out.title) &&
           o->optional("icon", out.icon);
}

} // namespace korvana
