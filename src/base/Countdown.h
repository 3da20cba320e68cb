#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace korvana {

// What an offer's countdown shows: the remaining whole hours (days folded in, so two days and
// five hours read 53), minutes and seconds; all 0 once the end has passed or when there is none.
struct Countdown {
    qint64 hours = 0;
    qint64 minutes = 0;
    qint64 seconds = 0;

    static Countdown until(const QDateTime& now, const std::optional<QDateTime>& end);

    bool finished() const { return hours == 0 && minutes == 0 && seconds == 0; }
    // "hh:mm:ss", each part at least two digits.
    QString text() const;
    bool operator==(const Countdown&) const = default;

    // At least two digits: 5 -> "05", 53 -> "53", 120 -> "120".
    static QString twoDigits(qint64 value);
};

} // namespace korvana
