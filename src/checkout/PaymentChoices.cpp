/*
 * Turns a payment page and the user's chosen indexes into display texts and the delivery slot to
 * send. The indexes are plain list positions, so fitChoices brings them back in range for a new
 * page, while slot checks the ranges again itself.
 */
#include "checkout/PaymentChoices.h"

#include "base/MoneyText.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace korvana {

QString PaymentChoices::priceText(const ISQuantum& amount, const QString& currency) {
    const std::optional<qint64> value = integerAmount(amount);
    if (!value || *value < 1)
        return QStringLiteral("-");
    return moneyText(*value, currency);
}

QString PaymentChoices::dayText(const PaymentMethodDeliveryDays& day) {
    return day.dayName + u' ' + day.dayDate;
}

QString PaymentChoices::hourText(const PatmentMethodDeliveryHours& slot) {
    return slot.first + u'-' + slot.second;
}

// A day out of range gives an empty slot, but an hour out of range falls back to the day's first:
// index 5 among 3 hours sends hour 0.
PaymentChoices::Slot PaymentChoices::slot(const PaymentMethodItemData& page, int dayIndex,
                                          int hourIndex) {
    const QList<PaymentMethodDeliveryDays>* days = page.offeredDays();
    if (!days || dayIndex < 0 || dayIndex >= days->size())
        return {};
    const PaymentMethodDeliveryDays& day = days->at(dayIndex);
    Slot out;
    out.dayTimestamp = day.timeStamp;
    if (day.hours.isEmpty())
        out.time = QStringLiteral("-");
    else if (hourIndex >= 0 && hourIndex < day.hours.size())
        out.time = hourText(day.hours.at(hourIndex));
    else
        out.time = hourText(day.hours.first());
    return out;
}

void PaymentChoices::fitChoices(const PaymentMethodItemData& page, int& methodIndex, int& dayIndex,
                                int& hourIndex) {
    // -1 stands for no chosen gateway and is left alone.
    if (methodIndex >= page.paymentMethods.size() || methodIndex < -1)
        methodIndex = -1;
    const QList<PaymentMethodDeliveryDays>* days = page.offeredDays();
    // The hour index belongs to the chosen day, so it is reset along with it.
    if (!days || dayIndex < 0 || dayIndex >= days->size()) {
        dayIndex = 0;
        hourIndex = 0;
        return;
    }
    if (hourIndex < 0 || hourIndex >= days->at(dayIndex).hours.size())
        hourIndex = 0;
}

bool PaymentChoices::couponAccepted(const QString& answer) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(answer.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    const QJsonValue status = doc.object().value(QLatin1String("status"));
    // Only a real JSON boolean counts; the text "true" or the number 1 is refused.
    return status.isBool() && status.toBool();
}

} // namespace korvana
