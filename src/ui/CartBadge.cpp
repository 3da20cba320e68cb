/*
 * Sets the cart count from a fresh read of the store's cart when a failed add leaves it open
 * whether the item went in.
 */
#include "ui/CartBadge.h"

#include "base/AppValues.h"
#include "client/Service.h"
#include "records/checkout/CartItem.h"

namespace korvana {

void rereadCartAfterLostAdd(const Failure& failure) {
    if (failure.kind != Failure::Kind::Transfer && failure.kind != Failure::Kind::Decoding)
        return;
    Service::shared().retrieveCart([](Result<CartItem> answer) {
        if (answer && answer->data)
            AppValues::shared().setCartCount(cartBadgeCount(answer->data->items));
    });
}

} // namespace korvana
