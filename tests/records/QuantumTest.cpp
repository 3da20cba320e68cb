/*
 * Checks how values that may arrive in two JSON shapes are decoded, such as a number or a text.
 * Each raw value is wrapped by read as the member "v" of an object, decoded into a Holder and
 * compared by check with the expected value or with none. The tables pin which shape wins and
 * which values fit neither.
 */
#include "records/Quantum.h"

#include "records/JsonReader.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

using namespace korvana;

namespace {

// A record holding one two-shape value under an optional key, the way the store's records hold
// them.
template <class Q> struct Holder { std::optional<Q> v; };
// Not called by name in these tests: decodeAnswer reaches it through the Holder overload.
template <class Q> bool decode(json::Value v, Holder<Q>& out) {
    const auto o = json::Object::open(v);
    return o && o->optional("v", out.v);
}

// The decoded value, or nothing when the record failed. A present value that fits no shape must
// fail with the value's own error.
template <class Q> std::optional<Q> read(const std::string& raw) {
    const auto r = decodeAnswer<Holder<Q>>(QByteArray::fromStdString("{\"v\":" + raw + "}"));
    if (!r) {
        EXPECT_EQ(r.failure().message, QStringLiteral("v: missingValue")) << raw;
        return std::nullopt;
    }
    EXPECT_TRUE(r->v.has_value()) << raw;
    return r->v;
}

template <class Q> struct Case {
    std::string raw;
    std::optional<Q> expected; // nothing: fails with missingValue
};

// Comparing optionals covers both outcomes: an expected nullopt matches only a read that failed.
template <class Q> void check(const std::initializer_list<Case<Q>>& cases) {
    for (const auto& c : cases)
        EXPECT_EQ(read<Q>(c.raw), c.expected) << c.raw;
}

} // namespace

// Whole numbers count as integers however they are written, so 12.0 gives 12, while 12.5 is
// refused and not rounded. The smallest qint64 fits; 18446744073709551615 is beyond its range and
// 1e400 beyond that of a double.
TEST(QuantumTest, IntegerOrTextTriesTheNumberFirst) {
    check<ISQuantum>({
        {"12", ISQuantum::integer(12)},
        {"\"12\"", ISQuantum::string(QStringLiteral("12"))},
        {"12.0", ISQuantum::integer(12)},
        {"-9223372036854775808", ISQuantum::integer(std::numeric_limits<qint64>::min())},
        {"\"\"", ISQuantum::string(QString())},
        {"12.5", std::nullopt},
        {"18446744073709551615", std::nullopt},
        {"1e400", std::nullopt},
        {"true", std::nullopt},
        {"{}", std::nullopt},
        {"[1]", std::nullopt},
    });
}

// Going through a number would lose the leading zeros of "0012".
TEST(QuantumTest, TextOrLongKeepsDigitsInTextsAsText) {
    check<LLSQuantum>({
        {"\"0012\"", LLSQuantum::string(QStringLiteral("0012"))},
        {"12", LLSQuantum::longValue(12)},
        {"-3", LLSQuantum::longValue(-3)},
        {"false", std::nullopt},
        {"1.5", std::nullopt},
    });
}

TEST(QuantumTest, BooleanOrTextNeverTakesANumber) {
    check<BSQuantum>({
        {"false", BSQuantum::boolean(false)},
        {"true", BSQuantum::boolean(true)},
        {"\"15\"", BSQuantum::string(QStringLiteral("15"))},
        {"15", std::nullopt},
        {"[]", std::nullopt},
    });
}

// A list must be all texts or all option objects; a mix fails. Only "value" is taken from an
// object: the label may be missing, but cannot stand in for it.
TEST(QuantumTest, AddressOptionsReadTextsThenOptionObjectsThenOneText) {
    const QStringList ab{QStringLiteral("a"), QStringLiteral("b")};
    check<AddressOptionQuantum>({
        {R"(["a","b"])", AddressOptionQuantum::array(ab)},
        {R"([{"value":"a","label":"A"},{"value":"b"}])", AddressOptionQuantum::array(ab)},
        {"[]", AddressOptionQuantum::array({})},
        {"\"a\"", AddressOptionQuantum::string(QStringLiteral("a"))},
        {R"([{"label":"a"}])", std::nullopt},
        {R"([{"value":1}])", std::nullopt},
        {"[1,2]", std::nullopt},
        {R"(["a",{"value":"b"}])", std::nullopt},
        {R"({"value":"a"})", std::nullopt},
        {"3", std::nullopt},
    });
}

// Uses decodeAnswer directly, because read expects a decoded record to hold a value.
TEST(QuantumTest, OptionalKeyWithNullOrMissingIsAbsentWithoutDecoding) {
    for (const char* body : {"{}", R"({"v":null})"}) {
        const auto is = decodeAnswer<Holder<ISQuantum>>(body);
        const auto option = decodeAnswer<Holder<AddressOptionQuantum>>(body);
        ASSERT_TRUE(is && option) << body;
        EXPECT_FALSE(is->v) << body;
        EXPECT_FALSE(option->v) << body;
    }
}
