#pragma once

#include "records/Quantum.h"
#include "records/signin/ErrorItem.h"

#include <QList>
#include <QString>

#include <optional>

namespace korvana {

// One product of the wishlist.
struct WishlistItemData {
    quint64 id = 0;
    QString title;
    QString EN_title;
    QString thumbnail;
    std::optional<ISQuantum> regular_price;
    QString currency;
};

struct WishlistItemWishlist {
    QList<WishlistItemData> wishlist;
};

// The answer of "Wishlist" (the type's spelling is the server protocol's).
struct WhishlistItem {
    bool status = false;
    std::optional<WishlistItemWishlist> data;
    std::optional<ErrorItem> error;
};

bool decode(json::Value v, WishlistItemData& out);
bool decode(json::Value v, WishlistItemWishlist& out);
bool decode(json::Value v, WhishlistItem& out);

} // namespace korvana
