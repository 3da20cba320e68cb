/*
 * Reads the "lastViewed" answer and its products; a false result can leave the record partly
 * filled.
 */
#include "records/profile/LastViewItem.h"

#include "records/JsonReader.h"

namespace korvana {

bool decode(json::Value v, LastViewItemProduct& out) {
    const auto o = json::Object::open(v);
    // Only the two prices are read as optional; a product failing on another key, the currency
    // included, is not decoded.
    return o && o->required("id", out.id) && o->required("title", out.title) &&
           o->required("image", out.image) && o->required("in_stock", out.in_stock) &&
           o->optional("price", out.price) && o->optional("sale_price", out.sale_price) &&
           o->required("currency", out.currency);
}

bool decode(json::Value v, LastViewItem& out) {
    const auto o = json::Object::open(v);
    return o && o->required("status", out.status) && o->optional("data", out.data) &&
           o->optional("error", out.error);
}

} // namespace korvana
