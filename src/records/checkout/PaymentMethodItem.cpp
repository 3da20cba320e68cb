/*
 * Decodes the payment page: totals, gateways, the coupon switch and the delivery days with their
 * hour slots. The delivery times are optional at two levels, the block and its list of days, and
 * offeredDays() folds both into one pointer.
 */
#include "records/checkout/PaymentMethodItem.h"

#include "records/JsonReader.h"

namespace korvana {

// The same five keys as the cart totals, but each amount is read as an ISQuantum instead of a
// qint64.
bool decode(json::Value v, PaymentMethodItemTotal& out) {
    const auto o = json::Object::open(v);
    return o && o->required("subtotal", out.subtotal) &&
           o->required("discount_total", out.discount_total) &&
           o->required("total_tax", out.total_tax) &&
           o->required("shipping_total", out.shipping_total) && o->required("total", out.total);
}

bool decode(json::Value v, PatmentMethodDeliveryHours& out) {
    const auto o = json::Object::open(v);
    return o && o->required("first", out.first) && o->required("second", out.second);
}

bool decode(json::Value v, PaymentMethodDeliveryDays& out) {
    const auto o = json::Object::open(v);
    // These three must read before the slots are looked at; without one of them the day fails.
    if (!o || !o->required("dayName_ja", out.dayName) || !o->required("dayDate_ja", out.dayDate) ||
        !o->required("dayTimestamp", out.timeStamp))
        return false;
    // One bad slot drops the day's slots, not the day.
    o->tolerant("DeliveryHour", out.hours, QList<PatmentMethodDeliveryHours>());
    return true;
}

// An object without "daysDeliveryHours" still succeeds; days then stays unset in a fresh record,
// which offeredDays() reports as nullptr.
bool decode(json::Value v, PaymentMethodDeliveryTime& out) {
    const auto o = json::Object::open(v);
    return o && o->optional("daysDeliveryHours", out.days);
}

bool decode(json::Value v, PaymentMethodItemData& out) {
    const auto o = json::Object::open(v);
    return o && o->required("total", out.total) &&
           o->required("paymentMethods", out.paymentMethods) &&
           o->required("coupons_enabled", out.coupons_enabled) &&
           o->optional("bhr_order_delivery_time", out.deliveryTimes);
}

bool decode(json::Value v, PaymentMethodItem& out) {
    const auto o = json::Object::open(v);
    return o && o->required("status", out.status) && o->optional("error", out.error) &&
           o->optional("data", out.data);
}

} // namespace korvana
