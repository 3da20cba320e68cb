/*
 * Checks that a decimal reader gives the same result for UTF-16 and UTF-8 text, and no value for
 * anything but a whole number.
 */
#include "platform/DecimalInteger.h"

#include <QString>

#include <gtest/gtest.h>
#include <limits>

using namespace korvana::platform;

TEST(DecimalInteger, ReadsOnlyWholeBase10NumbersInBothEncodings) {
    // The long rows sit at the edges of qint64: one past the maximum gives no value instead of
    // wrapping. The last row is a digit outside ASCII.
    const struct {
        const char* text;
        std::optional<qint64> value;
    } cases[] = {
        {"900", 900},
        {"+7", 7},
        {"-3", -3},
        {"", std::nullopt},
        {"9a", std::nullopt},
        {" 9", std::nullopt},
        {"+", std::nullopt},
        {"9223372036854775807", std::numeric_limits<qint64>::max()},
        {"9223372036854775808", std::nullopt},
        {"-9223372036854775808", std::numeric_limits<qint64>::min()},
        {"۹", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readDecimalInteger(QString::fromUtf8(c.text)), c.value) << c.text;
        EXPECT_EQ(readDecimalInteger(std::string_view(c.text)), c.value) << c.text;
    }
}
