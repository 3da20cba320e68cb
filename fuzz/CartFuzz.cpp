// The cart's answer (with the properties every answer keeps) and the badge count made from it.
#include "FuzzProperties.h"
#include "records/JsonReader.h"
#include "records/checkout/CartItem.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace korvana;
    const QByteArray body(reinterpret_cast<const char*>(data), qsizetype(size));
    fuzz::checkProperties(body, [](const QByteArray& bytes) {
        return fuzz::outcomeOf(decodeAnswer<CartItem>(bytes));
    });
    const auto cart = decodeAnswer<CartItem>(body);
    if (cart.ok() && cart.value().data) {
        // Lines, not units: never more than there are lines, never below zero.
        const qint64 badge = cartBadgeCount(cart.value().data->items);
        if (badge < 0 || badge > cart.value().data->items.size())
            std::abort();
    }
    return 0;
}
