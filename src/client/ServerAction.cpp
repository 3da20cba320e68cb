/*
 * Finds an action's declared retry mode by an exact, case-sensitive scan of the constant table.
 */
#include "client/ServerAction.h"

#include <QLatin1String>

namespace korvana {

std::optional<RetryMode> declaredRetryMode(QStringView action) {
    for (const ServerAction& entry : serverActions)
        if (action == QLatin1String(entry.name))
            return entry.mode;
    return std::nullopt;
}

} // namespace korvana
