/*
 * Reads a parent category page from JSON, from the whole record down to accordion entries, banner
 * groups and product boxes. The keys of a record are joined with &&, so the first one that fails
 * ends the read and out may be left half filled.
 */
#include "records/catalogue/ParentCategoryItem.h"

#include "records/JsonReader.h"

namespace korvana {

bool decode(json::Value v, ParentCategoryItemCatChild& out) {
    const auto o = json::Object::open(v);
    return o && o->required("name", out.name) && o->required("id", out.id);
}

bool decode(json::Value v, ParentCategoryItemCats& out) {
    const auto o = json::Object::open(v);
    // Set before any key is read, so a record decoded into a reused out starts collapsed.
    out.isExpanded = false;
    return o && o->required("name", out.name) && o->required("id", out.id) &&
           o->optional("childs", out.child);
}

bool decode(json::Value v, ParentCategoryItemAds& out) {
    const auto o = json::Object::open(v);
    return o && o->required("type", out.type) && o->required("data", out.data);
}

bool decode(json::Value v, ParentCategoryItemProduct& out) {
    const auto o = json::Object::open(v);
    return o && o->required("data", out.data);
}

bool decode(json::Value v, ParentCategoryItemNewestQuantum& out) {
    // The list of texts is tried first, so [] becomes the empty case, while {"data": [...]} falls
    // through to the box.
    QStringList texts;
    if (json::tryShape(v, texts)) {
        out.payload = std::move(texts);
        return true;
    }
    ParentCategoryItemProduct box;
    if (json::tryShape(v, box)) {
        out.payload = std::move(box);
        return true;
    }
    return json::missingValue(v);
}

bool decode(json::Value v, ParentCategoryItem& out) {
    const auto o = json::Object::open(v);
    return o && o->required("slider", out.slider) &&
           o->required("accordionCats", out.accordionCats) && o->required("ads", out.ads) &&
           o->optional("bestSale", out.bestSale) && o->required("newest", out.newest);
}

} // namespace korvana
