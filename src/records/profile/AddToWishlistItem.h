#pragma once

#include "records/signin/ErrorItem.h"

#include <optional>

namespace korvana {

// The answer of "addToWishlist" and "removeFromWishlist".
struct AddToWishlistItem {
    bool status = false;
    std::optional<ErrorItem> error;
};

bool decode(json::Value v, AddToWishlistItem& out);

} // namespace korvana
