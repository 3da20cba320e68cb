/*
 * Decodes a layered category answer from the outside in: a status and its data, then a parent and
 * its childs. Every key is required, so the first one missing, null or undecodable stops the &&
 * chain and fails the record.
 */
#include "records/catalogue/LayeredCategoryItem.h"

#include "records/JsonReader.h"

namespace korvana {

bool decode(json::Value v, LayeredCategoryItemDataParent& out) {
    const auto o = json::Object::open(v);
    return o && o->required("id", out.id) && o->required("title", out.title) &&
           o->required("image", out.image);
}

// A child is keyed by "term_id" and "name" where a parent has "id" and "title"; keys match
// exactly, so the two are not interchangeable.
bool decode(json::Value v, LayeredCategoryItemDataChild& out) {
    const auto o = json::Object::open(v);
    return o && o->required("term_id", out.term_id) && o->required("name", out.name) &&
           o->required("image", out.image);
}

bool decode(json::Value v, LayeredCategoryItemData& out) {
    const auto o = json::Object::open(v);
    return o && o->required("parent", out.parent) && o->required("childs", out.childs);
}

// When "data" fails, out.status is already set, so `out` is whole only on true.
bool decode(json::Value v, LayeredCategoryItem& out) {
    const auto o = json::Object::open(v);
    return o && o->required("status", out.status) && o->required("data", out.data);
}

} // namespace korvana
