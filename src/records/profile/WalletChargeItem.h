#pragma once

#include "records/signin/ErrorItem.h"

#include <QString>

#include <optional>

namespace korvana {

struct WalletChargeItemData {
    std::optional<QString> redirect; // the gateway's payment page
};

// The answer of "walletCharge".
struct WalletChargeItem {
    bool status = false;
    std::optional<ErrorItem> error;
    std::optional<WalletChargeItemData> data;
};

bool decode(json::Value v, WalletChargeItemData& out);
bool decode(json::Value v, WalletChargeItem& out);

} // namespace korvana
