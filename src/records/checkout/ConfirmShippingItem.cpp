/*
 * Decodes the shipping step: the offered methods, and the saved addresses as labelled fields. An
 * address value and the addresses part can each arrive in two shapes, and their decoders try one
 * after the other into a local before moving it into out. The records around them read key by key
 * and stop at the first failure.
 */
#include "records/checkout/ConfirmShippingItem.h"

#include "records/JsonReader.h"

namespace korvana {

bool decode(json::Value v, AddressValueArrayItem& out) {
    const auto o = json::Object::open(v);
    return o && o->required("fa", out.fa) && o->required("EN", out.EN);
}

bool decode(json::Value v, AddressValueQuantum& out) {
    QString text;
    // A plain text such as "Tehran" ends here as the string case; a list goes on to the options.
    if (json::tryShape(v, text)) {
        out.value = std::move(text);
        return true;
    }
    QList<AddressValueArrayItem> options;
    if (json::tryShape(v, options)) {
        out.value = std::move(options);
        return true;
    }
    return json::missingValue(v);
}

bool decode(json::Value v, ConfirmShippingItemAddress& out) {
    const auto o = json::Object::open(v);
    return o && o->required("id", out.id) && o->required("label", out.label) &&
           o->required("value", out.value);
}

bool decode(json::Value v, ConfirmShippingAddressParent& out) {
    const auto o = json::Object::open(v);
    return o && o->required("billing", out.billing) && o->optional("shipping", out.shipping);
}

bool decode(json::Value v, ConfrimShippingItemAddressQuantum& out) {
    ConfirmShippingAddressParent parent;
    // A list such as [] is no address object, so it falls to the texts below and becomes the empty
    // case.
    if (json::tryShape(v, parent)) {
        out.value = std::move(parent);
        return true;
    }
    QStringList texts;
    if (json::tryShape(v, texts)) {
        out.value = std::move(texts);
        return true;
    }
    // out.value is unchanged here, and a fresh one already reads as isEmpty(), so check the result
    // first.
    return json::missingValue(v);
}

bool decode(json::Value v, ConfirmShippingItemShippingMethods& out) {
    const auto o = json::Object::open(v);
    return o && o->required("id", out.id) && o->required("method_id", out.method_id) &&
           o->required("label", out.label) && o->optional("cost", out.cost);
}

bool decode(json::Value v, ConfirmShippingItemData& out) {
    const auto o = json::Object::open(v);
    return o && o->required("shippingMethods", out.shippingMethods) &&
           o->required("addresses", out.addresses);
}

// Both error and data may be unset after true.
bool decode(json::Value v, ConfirmShippingItem& out) {
    const auto o = json::Object::open(v);
    return o && o->required("status", out.status) && o->optional("error", out.error) &&
           o->optional("data", out.data);
}

} // namespace korvana
