/*
 * Reads the "orderHistory" answer in three levels: the answer, its orders and the lines of each
 * order. Every level returns false at its first failing key.
 */
#include "records/profile/OrderHistoryItem.h"

#include "records/JsonReader.h"

namespace korvana {

bool decode(json::Value v, OrderHistoryItemLine& out) {
    const auto o = json::Object::open(v);
    // The vendor is the one part a line may lack.
    return o && o->required("title", out.title) && o->optional("vendor", out.vendor) &&
           o->required("quantity", out.quantity) && o->required("image", out.image);
}

bool decode(json::Value v, OrderHistoryItemData& out) {
    const auto o = json::Object::open(v);
    // Set before anything is checked, so a reused record comes back collapsed even when decoding
    // then fails.
    out.isExpanded = false;
    return o && o->required("order_id", out.order_id) &&
           o->required("order_number", out.order_number) && o->required("status", out.status) &&
           o->required("total", out.total) && o->required("subtotal", out.subtotal) &&
           o->required("total_shipping", out.total_shipping) &&
           o->required("currency", out.currency) && o->required("line_items", out.line_items) &&
           o->required("created_at", out.created_at);
}

bool decode(json::Value v, OrderHistoryItem& out) {
    const auto o = json::Object::open(v);
    return o && o->required("status", out.status) && o->optional("data", out.data) &&
           o->optional("error", out.error);
}

} // namespace korvana
