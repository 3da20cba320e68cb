/*
 * Checks the texts, colours and strike-through that Setting::attributedPrice gives for a regular
 * price, a sale price, a count and the stock state. The result has one run for a plain price, a
 * range or a message, and a second run when a sale price stands beside the struck regular one. Out
 * of stock comes before any price; a missing, unreadable or overflowing price gives way to the
 * zero-price text. The fixture fixes the locale, the stored currency and the app information,
 * since the outcome depends on all three.
 */
#include "base/AppValues.h"
#include "base/Setting.h"
#include "base/TextTable.h"
#include "platform/UserDefaults.h"

#include <QLocale>

#include <gtest/gtest.h>
#include <limits>

using namespace korvana;

namespace {

using Role = PriceText::ColorRole;

const QString kToman = QStringLiteral("تومان");

// Prices may come as a number or as text; num and txt build the two forms, and `none` stands for a
// price that is absent.
std::optional<ISQuantum> num(qint64 v) {
    return ISQuantum::integer(v);
}
std::optional<ISQuantum> txt(const char* s) {
    return ISQuantum::string(QString::fromUtf8(s));
}
const std::optional<ISQuantum> none = std::nullopt;

// A fixed locale and a stored currency label; no store index unless a case sets one.
class PriceTextTest : public ::testing::Test {
protected:
    // The expected texts use commas and Latin digits, so the machine's own locale must not decide
    // them. Server texts are cleared because they would replace the built-in wording.
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        platform::UserDefaults::setStandard(&defaults);
        defaults.setValue(QStringLiteral("Currency"), kToman);
        Setting::shared().texts.clear();
        AppValues::resetForTesting();
    }
    void TearDown() override {
        QLocale::setDefault(QLocale::c());
        // The shared pointer refers to a member of this fixture and has to be cleared before the
        // fixture is destroyed.
        platform::UserDefaults::setStandard(nullptr);
        AppValues::resetForTesting();
    }

    // Having app information without a zero-price text differs from having none at all, so nullopt
    // can be passed here too.
    static void setZeroPriceText(std::optional<QString> z) {
        IndexItemDataAppInfo info;
        info.zeroPriceText = std::move(z);
        AppValues::shared().setAppInfo(info);
    }

    // The defaults describe one item in stock with the stored currency, so a test names only what
    // it changes.
    static PriceText price(const std::optional<ISQuantum>& regular,
                           const std::optional<ISQuantum>& sale, qint64 count = 1,
                           bool inStock = true, std::optional<QString> currency = std::nullopt) {
        return Setting::shared().attributedPrice(regular, sale, currency, inStock,
                                                 PriceText::Alignment::Left, count);
    }

    platform::MemoryUserDefaults defaults;
};

struct Plain {
    const char* name;
    std::optional<ISQuantum> regular;
    std::optional<ISQuantum> sale;
    qint64 count;
    QString text;
    Role color;
};

// Outcomes that make one text: a plain price or a range, in green.
TEST_F(PriceTextTest, PlainPricesAndRanges) {
    // The count multiplies a single number (1,250 by 4 is 5,000) but not a range, which keeps its
    // two ends at count 3. A range is rebuilt from its two numbers and the joining word, which
    // drops other words around them and ignores a sale price. A text with the joining word but not
    // exactly two numbers in Latin digits is shown as it came.
    const Plain cases[] = {
        {"number", num(1000), none, 1, "1,000  " + kToman, Role::Green},
        {"digits text reads like the number", txt("1000"), none, 1, "1,000  " + kToman,
         Role::Green},
        {"signed digits", txt("+1500"), none, 1, "1,500  " + kToman, Role::Green},
        {"count multiplies", num(1250), none, 4, "5,000  " + kToman, Role::Green},
        {"count 0", num(1250), none, 0, "0  " + kToman, Role::Green},
        {"unreadable sale is no sale", num(1000), txt("800 "), 1, "1,000  " + kToman, Role::Green},
        {"range with ta", txt("1000 تا 25000"), none, 3, "1,000 تا 25,000  " + kToman, Role::Green},
        {"range with ela", txt("از 1000 الی 2000 تومان"), num(5), 1, "1,000 الی 2,000  " + kToman,
         Role::Green},
        {"both words use ta", txt("1000 الی 2000 تا"), none, 1, "1,000 تا 2,000  " + kToman,
         Role::Green},
        {"three numbers unchanged", txt("1 تا 2 تا 3"), none, 1, "1 تا 2 تا 3  " + kToman,
         Role::Green},
        {"persian digits unchanged", txt("۱۰۰۰ تا ۲۰۰۰"), none, 1, "۱۰۰۰ تا ۲۰۰۰  " + kToman,
         Role::Green},
        {"one number unchanged", txt("تا 1000"), none, 1, "تا 1000  " + kToman, Role::Green},
    };
    for (const Plain& c : cases) {
        SCOPED_TRACE(c.name);
        const PriceText p = price(c.regular, c.sale, c.count);
        EXPECT_EQ(p.first.text, c.text);
        EXPECT_EQ(p.first.color, c.color);
        EXPECT_FALSE(p.first.strikeThrough);
        EXPECT_TRUE(p.first.bold);
        EXPECT_FALSE(p.second.has_value());
    }
}

// The struck regular price beside the sale price.
TEST_F(PriceTextTest, SaleGivesStruckRegularAndSalePrice) {
    struct Case {
        const char* name;
        std::optional<ISQuantum> regular, sale;
        qint64 count;
        QString first, second;
    };
    // Both prices are multiplied, 1,000 and 800 by 3 giving 3,000 and 2,400, and only the second
    // carries the currency. The sale need not be lower than the regular price: an equal or higher
    // one, or 0, is shown in the same way.
    const Case cases[] = {
        {"count 3", num(1000), num(800), 3, "3,000", "2,400  " + kToman},
        {"texts of digits", txt("1000"), txt("800"), 1, "1,000", "800  " + kToman},
        {"equal to regular", num(500), num(500), 1, "500", "500  " + kToman},
        {"above regular", num(500), num(900), 1, "500", "900  " + kToman},
        {"sale of 0", num(500), num(0), 1, "500", "0  " + kToman},
        {"count 0", num(500), num(400), 0, "0", "0  " + kToman},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PriceText p = price(c.regular, c.sale, c.count);
        // Compares the whole run: text, colour, bold and strike-through.
        EXPECT_EQ(p.first, (PriceText::Run{c.first, Role::Red, true, true}));
        ASSERT_TRUE(p.second.has_value());
        EXPECT_EQ(*p.second, (PriceText::Run{c.second, Role::Green, true, false}));
    }
    EXPECT_EQ(price(num(1000), num(800), 3).plainText(), "3,000 2,400  " + kToman);
}

// No usable regular price: the store's zero-price text decides, and the sale is not shown.
TEST_F(PriceTextTest, ZeroPriceRule) {
    struct Case {
        const char* name;
        bool hasAppInfo;
        std::optional<QString> zero;
        std::optional<ISQuantum> regular, sale;
        QString text;
        Role color;
    };
    // Looked up, not written out, so the test follows the wording in the text table.
    const QString call = localizedText(QStringLiteral("call"));
    // Only the exact word "zero" gives a green 0 with the currency. Other store texts, even an
    // empty one, are shown as they are in red, and without a store text the "call" text is used.
    // The sale of 800 never appears, because there is no regular price for it to stand beside.
    const Case cases[] = {
        {"zero word", true, QStringLiteral("zero"), none, num(800), "0  " + kToman, Role::Green},
        {"zero word is case-sensitive", true, QStringLiteral("Zero"), none, none, "Zero",
         Role::Red},
        {"store text", true, QStringLiteral("به زودی"), txt("abc"), none, "به زودی", Role::Red},
        {"empty store text", true, QString(), none, none, QString(), Role::Red},
        {"no store text", true, std::nullopt, none, num(800), call, Role::Red},
        {"no app information", false, std::nullopt, none, none, call, Role::Red},
        {"grouped digits do not read", false, std::nullopt, txt("1,200"), none, call, Role::Red},
        {"spaces do not read", false, std::nullopt, txt(" 1200"), none, call, Role::Red},
        {"sign alone does not read", false, std::nullopt, txt("-"), none, call, Role::Red},
        {"beyond 64 bits does not read", false, std::nullopt, txt("9223372036854775808"), none,
         call, Role::Red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the app information of the case before, which would otherwise decide this one.
        AppValues::resetForTesting();
        if (c.hasAppInfo)
            setZeroPriceText(c.zero);
        const PriceText p = price(c.regular, c.sale);
        EXPECT_EQ(p.first.text, c.text);
        EXPECT_EQ(p.first.color, c.color);
        EXPECT_FALSE(p.first.strikeThrough);
        EXPECT_FALSE(p.second.has_value());
    }
}

// A total outside 64 bits would be a wrong number on screen; it shows as a missing price.
TEST_F(PriceTextTest, OverflowingTotalShowsTheZeroPriceText) {
    setZeroPriceText(QStringLiteral("zero"));
    // This is 2 to the power of 62: it fits, but doubled it is one more than the largest qint64,
    // and three times its negative falls below the smallest.
    const qint64 big = std::numeric_limits<qint64>::max() / 2 + 1;
    // The second price has a regular total of 20 that fits; the overflowing sale alone is enough
    // to replace the whole price.
    for (const PriceText& p :
         {price(num(big), none, 2), price(num(10), num(big), 2), price(num(-big), none, 3)}) {
        EXPECT_EQ(p.first.text, "0  " + kToman);
        EXPECT_FALSE(p.second.has_value());
    }
    // The extremes that fit are written as they are.
    EXPECT_EQ(price(txt("-9223372036854775808"), none).first.text,
              "-9,223,372,036,854,775,808  " + kToman);
}

TEST_F(PriceTextTest, OutOfStockWinsOverEveryPrice) {
    // A number, a range and a missing price each take a different path when in stock, and here all
    // three must end in the same text.
    for (const auto& regular : {num(1000), txt("1 تا 2"), none}) {
        const PriceText p = price(regular, num(800), 1, false);
        EXPECT_EQ(p.first.text, localizedText(QStringLiteral("notfound")));
        EXPECT_EQ(p.first.color, Role::Red);
        EXPECT_FALSE(p.second.has_value());
    }
}

TEST_F(PriceTextTest, CurrencyArgumentLocaleAndAlignment) {
    // The currency passed in replaces the stored label, for a sale as well as for a range.
    EXPECT_EQ(price(num(1000), num(900), 1, true, QStringLiteral("$")).second->text, "900  $");
    EXPECT_EQ(price(txt("1 تا 2"), none, 1, true, QStringLiteral("$")).first.text, "1 تا 2  $");

    // Nothing stored and no argument: the number stands with an empty label.
    defaults.remove(QStringLiteral("Currency"));
    EXPECT_EQ(price(num(1000), none).first.text, "1,000  ");

    // The phone's locale writes the digits and the grouping.
    QLocale::setDefault(QLocale(QLocale::Persian, QLocale::Iran));
    EXPECT_EQ(price(num(1234567), none, 1, true, QStringLiteral("T")).first.text,
              QLocale().toString(qint64(1234567)) + "  T");
    // Makes sure the check above means something: if the Persian locale wrote the same digits as
    // the English one, it would pass without testing the locale.
    EXPECT_NE(QLocale().toString(qint64(1234567)), "1,234,567");

    // Called directly because the price helper always asks for left alignment.
    const PriceText centred = Setting::shared().attributedPrice(
        num(1), std::nullopt, std::nullopt, true, PriceText::Alignment::Center, 1);
    EXPECT_EQ(centred.alignment, PriceText::Alignment::Center);
}

} // namespace
