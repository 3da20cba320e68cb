/*
 * Turns a cart count into its badge text, for example 3 into "3".
 */
#include "shell/CartBadge.h"

namespace korvana {

std::optional<QString> cartBadgeValue(qint64 count) {
    if (count == 0)
        return std::nullopt;
    return QString::number(count);
}

} // namespace korvana
