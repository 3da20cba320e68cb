#pragma once

#include <QtGlobal>

#include <optional>

namespace korvana::json {
class Value;
}

namespace korvana {

// The answer of "applyWallet" and "spyWallet".
struct ApplyWalletItem {
    bool status = false;
    std::optional<qint64> cartTotal;      // the payable total after the credit
    std::optional<qint64> appliedBalance; // the credit used
};

bool decode(json::Value v, ApplyWalletItem& out);

} // namespace korvana
