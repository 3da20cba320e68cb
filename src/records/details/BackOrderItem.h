#pragma once

namespace korvana::json {
class Value;
}

namespace korvana {

// The answer of "backorderForm": whether the store took the pre-order request.
struct BackOrderItem {
    bool status = false;
};

bool decode(json::Value v, BackOrderItem& out);

} // namespace korvana
