/*
 * Decodes one introduction block; both its kind and its content are required.
 */
#include "records/product/ProductItemDataDescription.h"

#include "records/JsonReader.h"

namespace korvana {

bool decode(json::Value v, ProductItemDataDescription& out) {
    const auto o = json::Object::open(v);
    return o && o->required("type", out.type) && o->required("value", out.value);
}

} // namespace korvana
