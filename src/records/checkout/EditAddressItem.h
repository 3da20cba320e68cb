#pragma once

namespace korvana::json {
class Value;
}

namespace korvana {

// The answer of "edit_address": only whether the store took the address.
struct EditAddressItem {
    bool status = false;
};

bool decode(json::Value v, EditAddressItem& out);

} // namespace korvana
