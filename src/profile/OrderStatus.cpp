/*
 * Maps an order's status to its text key; only "on-hold" changes its spelling, to "onhold".
 */
#include "profile/OrderStatus.h"

namespace korvana {

QString orderStatusKey(const QString& status) {
    static const struct {
        const char* status;
        const char* key;
    } table[] = {
        {"failed", "failed"},       {"on-hold", "onhold"},      {"refunded", "refunded"},
        {"cancelled", "cancelled"}, {"completed", "completed"}, {"processing", "processing"},
        {"pending", "pending"},
    };
    for (const auto& row : table)
        if (status == QLatin1String(row.status))
            return QString::fromLatin1(row.key);
    // An unknown status gives an empty key, as does "Failed", because case counts.
    return {};
}

} // namespace korvana
