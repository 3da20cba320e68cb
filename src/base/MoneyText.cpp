#include "base/MoneyText.h"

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
    const QString& text = amount.stringValue();
    qsizetype i = 0;
    if (!text.isEmpty() && (text.at(0) == u'+' || text.at(0) == u'-'))
        i = 1;
    if (i == text.size())
        return std::nullopt;
    for (qsizetype j = i; j < text.size(); ++j)
        if (text.at(j) < u'0' || text.at(j) > u'9')
            return std::nullopt;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

} // namespace korvana
