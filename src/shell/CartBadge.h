#pragma once

#include <QString>

#include <optional>

namespace korvana {

// The cart tab's badge for a count of cart lines: the count as a decimal text, none for 0.
std::optional<QString> cartBadgeValue(qint64 count);

} // namespace korvana
