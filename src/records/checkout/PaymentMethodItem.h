#pragma once

#include "records/Quantum.h"
#include "records/checkout/PaymentMethodItemMethod.h"
#include "records/signin/ErrorItem.h"

#include <QList>
#include <QString>

#include <optional>

namespace korvana {

// The order totals of the payment page.
struct PaymentMethodItemTotal {
    ISQuantum subtotal;
    ISQuantum discount_total;
    ISQuantum total_tax;
    ISQuantum shipping_total;
    ISQuantum total; // the payable amount
};

// One delivery hour slot, shown and sent as first-second.
struct PatmentMethodDeliveryHours {
    QString first;
    QString second;
};

// One delivery day.
struct PaymentMethodDeliveryDays {
    QString dayName;
    QString dayDate;
    qint64 timeStamp = 0;                    // sent back as "dayTimestamp"
    QList<PatmentMethodDeliveryHours> hours; // empty when the server's list does not read
};

struct PaymentMethodDeliveryTime {
    std::optional<QList<PaymentMethodDeliveryDays>> days;
};

// The payment page data.
struct PaymentMethodItemData {
    PaymentMethodItemTotal total;
    QList<PaymentMethodItemMethod> paymentMethods;
    bool coupons_enabled = false;
    std::optional<PaymentMethodDeliveryTime> deliveryTimes;

    // The delivery days when the store offers any.
    const QList<PaymentMethodDeliveryDays>* offeredDays() const {
        return deliveryTimes && deliveryTimes->days && !deliveryTimes->days->isEmpty()
                   ? &*deliveryTimes->days
                   : nullptr;
    }
};

// The answer of "paymentMethod".
struct PaymentMethodItem {
    bool status = false;
    std::optional<ErrorItem> error;
    std::optional<PaymentMethodItemData> data;
};

bool decode(json::Value v, PaymentMethodItemTotal& out);
bool decode(json::Value v, PatmentMethodDeliveryHours& out);
bool decode(json::Value v, PaymentMethodDeliveryDays& out);
bool decode(json::Value v, PaymentMethodDeliveryTime& out);
bool decode(json::Value v, PaymentMethodItemData& out);
bool decode(json::Value v, PaymentMethodItem& out);

} // namespace korvana
