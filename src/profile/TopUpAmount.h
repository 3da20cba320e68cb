#pragma once

#include <QString>

#include <optional>

namespace korvana {

// The amount field of the wallet top-up: digits only, a value from 1 to one billion. Each edit
// is judged on the text it would leave, typed or pasted alike; the empty field is allowed so the
// last digit can be deleted.
class TopUpAmount {
public:
    static constexpr qint64 maximum = 1000000000;

    // Whether the field may hold `candidate`.
    static bool allows(const QString& candidate);
    // The amount the field's text sends, or nothing when it holds no amount.
    static std::optional<qint64> amount(const QString& text);
};

} // namespace korvana
