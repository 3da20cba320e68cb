#pragma once

#include "records/signin/ErrorItem.h"

#include <QString>

#include <optional>

namespace korvana::json {
class Value;
}

namespace korvana {

// The account handed from screen to screen on the code and password-reset roads. Decoded
// forgivingly: damaged "id", "username" and "email" values fall back to their defaults; only the
// token must be a text.
struct RegisterVCItemUser {
    std::optional<quint64> id;
    QString username;
    QString email;
    QString userToken;
};

// Shared by the answers of "Register" and "forgetPass".
struct RegisterVCItemData {
    std::optional<QString> message;
    std::optional<bool> verify; // "Register" only: the new account must confirm a code first
    RegisterVCItemUser user;
};

// The answer of "Register".
struct RegisterVCItem {
    bool status = false;
    std::optional<ErrorItem> error;
    std::optional<RegisterVCItemData> data;
};

bool decode(json::Value v, RegisterVCItemUser& out);
bool decode(json::Value v, RegisterVCItemData& out);
bool decode(json::Value v, RegisterVCItem& out);

} // namespace korvana
