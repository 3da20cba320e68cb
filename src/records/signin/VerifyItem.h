#pragma once

#include "records/signin/ErrorItem.h"

#include <QString>

#include <optional>

namespace korvana::json {
class Value;
}

namespace korvana {

// The answer of "verify" and of "setPassword"; any other key is ignored.
struct VerifyItem {
    bool status = false;
    std::optional<ErrorItem> error;
};

bool decode(json::Value v, VerifyItem& out);

} // namespace korvana
