#pragma once

#include "records/signin/ErrorItem.h"

#include <QString>

#include <optional>

namespace korvana {

// The order the server created.
struct GoPaymentItemData {
    QString status;
    quint64 orderID = 0;
    QString redirect; // the gateway's payment page
};

// The answer of "goPayment".
struct GoPaymentItem {
    bool status = false;
    std::optional<ErrorItem> error;
    std::optional<GoPaymentItemData> data;
};

bool decode(json::Value v, GoPaymentItemData& out);
bool decode(json::Value v, GoPaymentItem& out);

} // namespace korvana
