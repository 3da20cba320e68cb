// The records that several subsystems share: the error part of answers, the vendor and its
// two-shape card value, a product's attributes and variations, the cart answer, a payment
// gateway and the wishlist toggle's answer.
#include "records/JsonReader.h"
#include "records/catalogue/SubCategoryVendorQuantum.h"
#include "records/checkout/CartItem.h"
#include "records/checkout/PaymentMethodItemMethod.h"
#include "records/product/ProductItemDataAttribute.h"
#include "records/product/ProductItemDataVariation.h"
#include "records/product/VendorItem.h"
#include "records/profile/AddToWishlistItem.h"
#include "records/signin/ErrorItem.h"

#include <gtest/gtest.h>
#include <string>

using namespace korvana;

namespace {

QByteArray bytes(const std::string& s) {
    return QByteArray::fromStdString(s);
}

// The zip is a text here; the vendor test swaps it for a number to break the nested address.
const std::string kAddress =
    R"({"city":"Tehran","zip":"1234","country":"IR","street_1":"Main 1","street_2":""})";

// The argument is put in before the closing brace and replaces nothing, so it has to start with a
// comma to keep the JSON valid.
std::string vendor(const std::string& replace = {}) {
    std::string v = R"({"phone":"021","address":)" + kAddress +
                    R"(,"email":"a@b.c","banner":"b.png","gravatar":"g.png","vendor_id":7,)"
                    R"("store_name":"Aftab")";
    return v + replace + "}";
}

// A failure's key path, or "" for success.
template <class T> std::string failureOf(const std::string& raw) {
    const auto r = decodeAnswer<T>(bytes(raw));
    return r ? std::string() : r.failure().message.toStdString();
}

// A non-empty failure is compared as a prefix of the real message. "in_stock" therefore pins the
// key that failed and leaves the wording after it open, while "currency: missing" pins the reason
// too.
struct Case {
    const char* name;
    std::string raw;
    std::string failure; // "" when the record decodes
};

} // namespace

// Only the message has to be there. The code and goVerify may be left out, but when present they
// must have the right type: "-12" as a text and 1 for a boolean both fail the record.
TEST(SharedRecordsTest, ErrorItem) {
    const Case cases[] = {
        {"all", R"({"errorCode":-12,"goVerify":true,"message":"m"})", ""},
        {"message only", R"({"message":"m"})", ""},
        {"null code", R"({"errorCode":null,"message":"m"})", ""},
        {"no message", R"({"errorCode":-12})", "message: missing"},
        {"code as text", R"({"errorCode":"-12","message":"m"})", "errorCode: expected a number"},
        {"goVerify as 1", R"({"goVerify":1,"message":"m"})", "goVerify: expected a boolean"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(failureOf<ErrorItem>(c.raw).substr(0, c.failure.size()), c.failure) << c.name;
    // A decoded code of -12 has to match tokenExpired and no other code tested here.
    const auto e = decodeAnswer<ErrorItem>(bytes(R"({"errorCode":-12,"message":"m"})"));
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->hasCode(ErrorItem::tokenExpired));
    EXPECT_FALSE(e->hasCode(ErrorItem::phoneNotConfirmed));
}

TEST(SharedRecordsTest, VendorItem) {
    const auto v = decodeAnswer<VendorItem>(bytes(vendor()));
    ASSERT_TRUE(v) << v.failure().message.toStdString();
    EXPECT_EQ(v->vendorId, 7u);
    EXPECT_EQ(v->storeName, QStringLiteral("Aftab"));
    EXPECT_EQ(v->address.street1, QStringLiteral("Main 1"));

    // The phone is the one tolerant field.
    for (const char* phone : {R"("phone":21,)", R"("phone":null,)", ""}) {
        std::string raw = vendor();
        // The length 14 takes in the comma after the phone, so replacing the member with an empty
        // text still leaves valid JSON. The other replacements below also count characters by
        // hand: a changed sample value in vendor() or kAddress needs its search text and length
        // changed here.
        raw.replace(raw.find(R"("phone":"021",)"), 14, phone);
        const auto r = decodeAnswer<VendorItem>(bytes(raw));
        ASSERT_TRUE(r) << phone;
        EXPECT_EQ(r->phone, QString()) << phone;
    }
    std::string numericZip = vendor();
    // The zip sits in the nested address, and its wrong type fails the whole vendor.
    numericZip.replace(numericZip.find(R"("zip":"1234")"), 12, R"("zip":1234)");
    EXPECT_NE(failureOf<VendorItem>(numericZip), "");
    std::string textId = vendor();
    // A vendor id must be a JSON number. Digits in a text are refused here, unlike the ids of cart
    // lines.
    textId.replace(textId.find(R"("vendor_id":7)"), 13, R"("vendor_id":"7")");
    EXPECT_NE(failureOf<VendorItem>(textId), "");
    std::string negative = vendor();
    // The id is unsigned, so -7 has to be refused and must not wrap around to a huge positive id.
    negative.replace(negative.find(R"("vendor_id":7)"), 13, R"("vendor_id":-7)");
    EXPECT_NE(failureOf<VendorItem>(negative), "");
    std::string noEmail = vendor();
    noEmail.replace(noEmail.find(R"("email":"a@b.c",)"), 16, "");
    EXPECT_EQ(failureOf<VendorItem>(noEmail), "email: missing");
}

// An object is tried as a full vendor and a list as texts. When neither fits, the error is the
// plain "missingValue" without a key path, so {} does not report which vendor field was missing.
TEST(SharedRecordsTest, VendorQuantumTriesTheVendorThenTexts) {
    const auto read = [](const std::string& raw) {
        return decodeAnswer<SubCategoryVendorQuantum>(bytes(raw));
    };
    const auto asVendor = read(vendor());
    ASSERT_TRUE(asVendor);
    ASSERT_TRUE(asVendor->isValue());
    EXPECT_EQ(asVendor->vendorIfAny()->storeName, QStringLiteral("Aftab"));
    const auto none = read("[]");
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->isArray());
    // The list shape has no vendor to point to, so vendorIfAny() returns a null pointer and
    // callers must test it before use.
    EXPECT_EQ(none->vendorIfAny(), nullptr);
    for (const char* bad : {"{}", "[1]", "\"x\"", "7"})
        EXPECT_EQ(failureOf<SubCategoryVendorQuantum>(bad), "missingValue") << bad;
}

// Attribute rows may be left out, but a row that is there must be complete, and the failure names
// its position, as in "subAttributes[0].options: missing". In a variation's attributes a null
// option and a missing value are told apart in the message.
TEST(SharedRecordsTest, AttributesAndVariations) {
    const Case attributes[] = {
        {"rows", R"({"title":"T","subAttributes":[{"name":"n","options":"o"}]})", ""},
        {"no rows", R"({"title":"T"})", ""},
        {"null rows", R"({"title":"T","subAttributes":null})", ""},
        {"rows object", R"({"title":"T","subAttributes":{}})", "subAttributes"},
        {"row without options", R"({"title":"T","subAttributes":[{"name":"n"}]})",
         "subAttributes[0].options: missing"},
    };
    for (const Case& c : attributes)
        EXPECT_EQ(failureOf<ProductItemDataAttribute>(c.raw).substr(0, c.failure.size()), c.failure)
            << c.name;
    // An empty list stays a present list with no rows. It is not folded into the case where
    // subAttributes is missing.
    const auto empty =
        decodeAnswer<ProductItemDataAttribute>(bytes(R"({"title":"T","subAttributes":[]})"));
    ASSERT_TRUE(empty && empty->subAttributes);
    EXPECT_TRUE(empty->subAttributes->isEmpty());

    const std::string attribute =
        R"({"id":1,"name":"Color","option":"Red","type":"t","value":"v"})";
    // The given fields are followed directly by "attributes", so the text must end with a comma.
    const auto variation = [&](const std::string& fields) {
        return R"({"id":9,"currency":"T",)" + fields + R"("attributes":[)" + attribute + "]}";
    };
    const Case variations[] = {
        {"full",
         variation(
             R"("regular_price":1500,"sale_price":"1400","stock_quantity":3,"in_stock":true,"image":"i",)"),
         ""},
        {"fractional price", variation(R"("regular_price":1500.5,"in_stock":true,)"), ""},
        {"in_stock 1", variation(R"("in_stock":1,)"), "in_stock"},
        {"no currency", R"({"id":9,"in_stock":true,"attributes":[]})", "currency: missing"},
        {"option null",
         R"({"id":9,"currency":"T","in_stock":true,"attributes":[{"id":1,"name":"n","option":null,"type":"t","value":"v"}]})",
         "attributes[0].option: null"},
        {"no value",
         R"({"id":9,"currency":"T","in_stock":true,"attributes":[{"id":1,"name":"n","option":"o","type":"t"}]})",
         "attributes[0].value: missing"},
    };
    for (const Case& c : variations)
        EXPECT_EQ(failureOf<ProductItemDataVariation>(c.raw).substr(0, c.failure.size()), c.failure)
            << c.name;
    // The two prices keep the type they came in: 1500 is an integer and "1400" a text. The image
    // was not sent and reads as an empty text, not as a failure.
    const auto full = decodeAnswer<ProductItemDataVariation>(
        bytes(variation(R"("regular_price":1500,"sale_price":"1400","in_stock":true,)")));
    ASSERT_TRUE(full);
    EXPECT_EQ(full->regularPrice, ISQuantum::integer(1500));
    EXPECT_EQ(full->salePrice, ISQuantum::string(QStringLiteral("1400")));
    EXPECT_EQ(full->image, QString());
    EXPECT_EQ(full->attributes.at(0).option, QStringLiteral("Red"));
    // A fractional price fits neither shape of the quantum. It is dropped, leaving the price
    // without a value, and the variation survives.
    const auto fractional = decodeAnswer<ProductItemDataVariation>(
        bytes(variation(R"("regular_price":1500.5,"in_stock":true,)")));
    ASSERT_TRUE(fractional);
    EXPECT_FALSE(fractional->regularPrice);
}

namespace {

// The id and quantity are pasted in as raw JSON, so the caller decides the type: 15 gives a number
// and "\"15\"" a text. Anything in extra goes after the last member and must start with a comma.
std::string cartLine(const std::string& id, const std::string& quantity,
                     const std::string& extra = {}) {
    return R"({"id":)" + id + R"(,"name":"n","en_name":"e","type":"simple","quantity":)" +
           quantity + R"(,"in_stock":true,"stock_quantity":5,"thumbnail":"t")" + extra + "}";
}

// Takes the lines already joined by commas; an empty text gives an empty cart. The totals are
// fixed, and the shipping total of 2 is checked further down.
std::string cart(const std::string& items) {
    return R"({"status":true,"data":{"items":[)" + items +
           R"(],"total":{"subtotal":1,"discount_total":0,"total_tax":0,"shipping_total":2,"total":3}}})";
}

} // namespace

// Ids and quantities may be numbers or texts of digits, and have their own error text when neither
// works: "15a", true and -15 are refused as ids, an empty text and null as quantities. The
// neighbouring stock_quantity is strict and refuses "5", as do the totals.
TEST(SharedRecordsTest, CartLinesReadNumbersOrDigitTexts) {
    const Case cases[] = {
        {"id number", cart(cartLine("15", "2")), ""},
        {"id text", cart(cartLine("\"15\"", "\"2\"")), ""},
        {"id with letter", cart(cartLine("\"15a\"", "2")),
         "data.items[0].id: Id is not convertible to int"},
        {"id bool", cart(cartLine("true", "2")), "data.items[0].id: Id is not convertible to int"},
        {"id negative", cart(cartLine("-15", "2")),
         "data.items[0].id: Id is not convertible to int"},
        {"quantity empty text", cart(cartLine("15", "\"\"")),
         "data.items[0].quantity: Quantity is not convertible to int"},
        {"quantity null", cart(cartLine("15", "null")),
         "data.items[0].quantity: Quantity is not convertible to int"},
        {"stock as text",
         cart(
             R"({"id":1,"name":"n","en_name":"e","type":"s","quantity":1,"in_stock":true,"stock_quantity":"5","thumbnail":"t"})"),
         "data.items[0].stock_quantity"},
        {"total as text",
         R"({"status":true,"data":{"items":[],"total":{"subtotal":"1","discount_total":0,"total_tax":0,"shipping_total":0,"total":0}}})",
         "data.total.subtotal"},
        {"data null", R"({"status":false,"data":null,"error":{"message":"m"}})", ""},
        {"error without message", R"({"status":false,"error":{}})", "error.message: missing"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(failureOf<CartItem>(c.raw).substr(0, c.failure.size()), c.failure) << c.name;

    // One cart carries three lines to show that a bad optional field harms only itself. The first
    // has no vendor, the second an empty list, the third an empty object, which fits no vendor
    // shape.
    const auto r = decodeAnswer<CartItem>(bytes(
        cart(cartLine("\"15\"", "\"2\"") + "," + cartLine("16", "0", R"(,"vendor":[])") + "," +
             cartLine("17", "1",
                      R"(,"vendor":{},"regular_price":12.5,"sale_price":"900","currency":5)"))));
    ASSERT_TRUE(r) << r.failure().message.toStdString();
    const auto& items = r->data->items;
    EXPECT_EQ(items.at(0).id, 15u);
    EXPECT_EQ(items.at(0).quantity, 2);
    EXPECT_FALSE(items.at(0).vendor);
    ASSERT_TRUE(items.at(1).vendor);
    EXPECT_TRUE(items.at(1).vendor->isArray());
    // The third line keeps its place in the cart: the {} vendor, the price 12.5 and the numeric
    // currency are each left without a value, while the sale price "900" beside them is kept as
    // text.
    EXPECT_FALSE(items.at(2).vendor);
    EXPECT_FALSE(items.at(2).regular_price);
    EXPECT_EQ(items.at(2).sale_price, ISQuantum::string(QStringLiteral("900")));
    EXPECT_FALSE(items.at(2).currency);
    EXPECT_EQ(r->data->total.shipping_total, 2);
    // The quantities are 2, 0 and 1. Two lines are above zero, so the badge shows 2 and not the
    // sum of 3.
    EXPECT_EQ(cartBadgeCount(items), 2);
}

// The badge counts lines, not pieces: two lines of 3 give 2, not 6. Zero and negative quantities
// do not count.
TEST(SharedRecordsTest, CartBadgeCountsLinesAboveZero) {
    // Only the quantity is set on each line, as it is what the count depends on here.
    const auto lines = [](std::initializer_list<qint64> quantities) {
        QList<CartItemDataItem> out;
        for (qint64 q : quantities) {
            CartItemDataItem line;
            line.quantity = q;
            out.append(line);
        }
        return out;
    };
    EXPECT_EQ(cartBadgeCount(lines({2, 0, 1})), 2);
    EXPECT_EQ(cartBadgeCount(lines({})), 0);
    EXPECT_EQ(cartBadgeCount(lines({-1})), 0);
    EXPECT_EQ(cartBadgeCount(lines({3, 3})), 2);
}

// The gateway id must be a text, so 3 is refused, and the title is required. The wishlist answer
// needs a real boolean as its status, but can come without an error part.
TEST(SharedRecordsTest, GatewayAndWishlistAnswer) {
    const Case gateways[] = {
        {"icon", R"({"id":"zp","title":"Zarin","icon":"i.png"})", ""},
        {"no icon", R"({"id":"zp","title":"Zarin","icon":null})", ""},
        {"numeric id", R"({"id":3,"title":"Zarin"})", "id"},
        {"no title", R"({"id":"zp"})", "title: missing"},
    };
    for (const Case& c : gateways)
        EXPECT_EQ(failureOf<PaymentMethodItemMethod>(c.raw).substr(0, c.failure.size()), c.failure)
            << c.name;
    EXPECT_EQ(failureOf<AddToWishlistItem>(R"({"status":true})"), "");
    EXPECT_EQ(failureOf<AddToWishlistItem>(R"({"status":1})").substr(0, 6), "status");
    // A refusal is still a well-formed answer. It decodes with status false, and the reason is
    // read from its error part, so a caller cannot take a successful decode for a successful
    // toggle.
    const auto refused = decodeAnswer<AddToWishlistItem>(
        bytes(R"({"status":false,"error":{"errorCode":-12,"message":"m"}})"));
    ASSERT_TRUE(refused);
    EXPECT_TRUE(hasErrorCode(refused->error, ErrorItem::tokenExpired));
}
