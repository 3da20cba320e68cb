#include "base/MoneyText.h"

#include <QLocale>
#include <QtNumeric>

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

std::optional<qint64> readDecimalInteger(const QString& text) {
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i == text.size())
        return std::nullopt;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const int digit = c - u'0';
        // Accumulate towards the sign so that the most negative value reads too.
        if (qMulOverflow(value, qint64(10), &value))
            return std::nullopt;
        if (negative ? qSubOverflow(value, qint64(digit), &value)
                     : qAddOverflow(value, qint64(digit), &value))
            return std::nullopt;
    }
    return value;
}

std::optional<qint64> integerAmount(const ISQuantum& amount) {
    if (amount.isInt())
        return amount.intValue();
    return readDecimalInteger(amount.stringValue());
}

} // namespace korvana
