#pragma once

#include "records/checkout/PaymentMethodItemMethod.h"
#include "records/signin/ErrorItem.h"

#include <QList>
#include <QString>

#include <optional>

namespace korvana {

// The signed-in user of the profile answer.
struct ProfileVCItemUser {
    QString name;
    QString username;
    QString email;
    std::optional<QList<PaymentMethodItemMethod>> gatewayList;
    std::optional<qint64> balance; // the wallet credit
};

struct ProfileVCItemData {
    ProfileVCItemUser userData;
};

// The answer of "getProfile".
struct ProfileVCItem {
    bool status = false;
    std::optional<ErrorItem> error;
    std::optional<ProfileVCItemData> data;
};

bool decode(json::Value v, ProfileVCItemUser& out);
bool decode(json::Value v, ProfileVCItemData& out);
bool decode(json::Value v, ProfileVCItem& out);

} // namespace korvana
