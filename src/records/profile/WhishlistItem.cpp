/*
 * Reads the "Wishlist" answer, its data part and the products, each level failing at its first
 * unreadable key.
 */
#include "records/profile/WhishlistItem.h"

#include "records/JsonReader.h"

namespace korvana {

bool decode(json::Value v, WishlistItemData& out) {
    const auto o = json::Object::open(v);
    // A product may come without a regular price, but not without its currency.
    return o && o->required("id", out.id) && o->required("title", out.title) &&
           o->required("EN_title", out.EN_title) && o->required("thumbnail", out.thumbnail) &&
           o->optional("regular_price", out.regular_price) && o->required("currency", out.currency);
}

bool decode(json::Value v, WishlistItemWishlist& out) {
    const auto o = json::Object::open(v);
    // The list sits two levels down, under "data" and then "wishlist".
    return o && o->required("wishlist", out.wishlist);
}

bool decode(json::Value v, WhishlistItem& out) {
    const auto o = json::Object::open(v);
    return o && o->required("status", out.status) && o->optional("data", out.data) &&
           o->optional("error", out.error);
}

} // namespace korvana
