/*
 * Writes whole amounts as text in the default locale's style, and goes back from a two-shape
 * amount to an integer, where a text that does not read comes out as nothing.
 */
#include "base/MoneyText.h"

#include "platform/DecimalInteger.h"

#include <QLocale>

namespace korvana {

QString decimalText(qint64 amount) {
    // The C locale leaves grouping out unless asked.
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale.toString(amount);
}

QString moneyText(qint64 amount, const QString& currency) {
    return decimalText(amount) + u' ' + currency;
}

std::optional<qint64> integerAmount(const ISQuantum& amount) {
    if (amount.isInt())
        return amount.intValue();
    return platform::readDecimalInteger(amount.stringValue());
}

} // namespace korvana
