#pragma once

#include "records/signin/ErrorItem.h"

#include <QString>

#include <optional>

namespace korvana::json {
class Value;
}

namespace korvana {

// The signed-in user of a "doLogin" answer. All four keys must be there, although the sign-in
// screen reads only the user name and the token.
struct LoginItemUser {
    QString name;
    QString username;
    QString userToken;
    QString email;
};

struct LoginItemData {
    LoginItemUser user;
};

// The answer of "doLogin".
struct LoginItem {
    bool status = false;
    std::optional<ErrorItem> error;
    std::optional<LoginItemData> data;
};

bool decode(json::Value v, LoginItemUser& out);
bool decode(json::Value v, LoginItemData& out);
bool decode(json::Value v, LoginItem& out);

} // namespace korvana
