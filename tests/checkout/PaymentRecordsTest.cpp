/*
 * Feeds hand-written JSON answers to decodeAnswer and checks which ones the payment records take
 * and at which key the others fail. The tables go through check(), which calls failureOf() for
 * each case and compares the start of the message. The last test needs no JSON records: it builds
 * the payment data in place and tries the PaymentChoices helpers on it.
 */
#include "checkout/PaymentChoices.h"
#include "records/JsonReader.h"
#include "records/checkout/ApplyWalletItem.h"
#include "records/checkout/GoPaymentItem.h"
#include "records/checkout/PaymentMethodItem.h"

#include <gtest/gtest.h>
#include <string>

using namespace korvana;

namespace {

// T appears in no parameter, so the caller has to name the record type. Success is reported as an
// empty string, which lets a table hold both outcomes in one column.
template <class T> std::string failureOf(const std::string& raw) {
    const auto r = decodeAnswer<T>(QByteArray::fromStdString(raw));
    return r ? std::string() : r.failure().message.toStdString();
}

struct Case {
    const char* name;
    std::string raw;
    std::string failure; // "" decodes; else the start of the key path
};

// Only as many characters as the case gives are compared: "data.orderID" accepts whatever the
// message says after that key, while "data.total.total_tax: missing" also fixes the reason. A case
// that decodes against expectation yields "" and fails too. Failures are not fatal, so the
// remaining cases still run, and the name tells which one broke.
template <class T> void check(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        const std::string got = failureOf<T>(c.raw);
        if (c.failure.empty()) {
            EXPECT_EQ(got, "") << c.name;
        } else {
            EXPECT_EQ(got.substr(0, c.failure.size()), c.failure) << c.name;
        }
    }
}

// The discount is quoted while its neighbours are numbers, so each page built from this also
// covers an amount sent as text.
const std::string kTotal =
    R"("subtotal":100,"discount_total":"0","total_tax":0,"shipping_total":5,"total":105)";

// The total argument is the inside of an object, without braces. The rest argument follows the
// method list directly, so it must start with a comma or be empty; an empty one also drops
// coupons_enabled, which the "no coupons flag" case uses.
std::string page(const std::string& total = kTotal,
                 const std::string& rest = R"(,"coupons_enabled":false)") {
    return R"({"status":true,"data":{"total":{)" + total +
           R"(},"paymentMethods":[{"id":"a","title":"A"}])" + rest + "}}";
}

// The hours argument brings its own leading comma. The stamp is inserted raw, so passing it with
// quotes turns the number into text, which the "quoted stamp" case needs.
std::string day(const std::string& hours, const std::string& stamp = "1798329600") {
    return R"({"dayName_ja":"Sat","dayDate_ja":"1405/10/03","dayTimestamp":)" + stamp + hours + "}";
}

} // namespace

TEST(PaymentRecordsTest, PaymentPage) {
    // A refusal without data counts as decoded, because a false status is a valid answer. An
    // absent key is reported as "missing", but a number of the wrong kind, such as 1.5 for the
    // subtotal, as "missingValue". The delivery block may be absent or an empty object, yet a
    // wrong value deep inside it fails the whole answer, with the list index in the path.
    check<PaymentMethodItem>({
        {"page", page(), ""},
        {"refusal", R"({"status":false,"error":{"message":"m"}})", ""},
        {"no coupons flag",
         page(R"("subtotal":1,"discount_total":0,"total_tax":0,"shipping_total":0,"total":1)", ""),
         "data.coupons_enabled: missing"},
        {"no tax", page(R"("subtotal":1,"discount_total":0,"shipping_total":0,"total":1)"),
         "data.total.total_tax: missing"},
        {"fraction",
         page(R"("subtotal":1.5,"discount_total":0,"total_tax":0,"shipping_total":0,"total":1)"),
         "data.total.subtotal: missingValue"},
        {"data false", R"({"status":true,"data":false})", "data"},
        {"no delivery", page(), ""},
        {"empty delivery", page(kTotal, R"(,"coupons_enabled":true,"bhr_order_delivery_time":{})"),
         ""},
        {"quoted stamp",
         page(kTotal,
              R"(,"coupons_enabled":true,"bhr_order_delivery_time":{"daysDeliveryHours":[)" +
                  day(R"(,"DeliveryHour":[])", R"("1")") + "]}"),
         "data.bhr_order_delivery_time.daysDeliveryHours[0].dayTimestamp"},
    });
    // The second slot lacks its "second" key, which makes it the bad one; the first slot is well
    // formed and is lost with it.
    const std::string slots = R"(,"DeliveryHour":[{"first":"9","second":"12"},{"first":"12"}])";
    const auto r = decodeAnswer<PaymentMethodItem>(QByteArray::fromStdString(
        page(kTotal, R"(,"coupons_enabled":true,"bhr_order_delivery_time":{"daysDeliveryHours":[)" +
                         day(slots) + "," + day(R"(,"DeliveryHour":null)") + "]}")));
    ASSERT_TRUE(r);
    const auto* days = r->data->offeredDays();
    ASSERT_TRUE(days);
    // One bad slot drops the day's slots, not the day.
    EXPECT_TRUE(days->at(0).hours.isEmpty());
    // A null list of hours is read as an empty one.
    EXPECT_TRUE(days->at(1).hours.isEmpty());
    // The amount keeps the form it was sent in: the text "0" stays text and does not become the
    // number 0.
    EXPECT_EQ(r->data->total.discount_total, ISQuantum::string(QStringLiteral("0")));
}

TEST(PaymentRecordsTest, OrderAndWallet) {
    // The order id has to be an unquoted number that is not negative; both 5001 in quotes and -5
    // fail at that key.
    check<GoPaymentItem>({
        {"order",
         R"({"status":true,"data":{"status":"pending","orderID":5001,"redirect":"https://p"}})",
         ""},
        {"quoted id", R"({"status":true,"data":{"status":"p","orderID":"5001","redirect":"r"}})",
         "data.orderID"},
        {"negative id", R"({"status":true,"data":{"status":"p","orderID":-5,"redirect":"r"}})",
         "data.orderID"},
        {"refusal", R"({"status":false,"error":{"errorCode":-12,"message":"x"}})", ""},
    });
    // The wallet's amounts stand beside status and not under data, so the key paths have no
    // "data." in front. Only status is required: the bare answer decodes without amounts.
    check<ApplyWalletItem>({
        {"amounts", R"({"status":true,"cart_total":1000,"applyed_ballance":250})", ""},
        {"bare", R"({"status":false})", ""},
        {"total as text", R"({"status":true,"cart_total":"1000"})", "cart_total"},
        {"no status", R"({"cart_total":1})", "status: missing"},
    });
}

TEST(PaymentChoicesTest, AmountsNoteSlotAndKeptChoices) {
    const QString toman = QStringLiteral("T");
    // A dash stands for whatever is not a positive whole amount: zero, a negative number, a
    // fraction, or digits with a space between them. Text made of digits alone gives the same
    // result as the number.
    EXPECT_EQ(PaymentChoices::priceText(ISQuantum::integer(0), toman), QStringLiteral("-"));
    EXPECT_EQ(PaymentChoices::priceText(ISQuantum::integer(-3), toman), QStringLiteral("-"));
    EXPECT_EQ(PaymentChoices::priceText(ISQuantum::string(QStringLiteral("12.5")), toman),
              QStringLiteral("-"));
    EXPECT_EQ(PaymentChoices::priceText(ISQuantum::string(QStringLiteral("1 000")), toman),
              QStringLiteral("-"));
    EXPECT_EQ(PaymentChoices::priceText(ISQuantum::string(QStringLiteral("1500")), toman),
              PaymentChoices::priceText(ISQuantum::integer(1500), toman));

    // The limit lies between these two lines: 199 characters pass and 200 do not.
    EXPECT_TRUE(PaymentChoices::noteAllows(QString(199, u'x')));
    EXPECT_FALSE(PaymentChoices::noteAllows(QString(200, u'x')));
    // Counted in UTF-16 units: 100 characters outside the basic plane are 200 units.
    QString wide;
    for (int i = 0; i < 100; ++i)
        wide += QString::fromUcs4(U"\U0001F600");
    EXPECT_FALSE(PaymentChoices::noteAllows(wide));

    PaymentMethodItemData data;
    data.paymentMethods = {{QStringLiteral("a"), QStringLiteral("A"), std::nullopt}};
    // With no delivery times set, asking for day 0 and hour 0 gives a slot without a timestamp
    // instead of failing.
    EXPECT_FALSE(PaymentChoices::slot(data, 0, 0).dayTimestamp);
    PaymentMethodDeliveryDays withSlots{QStringLiteral("Sat"),
                                        QStringLiteral("d"),
                                        10,
                                        {{QStringLiteral("9"), QStringLiteral("12")},
                                         {QStringLiteral("12"), QStringLiteral("15")}}};
    PaymentMethodDeliveryDays bare{QStringLiteral("Sun"), QStringLiteral("d"), 20, {}};
    data.deliveryTimes =
        PaymentMethodDeliveryTime{QList<PaymentMethodDeliveryDays>{withSlots, bare}};
    // The arguments are the day and then the hour: day 0, hour 1 is the pair 12 and 15, joined
    // with a dash. Day 1 has no hours, so its time is a dash alone, but its timestamp of 20 is
    // still passed on.
    EXPECT_EQ(PaymentChoices::slot(data, 0, 1).time, QStringLiteral("12-15"));
    EXPECT_EQ(PaymentChoices::slot(data, 1, 0).time, QStringLiteral("-"));
    EXPECT_EQ(PaymentChoices::slot(data, 1, 0).dayTimestamp, 20);

    // A shorter new list resets what points past it.
    int method = 3, dayIndex = 1, hour = 5;
    // The three choices are changed in place. With one method, index 3 is out of range and becomes
    // -1, so no method is chosen. Day 1 of two is kept, and hour 5 falls back to 0 because that
    // day has no hours.
    PaymentChoices::fitChoices(data, method, dayIndex, hour);
    EXPECT_EQ(method, -1);
    EXPECT_EQ(dayIndex, 1);
    EXPECT_EQ(hour, 0);
    method = 0;
    dayIndex = 7;
    // Method 0 is valid and stays, while day 7 of two goes back to the first day, not to -1 as a
    // method does.
    PaymentChoices::fitChoices(data, method, dayIndex, hour);
    EXPECT_EQ(method, 0);
    EXPECT_EQ(dayIndex, 0);

    // Only an object whose status is the boolean true counts as accepted. The text "true", an
    // array, an empty answer and text that is not JSON are all refusals.
    EXPECT_TRUE(PaymentChoices::couponAccepted(QStringLiteral(R"({"status":true})")));
    for (const char* refusal : {R"({"status":false})", R"({"status":"true"})", "OK", "", "[true]"})
        EXPECT_FALSE(PaymentChoices::couponAccepted(QString::fromLatin1(refusal))) << refusal;
}
