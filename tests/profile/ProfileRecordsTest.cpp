// The answers of the profile's screens: orders, profile, wallet charge, wishlist, recently viewed,
// announcements and the about card.
#include "records/JsonReader.h"
#include "records/profile/AboutItem.h"
#include "records/profile/AnnouncementItemParent.h"
#include "records/profile/LastViewItem.h"
#include "records/profile/OrderHistoryItem.h"
#include "records/profile/ProfileVCItem.h"
#include "records/profile/WalletChargeItem.h"
#include "records/profile/WhishlistItem.h"

#include <gtest/gtest.h>
#include <string>

using namespace korvana;

namespace {

// Turns a decoding result into text: empty on success, otherwise the failure message, which begins
// with the key path of the offending value.
template <class T> std::string failureOf(const std::string& raw) {
    const auto r = decodeAnswer<T>(QByteArray::fromStdString(raw));
    return r ? std::string() : r.failure().message.toStdString();
}

struct Case {
    const char* name;
    std::string raw;
    std::string failure; // "" when it decodes; else the start of the key path
};

// Expected failures are compared as prefixes, so a case can name just the key path and leave out
// the wording after it. With an empty expectation the prefix is empty as well and the first loop
// would accept anything, so the second loop compares the full message for those cases.
template <class T> void check(const std::initializer_list<Case>& cases) {
    for (const Case& c : cases)
        EXPECT_EQ(failureOf<T>(c.raw).substr(0, c.failure.size()), c.failure) << c.name;
    for (const Case& c : cases)
        if (c.failure.empty()) {
            EXPECT_EQ(failureOf<T>(c.raw), "") << c.name;
        }
}

// An order; `extra` ends the object, `createdAt` and `orderId` replace those values ("" drops
// the key).
std::string order(const std::string& extra = {}, const std::string& createdAt = R"("d")",
                  const std::string& orderId = "5") {
    // Pieces are joined as raw JSON. order_id brings its own trailing comma, while created_at and
    // extra bring a leading one, so the object stays valid when one is left out. Passing "5" with
    // its quotes gives a text id, and without them a number.
    std::string o = "{";
    if (!orderId.empty())
        o += R"("order_id":)" + orderId + ",";
    // total is a number and subtotal a text on purpose of the checks below: both forms have to
    // decode within one order.
    o += R"("order_number":"#5","status":"on-hold","total":1200,"subtotal":"1000",)"
         R"("total_shipping":200,"currency":"T","line_items":[)"
         R"({"title":"t","vendor":[],"quantity":2,"image":"i"}])";
    if (!createdAt.empty())
        o += R"(,"created_at":)" + createdAt;
    return o + extra + "}";
}

} // namespace

TEST(ProfileRecordsTest, OrderHistory) {
    // Missing, null and empty data all decode, so a screen has to cope with each of them. Inside
    // an order the rules are strict: a missing created_at or a text or negative order_id fails the
    // whole answer, and the path names the index, as in data[0].
    check<OrderHistoryItem>({
        {"orders", R"({"status":true,"data":[)" + order() + "]}", ""},
        {"no data", R"({"status":false})", ""},
        {"null data", R"({"status":true,"data":null})", ""},
        {"empty", R"({"status":true,"data":[]})", ""},
        {"no created_at", R"({"status":true,"data":[)" + order({}, "") + "]}",
         "data[0].created_at: missing"},
        {"text order id", R"({"status":true,"data":[)" + order({}, R"("d")", R"("5")") + "]}",
         "data[0].order_id"},
        {"negative order id", R"({"status":true,"data":[)" + order({}, R"("d")", "-5") + "]}",
         "data[0].order_id"},
        {"vendor as number",
         R"({"status":true,"data":[{"order_id":5,"order_number":"#5","status":"s","total":1,"subtotal":1,"total_shipping":1,"currency":"T","line_items":[{"title":"t","vendor":7,"quantity":2,"image":"i"}],"created_at":"d"}]})",
         "data[0].line_items[0].vendor"},
        {"quantity as text",
         R"({"status":true,"data":[{"order_id":5,"order_number":"#5","status":"s","total":1,"subtotal":1,"total_shipping":1,"currency":"T","line_items":[{"title":"t","quantity":"2","image":"i"}],"created_at":"d"}]})",
         "data[0].line_items[0].quantity"},
    });
    // isExpanded is not taken from the answer: the JSON says true, yet the field keeps false.
    const auto r = decodeAnswer<OrderHistoryItem>(QByteArray::fromStdString(
        R"({"status":true,"data":[)" + order(R"(,"isExpanded":true)") + "]}"));
    ASSERT_TRUE(r);
    const OrderHistoryItemData& o = r->data->at(0);
    EXPECT_FALSE(o.isExpanded);
    // The two amounts keep the form they arrived in: 1200 stays an integer and "1000" stays a
    // string, with no conversion between them.
    EXPECT_EQ(o.total, ISQuantum::integer(1200));
    EXPECT_EQ(o.subtotal, ISQuantum::string(QStringLiteral("1000")));
    EXPECT_TRUE(o.line_items.at(0).vendor->isArray());
}

TEST(ProfileRecordsTest, ProfileAndWalletCharge) {
    // A fragment without braces, so that a case can close the object at once or append more keys
    // that start with a comma.
    const std::string user = R"("name":"N","username":"u","email":"e")";
    // The balance and the gateway list may be absent, but when present they must have the right
    // type. A balance of "12000" as text fails the whole answer, unlike the order's subtotal,
    // which may be text.
    check<ProfileVCItem>({
        {"full",
         R"({"status":true,"data":{"userData":{)" + user +
             R"(,"woo_ballance":12000,"gateway_list":[{"id":"a","title":"A"}]}}})",
         ""},
        {"no balance", R"({"status":true,"data":{"userData":{)" + user + "}}}", ""},
        {"no data", R"({"status":true})", ""},
        {"balance as text",
         R"({"status":true,"data":{"userData":{)" + user + R"(,"woo_ballance":"12000"}}})",
         "data.userData.woo_ballance"},
        {"bad gateway",
         R"({"status":true,"data":{"userData":{)" + user +
             R"(,"gateway_list":[{"id":1,"title":"A"}]}}})",
         "data.userData.gateway_list[0].id"},
        {"no email", R"({"status":true,"data":{"userData":{"name":"N","username":"u"}}})",
         "data.userData.email: missing"},
    });
    // A refusal and an answer without a redirect both decode, so it is left to the caller to tell
    // them from a charge that can go on. The status itself must be a boolean; the text "true"
    // fails.
    check<WalletChargeItem>({
        {"redirect", R"({"status":true,"data":{"redirect":"https://pay"}})", ""},
        {"no redirect", R"({"status":true,"data":{}})", ""},
        {"refused", R"({"status":false,"error":{"message":"m"}})", ""},
        {"redirect number", R"({"status":true,"data":{"redirect":5}})", "data.redirect"},
        {"status text", R"({"status":"true"})", "status"},
    });
}

TEST(ProfileRecordsTest, ListsAndAbout) {
    const std::string entry =
        R"({"id":3,"title":"t","EN_title":"e","thumbnail":"i","regular_price":"1500","currency":"T"})";
    // Here the list sits under data.wishlist, so a bare list as data fails, even an empty one. A
    // status of false does not keep a list from decoding.
    check<WhishlistItem>({
        {"list", R"({"status":false,"data":{"wishlist":[)" + entry + "]}}", ""},
        {"empty", R"({"status":true,"data":{"wishlist":[]}})", ""},
        {"data as empty list", R"({"status":true,"data":[]})", "data"},
        {"id as text",
         R"({"status":true,"data":{"wishlist":[{"id":"3","title":"t","EN_title":"e","thumbnail":"i","currency":"T"}]}})",
         "data.wishlist[0].id"},
    });
    const std::string product =
        R"({"id":1,"title":"t","image":"i","in_stock":true,"price":100,"currency":"T"})";
    // Unlike the wishlist, data is the list itself, and an empty one is fine. The "no in_stock"
    // entry lacks its price too, but the failure names only in_stock.
    check<LastViewItem>({
        {"list", R"({"status":false,"data":[)" + product + "]}", ""},
        {"empty", R"({"status":true,"data":[]})", ""},
        {"no in_stock",
         R"({"status":true,"data":[{"id":1,"title":"t","image":"i","currency":"T"}]})",
         "data[0].in_stock: missing"},
        {"data false", R"({"status":true,"data":false})", "data"},
        {"error as list", R"({"status":true,"error":[]})", "error"},
    });
    // The error value is not looked at for announcements, so the number 7 decodes, whereas a
    // recently viewed answer with a wrongly typed error fails.
    check<AnnouncementItemParent>({
        {"list",
         R"({"status":true,"data":[{"id":1,"title":"t","excerpt":"x","content":"c","image":"i","date":"d"}]})",
         ""},
        {"error ignored", R"({"status":true,"error":7})", ""},
        {"no excerpt",
         R"({"status":true,"data":[{"id":1,"title":"t","content":"c","image":"i","date":"d"}]})",
         "data[0].excerpt: missing"},
    });
    // A complete card decodes even with status false, which the about screen's retry test relies
    // on. The phone must be text; a number fails.
    check<AboutItem>({
        {"card",
         R"({"status":false,"data":{"top_logo":"l","app_slogan":"s","app_Email":"e","app_telegramID":"t","app_phone":"p","app_copyright":"c"}})",
         ""},
        {"phone number",
         R"({"status":true,"data":{"top_logo":"l","app_slogan":"s","app_Email":"e","app_telegramID":"t","app_phone":5,"app_copyright":"c"}})",
         "data.app_phone"},
    });
}
