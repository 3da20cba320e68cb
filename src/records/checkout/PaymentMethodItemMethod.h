#pragma once

#include <QString>

#include <optional>

namespace korvana::json {
class Value;
}

namespace korvana {

// One payment gateway, offered by the payment step and the wallet charge screen.
struct PaymentMethodItemMethod {
    QString id;
    QString title;
    std::optional<QString> icon; // the gateway's logo address
};

bool decode(json::Value v, PaymentMethodItemMethod& out);

} // namespace korvana
