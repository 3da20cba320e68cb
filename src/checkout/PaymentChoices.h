#pragma once

#include "records/checkout/PaymentMethodItem.h"

#include <QString>

#include <optional>

namespace korvana {

// The choices of the payment step that need no screen: how its amounts read, what the note may
// hold, which delivery slot goes out with the order, and what becomes of kept choices when a new
// payment page arrives.
class PaymentChoices {
public:
    // Fewer than 200 UTF-16 code units; a longer edit or paste is refused whole.
    static constexpr qsizetype noteLimit = 200;
    static bool noteAllows(const QString& candidate) { return candidate.size() < noteLimit; }

    // An amount of the price summary: "-" unless it is a whole number of at least 1.
    static QString priceText(const ISQuantum& amount, const QString& currency);

    // "dayName dayDate", and "first-second".
    static QString dayText(const PaymentMethodDeliveryDays& day);
    static QString hourText(const PatmentMethodDeliveryHours& slot);

    // The delivery slot the order sends: both parts when the store offers days, none otherwise.
    // A day without slots sends "-".
    struct Slot {
        std::optional<qint64> dayTimestamp;
        std::optional<QString> time;
    };
    static Slot slot(const PaymentMethodItemData& page, int dayIndex, int hourIndex);

    // Kept choices that point past the lists of a new page start over: no gateway, the first day
    // and its first slot. A choice past the end is never shown or sent.
    static void fitChoices(const PaymentMethodItemData& page, int& methodIndex, int& dayIndex,
                           int& hourIndex);

    // A coupon answer is plain text; only a JSON object whose "status" is true accepts the code.
    static bool couponAccepted(const QString& answer);
};

} // namespace korvana
