/*
 * Decodes product cards and the lists that hold them. A card or a plain list fails on its first
 * bad key, but a category page fails only when it is no object: trouble inside "newest" is
 * recorded in newestFailed and decode still returns true.
 */
#include "records/catalogue/SubCategoryItem.h"

#include "records/JsonReader.h"

namespace korvana {

bool decode(json::Value v, SubCategoryData& out) {
    const auto o = json::Object::open(v);
    return o && o->required("id", out.id) && o->required("title", out.title) &&
           o->required("EN_title", out.EN_title) && o->required("thumbnail", out.thumbnail) &&
           o->optional("regular_price", out.regular_price) &&
           o->optional("sale_price", out.sale_price) && o->required("in_stock", out.in_stock) &&
           o->required("currency", out.currency) && o->optional("vendor", out.vendor);
}

bool decode(json::Value v, SubCategoryItem& out) {
    const auto o = json::Object::open(v);
    return o && o->optional("data", out.data) && o->required("status", out.status) &&
           o->optional("error", out.error);
}

bool decode(json::Value v, SubCategoryParent& out) {
    const auto o = json::Object::open(v);
    if (!o)
        return false;
    // Restores the empty page with status true and newestFailed false, which the early return
    // below relies on.
    out = SubCategoryParent{};
    const auto newest = o->find("newest");
    // The store writes "no products" as an empty list: an empty page, not a failed one.
    simdjson::dom::array nothing;
    if (!newest || newest->isNull() ||
        (newest->element().get_array().get(nothing) == simdjson::SUCCESS && nothing.size() == 0))
        return true;
    // Decoded into a local, so a list that breaks off halfway never reaches out.
    SubCategoryItem list;
    if (json::tryShape(*newest, list))
        out.newest = std::move(list);
    else
        out.newestFailed = true;
    return true;
}

} // namespace korvana
