/*
 * Splits the seconds left until an end time into hours, minutes and seconds, and formats them as
 * text.
 */
#include "base/Countdown.h"

namespace korvana {

Countdown Countdown::until(const QDateTime& now, const std::optional<QDateTime>& end) {
    if (!end || !end->isValid() || !now.isValid())
        return {};
    const qint64 left = now.secsTo(*end);
    if (left <= 0)
        return {};
    // Hours are not capped at 24: 93785 seconds left give 26, 3 and 5.
    return {left / 3600, (left % 3600) / 60, left % 60};
}

QString Countdown::text() const {
    return twoDigits(hours) + u':' + twoDigits(minutes) + u':' + twoDigits(seconds);
}

QString Countdown::twoDigits(qint64 value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace korvana
