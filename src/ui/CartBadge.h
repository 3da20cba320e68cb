#pragma once

#include "platform/Result.h"

namespace korvana {

// An add to cart whose answer was lost on the way (the connection dropped, the answer came cut
// short, broken or not at all) may still have put the line in the store's cart, and it is not
// sent again. The cart is read again instead, so the cart badge shows what the store holds. A
// failure that kept the request from going out reads nothing; a failed read changes nothing.
void rereadCartAfterLostAdd(const Failure& failure);

} // namespace korvana
