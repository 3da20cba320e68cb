// The answers of the shipping step: "ConfirmShipping" and "edit_address".
#include "records/JsonReader.h"
#include "records/checkout/ConfirmShippingItem.h"
#include "records/checkout/EditAddressItem.h"

#include <gtest/gtest.h>
#include <string>

using namespace korvana;

namespace {

// Turns a decoding result into text, so that the tables below can hold their expectations as plain
// strings: empty after success, otherwise the failure's message, which begins with the key path.
template <class T> std::string failureOf(const std::string& raw) {
    const auto r = decodeAnswer<T>(QByteArray::fromStdString(raw));
    return r ? std::string() : r.failure().message.toStdString();
}

struct Case {
    const char* name;
    std::string raw;
    std::string failure; // "" when the answer decodes; else the start of its key path
};

const std::string kField = R"({"id":"billing_city","label":"City","value":"Tehran"})";
// Has no cost on purpose; rows that care about the cost build their entry with method() instead.
const std::string kMethod = R"({"id":"flat_rate:1","method_id":"flat_rate","label":"Courier"})";

// The methods are pasted between the brackets, so they may be empty or several joined by commas.
// The addresses are a whole JSON value, which lets a row pass a list, an object or a number.
std::string answer(const std::string& methods, const std::string& addresses) {
    return R"({"status":true,"data":{"shippingMethods":[)" + methods + R"(],"addresses":)" +
           addresses + "}}";
}

// The cost is raw JSON: 15000 gives a number, while a text has to bring its own quotes. field()
// treats its value the same way.
std::string method(const std::string& cost) {
    return R"({"id":"a","method_id":"m","label":"L","cost":)" + cost + "}";
}

std::string field(const std::string& value) {
    return R"({"id":"i","label":"L","value":)" + value + "}";
}

} // namespace

TEST(ShippingRecordsTest, AnswersDecodeByTheirRules) {
    // In the failing rows, a fault anywhere inside the addresses is reported at data.addresses as
    // a missing value, even when it lies in one field's value. A fault in a method names its place
    // in the list and its key, as in data.shippingMethods[0].cost.
    const Case cases[] = {
        {"addresses empty list", answer(kMethod, "[]"), ""},
        {"billing only", answer(kMethod, R"({"billing":[)" + kField + "]}"), ""},
        {"shipping null", answer(kMethod, R"({"billing":[],"shipping":null})"), ""},
        {"both empty", answer("", R"({"billing":[],"shipping":[]})"), ""},
        {"shipping without billing", answer(kMethod, R"({"shipping":[)" + kField + "]}"),
         "data.addresses: missingValue"},
        {"addresses a number", answer(kMethod, "3"), "data.addresses: missingValue"},
        {"value list of options",
         answer("", R"({"billing":[)" + field(R"([{"fa":"تهران","EN":"Tehran"}])") + "]}"), ""},
        {"value a number", answer("", R"({"billing":[)" + field("5") + "]}"),
         "data.addresses: missingValue"},
        {"value null", answer("", R"({"billing":[)" + field("null") + "]}"),
         "data.addresses: missingValue"},
        {"value list of texts", answer("", R"({"billing":[)" + field(R"(["a"])") + "]}"),
         "data.addresses: missingValue"},
        {"option without EN", answer("", R"({"billing":[)" + field(R"([{"fa":"x"}])") + "]}"),
         "data.addresses: missingValue"},
        {"cost absent", answer(kMethod, "[]"), ""},
        {"cost null", answer(method("null"), "[]"), ""},
        {"cost number", answer(method("15000"), "[]"), ""},
        {"cost text", answer(method(R"("15000")"), "[]"), ""},
        {"cost empty text", answer(method(R"("")"), "[]"), ""},
        {"cost fraction", answer(method("12.5"), "[]"), "data.shippingMethods[0].cost"},
        {"method without method_id", answer(R"({"id":"a","label":"L"})", "[]"),
         "data.shippingMethods[0].method_id: missing"},
        {"method id a number", answer(R"({"id":1,"method_id":"m","label":"L"})", "[]"),
         "data.shippingMethods[0].id"},
        {"data null", R"({"status":false,"data":null})", ""},
        {"no data", R"({"status":false,"error":{"errorCode":-12,"message":"m"}})", ""},
        {"data without methods", R"({"status":true,"data":{"addresses":[]}})",
         "data.shippingMethods: missing"},
        {"status missing", R"({"data":null})", "status: missing"},
        {"status a number", R"({"status":1})", "status"},
        {"status a text", R"({"status":"true"})", "status"},
        {"error and data together",
         R"({"status":false,"error":{"message":"m"},"data":{"shippingMethods":[],"addresses":[]}})",
         ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(failureOf<ConfirmShippingItem>(c.raw).substr(0, c.failure.size()), c.failure)
            << c.name;
}

TEST(ShippingRecordsTest, ShapesAndValuesAreKept) {
    const auto r = decodeAnswer<ConfirmShippingItem>(QByteArray::fromStdString(answer(
        method(R"("12000")") + "," + method("0"),
        R"({"billing":[)" + kField + "," + field(R"([{"fa":"تهران","EN":"Tehran"}])") + "]}")));
    ASSERT_TRUE(r.ok());
    // Refers into r, so r has to stay alive as long as data and parent are used.
    const ConfirmShippingItemData& data = *r->data;
    ASSERT_EQ(data.shippingMethods.size(), 2);
    // The two forms of a cost are not merged: "12000" stays a text and 0 stays a number, so code
    // that reads a cost has to handle both.
    EXPECT_TRUE(data.shippingMethods[0].cost->isString());
    EXPECT_TRUE(data.shippingMethods[1].cost->isInt());
    ASSERT_TRUE(data.addresses.isValue());
    const ConfirmShippingAddressParent& parent = data.addresses.parentValue();
    // The answer has no shipping key, which gives no value rather than an empty list.
    EXPECT_FALSE(parent.shipping.has_value());
    ASSERT_EQ(parent.billing.size(), 2);
    // A field's value keeps its form as well: the first is a plain text, the second a list of
    // options, each with its own names.
    EXPECT_EQ(parent.billing[0].value.stringValue(), QStringLiteral("Tehran"));
    ASSERT_TRUE(parent.billing[1].value.isArray());
    EXPECT_EQ(parent.billing[1].value.arrayValue()[0].EN, QStringLiteral("Tehran"));

    // An empty list where the object would be is a state of its own, so isEmpty() has to be asked
    // before parentValue() is used.
    const auto empty =
        decodeAnswer<ConfirmShippingItem>(QByteArray::fromStdString(answer("", "[]")));
    ASSERT_TRUE(empty.ok());
    EXPECT_TRUE(empty->data->addresses.isEmpty());
}

TEST(ShippingRecordsTest, EditAddressNeedsABooleanStatus) {
    // The status must be there and be a real boolean: the text "true" is turned down with a
    // failure at status, and a missing key is named as missing.
    const Case cases[] = {
        {"true", R"({"status":true,"data":{"x":1}})", ""},
        {"false", R"({"status":false})", ""},
        {"missing", R"({"data":{}})", "status: missing"},
        {"a text", R"({"status":"true"})", "status"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(failureOf<EditAddressItem>(c.raw).substr(0, c.failure.size()), c.failure)
            << c.name;
    // The table compares failure texts only, so this reads the decoded status itself.
    EXPECT_TRUE(decodeAnswer<EditAddressItem>(R"({"status":true})")->status);
}
