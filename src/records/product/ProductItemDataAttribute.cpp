/*
 * Decodes a product's technical details, groups of name and options rows, where a group needs a
 * title but may come without rows.
 */
#include "records/product/ProductItemDataAttribute.h"

#include "records/JsonReader.h"

namespace korvana {

bool decode(json::Value v, ProductItemDataSubAttribute& out) {
    const auto o = json::Object::open(v);
    return o && o->required("name", out.name) && o->required("options", out.options);
}

// Rows that are present but fail to decode make the group fail.
bool decode(json::Value v, ProductItemDataAttribute& out) {
    const auto o = json::Object::open(v);
    return o && o->required("title", out.title) && o->optional("subAttributes", out.subAttributes);
}

} // namespace korvana
