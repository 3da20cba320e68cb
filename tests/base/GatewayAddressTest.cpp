/*
 * Checks that gatewayAddress gives a value for https with a host and for plain http to the device
 * itself, with or without a port, and none for other schemes, a missing host, a space in the host
 * or empty text.
 */
#include "base/GatewayAddress.h"

#include <gtest/gtest.h>

using namespace korvana;

TEST(GatewayAddressTest, HttpsOrLoopbackHttpOnly) {
    const struct {
        const char* text;
        bool opens;
    } cases[] = {
        {"https://pay.example/order/5?x=1", true},
        {"http://127.0.0.1:8088/demo/pay/?order=5", true},
        {"http://localhost/pay", true},
        {"http://[::1]:9/pay", true},
        {"http://pay.example/order", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"tg://resolve?domain=x", false},
        {"https://", false},
        {"https://pay example/x", false},
        {"not an address", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gatewayAddress(QString::fromLatin1(c.text)).has_value(), c.opens) << c.text;
}
