#pragma once

#include "records/signin/ErrorItem.h"
#include "records/signin/RegisterVCItem.h"

#include <QString>

#include <optional>

namespace korvana::json {
class Value;
}

namespace korvana {

// The answer of "forgetPass": whether the server has sent a code to the account.
struct ForgetPassItem {
    bool status = false;
    std::optional<ErrorItem> error;
    std::optional<RegisterVCItemData> data;
};

bool decode(json::Value v, ForgetPassItem& out);

} // namespace korvana
