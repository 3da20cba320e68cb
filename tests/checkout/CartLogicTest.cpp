// The cart's arithmetic and its quantity rules, without a screen.
#include "checkout/CartLogic.h"

#include "platform/UserDefaults.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>
#include <limits>

using namespace korvana;
using namespace korvana::cart;

namespace {

// Builds cart lines in memory and checks what a line costs, how far its quantity may go, and how
// the server's total follows local changes. Prices come as numbers or as text, so there is a short
// helper for each. Totals has to be built while the lines still hold the quantities the server
// priced, since later calls measure the difference from that moment. An amount that leaves the
// 64-bit range becomes nullopt, and amountText() has a text for it.
constexpr qint64 kMax = std::numeric_limits<qint64>::max();

CartItemDataItem line(quint64 id, qint64 quantity, std::optional<ISQuantum> regular,
                      std::optional<ISQuantum> sale = std::nullopt, qint64 stock = 0) {
    CartItemDataItem l;
    l.id = id;
    l.quantity = quantity;
    l.regular_price = std::move(regular);
    l.sale_price = std::move(sale);
    // The default stock of 0 means that no stock count limits the line.
    l.stock_quantity = stock;
    return l;
}

ISQuantum n(qint64 v) {
    return ISQuantum::integer(v);
}
ISQuantum t(const char* s) {
    return ISQuantum::string(QString::fromUtf8(s));
}

} // namespace

TEST(CartLogicTest, SalePriceDecidesTheRowsAndTheUnitPrice) {
    EXPECT_TRUE(hasValidSalePrice(line(1, 1, n(1000), n(900))));
    // A sale price sent as text counts only if the whole text is a number, so "" and "9a" are both
    // turned down.
    EXPECT_TRUE(hasValidSalePrice(line(1, 1, n(1000), t("900"))));
    EXPECT_FALSE(hasValidSalePrice(line(1, 1, n(1000), t(""))));
    EXPECT_FALSE(hasValidSalePrice(line(1, 1, n(1000), t("9a"))));
    EXPECT_FALSE(hasValidSalePrice(line(1, 1, n(1000))));
    // Without a usable sale price the regular price counts.
    EXPECT_EQ(lineAmount(line(1, 3, n(1000), t("9a"))), 3000);
    EXPECT_EQ(lineAmount(line(1, 3, n(1000), t("800"))), 2400);
    // A regular price that is no number gives 0, not nullopt, which is kept for overflow.
    EXPECT_EQ(lineAmount(line(1, 3, t("call"))), 0);
    // The discount covers the whole line: (1000 - 800) x 3 = 600.
    EXPECT_EQ(discountAmount(line(1, 3, n(1000), n(800))), 600);
}

TEST(CartLogicTest, PlusAndMinusStayBetweenOneAndTheMaximum) {
    // Starts one below its stock of 3, so the first plus works and the second is refused. The
    // return value tells whether the quantity changed.
    CartItemDataItem l = line(1, 2, n(10), std::nullopt, 3);
    EXPECT_TRUE(increment(l));
    EXPECT_EQ(l.quantity, 3);
    EXPECT_FALSE(increment(l));
    EXPECT_EQ(l.quantity, 3);
    CartItemDataItem one = line(1, 1, n(10));
    EXPECT_FALSE(decrement(one));
    EXPECT_EQ(one.quantity, 1);
    // A line can hold 0, though minus does not lead there from 1. Plus brings it back to 1.
    CartItemDataItem zero = line(1, 0, n(10));
    EXPECT_FALSE(decrement(zero));
    EXPECT_TRUE(increment(zero));
    EXPECT_EQ(zero.quantity, 1);
    EXPECT_EQ(maxQuantity(line(1, 1, n(1), std::nullopt, 0)), unlimitedQuantity);
    // A negative stock is read like 0, as no limit, and not as nothing left.
    EXPECT_EQ(maxQuantity(line(1, 1, n(1), std::nullopt, -4)), unlimitedQuantity);
    CartItemDataItem top = line(1, unlimitedQuantity, n(1));
    EXPECT_FALSE(increment(top));
}

TEST(CartLogicTest, TypedQuantitiesUpToTheMaximumNeverNegative) {
    const CartItemDataItem stock3 = line(1, 1, n(10), std::nullopt, 3);
    const CartItemDataItem unlimited = line(1, 1, n(10));
    // nullopt means that the text is refused. An empty text counts as 1, while a typed 0 is
    // accepted although the minus button stops at 1. "-0" is refused for its sign, even though its
    // value would be allowed. The last text has 20 digits and does not fit a qint64, so it must be
    // refused rather than wrapped.
    const struct {
        const char* text;
        const CartItemDataItem* on;
        std::optional<qint64> quantity;
    } cases[] = {
        {"3", &stock3, 3},
        {"4", &stock3, std::nullopt},
        {"", &stock3, 1},
        {"0", &stock3, 0},
        {"-", &stock3, std::nullopt},
        {"-1", &stock3, std::nullopt},
        {"-0", &stock3, std::nullopt},
        {"a", &stock3, std::nullopt},
        {"2000000", &unlimited, 2000000},
        {"2000001", &unlimited, std::nullopt},
        {"99999999999999999999", &unlimited, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(quantityForText(QString::fromUtf8(c.text), *c.on), c.quantity) << c.text;
}

TEST(CartLogicTest, ShownTotalKeepsWhatTheServerAddedBesideTheLines) {
    // Lines 2 x 1000 and 1 x 500 = 2500; the server's total adds 300 shipping.
    QList<CartItemDataItem> lines{line(1, 2, n(1000)), line(2, 1, n(500))};
    // The 300 beyond the lines' 2500 is kept through each change: 3 x 1000 + 500 + 300 = 3800, and
    // with the second line at 0, 2000 + 300 = 2300.
    const Totals totals(2800, lines);
    EXPECT_EQ(totals.shownTotal(lines), 2800);
    lines[0].quantity = 3;
    EXPECT_EQ(totals.shownTotal(lines), 3800);
    lines[0].quantity = 2;
    EXPECT_EQ(totals.shownTotal(lines), 2800);
    lines[1].quantity = 0;
    EXPECT_EQ(totals.shownTotal(lines), 2300);
}

TEST(CartLogicTest, TheServersTotalIsTheTruthAndAnEstimateNeverGoesBelowZero) {
    // Lines 2 x 1000 and 1 x 500 with a full discount: the server's total is 0.
    QList<CartItemDataItem> lines{line(1, 2, n(1000)), line(2, 1, n(500))};
    const Totals discounted(0, lines);
    EXPECT_EQ(discounted.shownTotal(lines), 0);
    // The lines are now worth 1500, so the estimate is 0 + (1500 - 2500) = -1000, which is shown
    // as 0.
    lines[0].quantity = 1;
    EXPECT_EQ(discounted.shownTotal(lines), 0);
    lines[1].quantity = 0;
    EXPECT_EQ(discounted.shownTotal(lines), 0);
    lines[0].quantity = 4;
    EXPECT_EQ(discounted.shownTotal(lines), 1500); // 0 + (4000 - 2500)
    // Back to the quantities the store priced: its total, even one below the lines' sum.
    lines[0].quantity = 2;
    lines[1].quantity = 1;
    EXPECT_EQ(discounted.shownTotal(lines), 0);
    // A negative total from the server is shown as it is while the quantities are unchanged. Only
    // an estimate is held at 0 or above; one more 500 makes it -200 + 500 = 300.
    const Totals refund(-200, lines);
    EXPECT_EQ(refund.shownTotal(lines), -200);
    lines[1].quantity = 2;
    EXPECT_EQ(refund.shownTotal(lines), 300);
}

TEST(CartLogicTest, OverflowIsAStateNotAWrappedNumber) {
    QList<CartItemDataItem> lines{line(1, 1, n(kMax / 2))};
    const Totals totals(kMax / 2, lines);
    // One piece costs half the range, so three pieces leave it. The line, the sum and the total
    // each have to report that.
    lines[0].quantity = 3;
    EXPECT_EQ(lineAmount(lines[0]), std::nullopt);
    EXPECT_EQ(linesSum(lines), std::nullopt);
    EXPECT_EQ(totals.shownTotal(lines), std::nullopt);
    // Each line fits by itself here; only adding them overflows.
    lines = {line(1, 1, n(kMax)), line(2, 1, n(1))};
    EXPECT_EQ(linesSum(lines), std::nullopt);
    // The subtraction overflows before the multiplication: kMax - (-1) is already one too many.
    EXPECT_EQ(discountAmount(line(1, 2, n(kMax), n(-1))), std::nullopt);
}

TEST(CartLogicTest, ProductCountIsOrderedJson) {
    // 12 stands before 7, so sorting the ids would show. The last id is the largest quint64 and
    // would turn negative if it passed through a signed type.
    const QList<CartItemDataItem> lines{line(12, 2, n(1)), line(7, 1, n(1)),
                                        line(18446744073709551615ull, 0, n(1))};
    const QString text = productCountText(lines);
    EXPECT_EQ(text, QStringLiteral(R"({"12_":2,"7_":1,"18446744073709551615_":0})"));
    QJsonParseError error;
    QJsonDocument::fromJson(text.toUtf8(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError);
    EXPECT_EQ(productCountText({}), QStringLiteral("{}"));
    EXPECT_EQ(jsonString(QStringLiteral("a\"b\\c\n")), QStringLiteral(R"("a\"b\\c\n")"));
    EXPECT_EQ(jsonString(QStringLiteral("تهران")), QStringLiteral("\"تهران\""));
}

TEST(CartLogicTest, LoadsAnsweredLateAreNotCurrent) {
    Generation loads;
    // A load keeps the number that start() gave it. Starting another makes the earlier number
    // stale, so an answer can be checked against it when it arrives.
    const quint64 first = loads.start();
    const quint64 second = loads.start();
    EXPECT_FALSE(loads.isCurrent(first));
    EXPECT_TRUE(loads.isCurrent(second));
}

TEST(CartLogicTest, AmountTextsGroupDigitsAndOverflowShowsTheZeroPriceText) {
    platform::MemoryUserDefaults defaults;
    platform::UserDefaults::setStandard(&defaults);
    const QString text = amountText(1234567, QStringLiteral("T"));
    EXPECT_TRUE(text.endsWith(QStringLiteral(" T")));
    // The length is compared instead of the exact text, so the test does not depend on which
    // separator groups the digits.
    EXPECT_GT(text.size(), QStringLiteral("1234567 T").size());
    EXPECT_FALSE(amountText(std::nullopt, QStringLiteral("T")).contains(u'1'));
    EXPECT_FALSE(amountText(std::nullopt, QStringLiteral("T")).isEmpty());
    // The defaults object is local to this test, so the shared pointer has to be cleared before
    // the object goes away.
    platform::UserDefaults::setStandard(nullptr);
}
