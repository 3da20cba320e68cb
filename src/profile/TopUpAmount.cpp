#include "profile/TopUpAmount.h"

namespace korvana {

std::optional<qint64> TopUpAmount::amount(const QString& text) {
    // Ten digits at most keep the value far inside 64 bits before the range check.
    if (text.isEmpty() || text.size() > 10)
        return std::nullopt;
    qint64 value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    if (value < 1 || value > maximum)
        return std::nullopt;
    return value;
}

bool TopUpAmount::allows(const QString& candidate) {
    return candidate.isEmpty() || amount(candidate).has_value();
}

} // namespace korvana
