// The product page's decisions without a display: sections and heights by product kind, where
// the add button leads, which card opens which product, prices and the offer's countdown.
#include "product/ProductPage.h"

#include "ProductJson.h"
#include "base/Countdown.h"
#include "base/Setting.h"
#include "base/TextTable.h"
#include "platform/UserDefaults.h"
#include "records/JsonReader.h"

#include <gtest/gtest.h>

using namespace korvana;
using namespace korvana::test;
using Page = ProductPage;

namespace {

// Goes through bytes and the real decoder instead of filling the struct by hand, so the tests see
// items as a store answer produces them.
ProductItemData product(const QJsonObject& data = productData()) {
    auto r = decodeAnswer<ProductItem>(productAnswer(data));
    // failure() is asked for only when decoding failed. The check does not stop the test, which is
    // why an empty item is returned below.
    EXPECT_TRUE(r.ok()) << (r.ok() ? std::string() : r.failure().message.toStdString());
    return r.ok() ? r.value().data : ProductItemData{};
}

// Measures a text as 20 points per started 100 points of width it needs at 10 points a letter.
qreal measure(const QString& text, qreal width) {
    // An empty text still counts as one line. "A good phone." has 13 letters, so 130 points fit in
    // a width of 330: one line, and a height of 1 * 20 + 5 = 25.
    const qreal lines = std::max<qreal>(1, std::ceil(text.size() * 10 / width));
    return lines * 20 + 5;
}

class ProductPageTest : public testing::Test {
protected:
    // Each test gets its own empty store, registered by address. The pointer is cleared in
    // TearDown() because the store is a member and dies with the fixture.
    void SetUp() override { platform::UserDefaults::setStandard(&defaults); }
    void TearDown() override { platform::UserDefaults::setStandard(nullptr); }
    platform::MemoryUserDefaults defaults;
};

} // namespace

TEST_F(ProductPageTest, SectionsRowsAndHeightsByProductKind) {
    struct Expect {
        // Both arrays are indexed by section, 0 to 9.
        int rows[10];
        qreal headers[10];
    };
    // A section that loses its row must lose its header too, or an empty gap would remain: without
    // a vendor, section 3 has 0 rows and a header of 0 instead of 15. Section 0 has a row but no
    // header, section 1 a header of 8. A chart given as a list and a chart given as an empty map
    // both hide section 6.
    const struct {
        const char* name;
        ProductItemData item;
        Expect expect;
    } cases[] = {
        {"full",
         product(),
         {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {0, 8, 15, 15, 15, 15, 15, 15, 15, 15}}},
        {"no vendor",
         product(productWith(QStringLiteral("vendor"), QJsonValue())),
         {{1, 1, 1, 0, 1, 1, 1, 1, 1, 1}, {0, 8, 15, 0, 15, 15, 15, 15, 15, 15}}},
        {"catalogue",
         product(productWith(QStringLiteral("type"), QStringLiteral("simple_catalogue"))),
         {{1, 1, 1, 1, 0, 1, 1, 1, 1, 1}, {0, 8, 15, 15, 0, 15, 15, 15, 15, 15}}},
        {"chart list",
         product(productWith(QStringLiteral("chart"), QJsonArray())),
         {{1, 1, 1, 1, 1, 1, 0, 1, 1, 1}, {0, 8, 15, 15, 15, 15, 0, 15, 15, 15}}},
        {"chart empty map",
         product(productWith(QStringLiteral("chart"), QJsonObject())),
         {{1, 1, 1, 1, 1, 1, 0, 1, 1, 1}, {0, 8, 15, 15, 15, 15, 0, 15, 15, 15}}},
        {"no strips",
         product(productWith(QStringLiteral("mostSales"), QJsonArray(),
                             productWith(QStringLiteral("related"), QJsonArray()))),
         {{1, 1, 1, 1, 1, 1, 1, 1, 0, 0}, {0, 8, 15, 15, 15, 15, 15, 15, 0, 0}}},
    };
    for (const auto& c : cases) {
        for (int s = 0; s < 10; ++s) {
            EXPECT_EQ(Page::numberOfRows(c.item, s), c.expect.rows[s]) << c.name << " " << s;
            EXPECT_EQ(Page::headerHeight(c.item, s), c.expect.headers[s]) << c.name << " " << s;
        }
        // 10 is one past the last section and must answer 0, not read out of range.
        EXPECT_EQ(Page::numberOfRows(c.item, 10), 0);
        EXPECT_EQ(Page::rowHeight(c.item, 10, 390, measure), 0);
    }
    const ProductItemData item = product();
    // Heights by section at a width of 390; row 0 is as tall as that width. The -1 marks section
    // 5, which the loop skips.
    const qreal fixed[] = {390, 150, 40, 90, 110, -1, 200, 70, 295, 295};
    for (int s = 0; s < 10; ++s)
        if (fixed[s] >= 0) {
            EXPECT_EQ(Page::rowHeight(item, s, 390, measure), fixed[s]) << s;
        }
    // Without an English name the row is 45 points shorter than the 150 above.
    EXPECT_EQ(Page::rowHeight(product(productWith(QStringLiteral("en_name"), QString())), 1, 390,
                              measure),
              105);
    // The excerpt is measured in its label's width, W - 70, plus the row's 66 points.
    qreal askedWidth = 0;
    QString askedText;
    // This measuring function records what it was asked and returns a fixed 42, so the result of
    // 108 can come only from adding the row's own 66 points. The width it was given must be 400 -
    // 70 = 330.
    const qreal d =
        Page::rowHeight(item, Page::Description, 400, [&](const QString& text, qreal width) {
            askedText = text;
            askedWidth = width;
            return 42.0;
        });
    EXPECT_EQ(d, 42 + 66);
    EXPECT_EQ(askedWidth, 330);
    EXPECT_EQ(askedText, u"A good phone.");
}

TEST_F(ProductPageTest, DescriptionQueries) {
    // Makes a product whose description holds the given type and value pairs in the given order.
    auto blocks = [](std::initializer_list<std::pair<const char*, const char*>> list) {
        QJsonArray a;
        for (const auto& [type, value] : list)
            a.append(QJsonObject{{QStringLiteral("type"), QLatin1String(type)},
                                 {QStringLiteral("value"), QLatin1String(value)}});
        return product(productWith(QStringLiteral("description"), a));
    };
    // Of the two text blocks the first one in order is the excerpt; the picture and the video
    // before it are passed over.
    const ProductItemData media =
        blocks({{"img", "a.png"}, {"mp4", "v"}, {"text", "first"}, {"text", "second"}});
    EXPECT_TRUE(Page::hasMediaDescription(media));
    EXPECT_EQ(Page::descriptionText(media), u"first");
    EXPECT_TRUE(Page::hasMediaDescription(blocks({{"mp3", "a"}})));
    // A picture alone does not count as media, and the block type is case-sensitive: "Text" is not
    // "text", so the excerpt falls back to the localized "notext".
    const ProductItemData none = blocks({{"img", "a.png"}, {"Text", "x"}});
    EXPECT_FALSE(Page::hasMediaDescription(none));
    EXPECT_EQ(Page::descriptionText(none), localizedText(QStringLiteral("notext")));
}

TEST_F(ProductPageTest, CartActionFollowsStockStatusThenType) {
    // Applies the changes one after another to a copy of the default product, so cases do not
    // affect one another.
    auto with = [](std::initializer_list<std::pair<const char*, QJsonValue>> changes) {
        QJsonObject data = productData();
        for (const auto& [k, v] : changes)
            data = productWith(QString::fromLatin1(k), v, data);
        return product(data);
    };
    const QString backorder = QStringLiteral("onbackorder");
    using A = Page::CartAction;
    // The stock status is looked at first: a variable product on back-order gives BackOrder, not
    // PickVariation, even with in_stock true. After that the type decides. A simple product needs
    // stock, a variable one leads to the picker even when in_stock is false, and an external one
    // opens its link only for a web address, so an empty, javascript: or file: address gives
    // Nothing. Types without a rule of their own, such as "grouped", give Nothing too.
    const struct {
        const char* name;
        ProductItemData item;
        A action;
    } cases[] = {
        {"simple in stock", product(), A::AddToCart},
        {"simple sold out", with({{"in_stock", false}}), A::Nothing},
        {"backorder simple", with({{"stock_status", backorder}, {"in_stock", false}}),
         A::BackOrder},
        {"backorder variable",
         with({{"stock_status", backorder}, {"type", QStringLiteral("variable")}}), A::BackOrder},
        {"external https", with({{"type", QStringLiteral("external")}}), A::OpenLink},
        {"external empty", with({{"type", QStringLiteral("external")}, {"url", QString()}}),
         A::Nothing},
        {"external javascript",
         with({{"type", QStringLiteral("external")},
               {"url", QStringLiteral("javascript:alert(1)")}}),
         A::Nothing},
        {"external file",
         with(
             {{"type", QStringLiteral("external")}, {"url", QStringLiteral("file:///etc/passwd")}}),
         A::Nothing},
        {"variable", with({{"type", QStringLiteral("variable")}, {"in_stock", false}}),
         A::PickVariation},
        {"catalogue", with({{"type", QStringLiteral("simple_catalogue")}}), A::Nothing},
        {"other", with({{"type", QStringLiteral("grouped")}}), A::Nothing},
    };
    // The enum values are cast to int so that a failure prints plain numbers.
    for (const auto& c : cases)
        EXPECT_EQ(int(Page::cartAction(c.item)), int(c.action)) << c.name;
}

TEST_F(ProductPageTest, VariationsAndAttributes) {
    // Prices as a number, a numeric text, null and an unreadable text, with variation 2 out of
    // stock.
    const ProductItemData item =
        product(productWith(QStringLiteral("variations"),
                            QJsonArray{productVariation(1, 500, true),
                                       productVariation(2, QStringLiteral("300"), false),
                                       productVariation(3, QJsonValue(), true),
                                       productVariation(4, QStringLiteral("abc"), true)}));
    EXPECT_TRUE(Page::hasVariationInStock(item));
    const auto offered = Page::inStockVariations(item);
    // Stock alone decides what is offered: 1, 3 and 4 remain, in their original order, although 3
    // has no price and 4 an unreadable one. The ASSERT protects the at() calls below.
    ASSERT_EQ(offered.size(), 3);
    EXPECT_EQ(offered.at(0).id, 1u);
    EXPECT_EQ(offered.at(1).id, 3u);
    // Having variations is not enough; here the single one is sold out.
    EXPECT_FALSE(Page::hasVariationInStock(product(
        productWith(QStringLiteral("variations"), QJsonArray{productVariation(1, 500, false)}))));

    // Rows in any group open the table, not only in the first.
    EXPECT_TRUE(Page::hasAttributeRows(product()));
    // A group with a title but an empty row list does not count as having rows.
    EXPECT_FALSE(Page::hasAttributeRows(product(
        productWith(QStringLiteral("attributes"),
                    QJsonArray{QJsonObject{{QStringLiteral("title"), QStringLiteral("t")},
                                           {QStringLiteral("subAttributes"), QJsonArray()}}}))));
    EXPECT_FALSE(
        Page::hasAttributeRows(product(productWith(QStringLiteral("attributes"), QJsonArray()))));
}

TEST_F(ProductPageTest, CardIdsOpenOnlyNonNegativeWholeNumbers) {
    // A text id may start with one plus and must otherwise be digits: a second plus, a minus, a
    // space or a trailing letter refuses it, and so does an empty text. Zero is a valid id.
    // 18446744073709551615 is the largest unsigned 64-bit number and still opens; one more must be
    // refused, not wrap round to 0.
    const struct {
        LLSQuantum id;
        std::optional<quint64> opens;
    } cases[] = {
        {LLSQuantum::longValue(85), 85u},
        {LLSQuantum::longValue(0), 0u},
        {LLSQuantum::longValue(-3), std::nullopt},
        {LLSQuantum::string(QStringLiteral("86")), 86u},
        {LLSQuantum::string(QStringLiteral("+93")), 93u},
        {LLSQuantum::string(QStringLiteral("++93")), std::nullopt},
        {LLSQuantum::string(QStringLiteral("+")), std::nullopt},
        {LLSQuantum::string(QStringLiteral("8a")), std::nullopt},
        {LLSQuantum::string(QStringLiteral("-8")), std::nullopt},
        {LLSQuantum::string(QStringLiteral(" 8")), std::nullopt},
        {LLSQuantum::string(QString()), std::nullopt},
        {LLSQuantum::string(QStringLiteral("18446744073709551615")), 18446744073709551615u},
        {LLSQuantum::string(QStringLiteral("18446744073709551616")), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Page::cardProductId(c.id), c.opens);

    const ProductItemData item = product();
    // Tag 0 picks from the related cards, and the id keeps the type it had in the JSON: text "86",
    // not the number 86.
    EXPECT_EQ(Page::card(item, 0, 1)->id, LLSQuantum::string(QStringLiteral("86")));
    EXPECT_EQ(Page::card(item, 1, 2)->id, LLSQuantum::string(QStringLiteral("+93")));
    EXPECT_EQ(Page::card(item, 5, 0)->id, LLSQuantum::longValue(91)); // any tag but 0: most sold
    // There are four related cards, so index 4 is one past the end; it and a negative index give a
    // null pointer, which callers must check.
    EXPECT_EQ(Page::card(item, 0, 4), nullptr);
    EXPECT_EQ(Page::card(item, 1, -1), nullptr);
}

TEST_F(ProductPageTest, PictureAddressesAreEncodedAndWebOnly) {
    // A space in the path becomes %20.
    EXPECT_EQ(Page::pictureURL(QStringLiteral("http://h/p 1.png"))->toString(QUrl::FullyEncoded),
              u"http://h/p%201.png");
    // An address that is already encoded must not be encoded again, which would turn %20 into
    // %2520.
    EXPECT_EQ(Page::pictureURL(QStringLiteral("https://h/p%201.png"))->toString(QUrl::FullyEncoded),
              u"https://h/p%201.png");
    // An address needs an http or https scheme: the empty text, other schemes and a relative path
    // give no URL.
    for (const char* refused : {"", "file:///etc/passwd", "ftp://h/a.png", "a.png"})
        EXPECT_FALSE(Page::pictureURL(QString::fromLatin1(refused))) << refused;
}

TEST_F(ProductPageTest, Prices) {
    // Prices are compared as text below, and digits and separators depend on the default locale,
    // so the C locale is set for the process.
    QLocale::setDefault(QLocale::c());
    // Two nested productWith() calls set both prices on one product.
    auto price = [](const QJsonValue& regular, const QJsonValue& sale) {
        return Page::simplePrice(
            product(productWith(QStringLiteral("sale_price"), sale,
                                productWith(QStringLiteral("regular_price"), regular))));
    };
    // An empty sale price means there is no second part, and the regular price is shown in green.
    // Only the start of its text is compared, as more may follow the number.
    const PriceText plain = price(120, QString());
    EXPECT_FALSE(plain.second);
    EXPECT_EQ(plain.first.color, PriceText::ColorRole::Green);
    EXPECT_TRUE(plain.first.text.startsWith(u"120"));

    // With a sale the regular price is struck through and is the bare number, "120" exactly; the
    // sale price becomes the second part.
    const PriceText sale = price(120, 95);
    EXPECT_TRUE(sale.first.strikeThrough);
    EXPECT_EQ(sale.first.text, u"120");
    ASSERT_TRUE(sale.second);
    EXPECT_TRUE(sale.second->text.startsWith(u"95"));
    EXPECT_TRUE(price(120, 0).second); // 0 is a sale

    // A regular price that does not read shows the zero-price text, never a price of 0.
    const PriceText unread = price(QStringLiteral("abc"), QString());
    EXPECT_NE(unread.first.text, u"0");
    // The expected text is taken from attributedPrice() itself with another unreadable price, "x",
    // so the test does not depend on the wording in the text table.
    EXPECT_EQ(unread.first.text,
              Setting::shared()
                  .attributedPrice(ISQuantum::string(QStringLiteral("x")), std::nullopt, QString(),
                                   true, PriceText::Alignment::Left, 1)
                  .first.text);

    // One price is a number, one a numeric text, one null and one unreadable; all four are in
    // stock, so only the prices matter here.
    const QList<ProductItemDataVariation> variations =
        product(productWith(QStringLiteral("variations"),
                            QJsonArray{productVariation(1, 500, true),
                                       productVariation(2, QStringLiteral("300"), true),
                                       productVariation(3, QJsonValue(), true),
                                       productVariation(4, QStringLiteral("abc"), true)}))
            .variations.value();
    // The lowest price comes first whatever the order of the variations, and the null and "abc"
    // entries are skipped instead of counting as 0, which would give "0-500 T".
    EXPECT_EQ(Page::variablePrice(variations, QStringLiteral("T"))->first.text, u"300-500 T");
    // mid(1, 1) leaves just the 300: a single price is still written as a range.
    EXPECT_EQ(Page::variablePrice(variations.mid(1, 1), QStringLiteral("T"))->first.text,
              u"300-300 T");
    // mid(2) leaves the two variations without a readable price, so there is no text at all.
    EXPECT_FALSE(Page::variablePrice(variations.mid(2), QStringLiteral("T")));
}

TEST_F(ProductPageTest, RowTexts) {
    EXPECT_EQ(Page::viewCountText(57), localizedText(QStringLiteral("view")) + u": 57");
    EXPECT_EQ(Page::rateText(QStringLiteral("4.5")),
              u"4.5" + localizedText(QStringLiteral("from5")));
    EXPECT_EQ(Page::rateCountText(12), localizedText(QStringLiteral("fromtotal")) + u"12" +
                                           localizedText(QStringLiteral("commentscount")));
    // Stars are read strictly: digits with a dot for the decimals. Empty text, a leading space, a
    // decimal comma, a minus sign and an exponent give 0, although general number parsers accept
    // "-1" and "1e1".
    const struct {
        const char* text;
        double stars;
    } stars[] = {{"4.5", 4.5}, {"3", 3},   {"", 0},   {"abc", 0},
                 {" 4", 0},    {"4,5", 0}, {"-1", 0}, {"1e1", 0}};
    for (const auto& s : stars)
        EXPECT_DOUBLE_EQ(Page::starValue(QString::fromLatin1(s.text)), s.stars) << s.text;

    // An unreadable point becomes 0 and is not dropped, so six texts give six points and later
    // ones keep their place on the chart. Spaces are not trimmed: " 7" and "7 " both give 0.
    EXPECT_EQ(
        Page::chartPoints({QStringLiteral("100"), QStringLiteral("250.5"), QStringLiteral("abc"),
                           QStringLiteral("300"), QStringLiteral(" 7"), QStringLiteral("7 ")}),
        QList<double>({100, 250.5, 0, 300, 0, 0}));
}

TEST_F(ProductPageTest, OfferEndIsFixedOnceAndCountsDaysIntoHours) {
    // The offer arrives as an amount of time left, not as a date. The keys "minuts" and "secunds"
    // must stay spelled this way, because the end time below counts on their 3 and 9 being read.
    ProductItemData item = product(
        productWith(QStringLiteral("different"), QJsonObject{{QStringLiteral("years"), 0},
                                                             {QStringLiteral("months"), 0},
                                                             {QStringLiteral("days"), 2},
                                                             {QStringLiteral("hours"), 5},
                                                             {QStringLiteral("minuts"), 3},
                                                             {QStringLiteral("secunds"), 9}}));
    // A fixed moment in UTC: days are exactly 86,400 seconds there, with no change of clocks to
    // shift the sum.
    const QDateTime now = QDateTime(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC);
    Page::fixOfferEnd(item, now);
    ASSERT_TRUE(item.different->targetDate);
    // 172,800 + 18,000 + 180 + 9 = 190,989 seconds after now.
    EXPECT_EQ(*item.different->targetDate, now.addSecs(2 * 86400 + 5 * 3600 + 3 * 60 + 9));
    // A later showing leaves the end where it was.
    Page::fixOfferEnd(item, now.addSecs(600));
    EXPECT_EQ(*item.different->targetDate, now.addSecs(2 * 86400 + 5 * 3600 + 3 * 60 + 9));

    const auto left = Countdown::until(now, item.different->targetDate);
    // Days are folded into the hours: 2 * 24 + 5 = 53.
    EXPECT_EQ(left, (Countdown{53, 3, 9}));
    EXPECT_EQ(left.text(), u"53:03:09");
    // After 2 days and 5 hours, 3 minutes and 9 seconds remain; the hours keep two digits.
    EXPECT_EQ(
        Countdown::until(now.addSecs(2 * 86400 + 5 * 3600), item.different->targetDate).text(),
        u"00:03:09");
    // Five days later the end has passed, and the countdown stays at zero instead of turning
    // negative.
    EXPECT_TRUE(Countdown::until(now.addDays(5), item.different->targetDate).finished());
    EXPECT_EQ(Countdown::until(now.addDays(5), item.different->targetDate).text(), u"00:00:00");

    // Months are calendar months; amounts beyond the range of dates end the offer at once.
    ProductItemDataDifferent month{0, 1, 0, 0, 0, 0, std::nullopt};
    EXPECT_EQ(*Page::offerEnd(month, QDateTime(QDate(2026, 1, 31), QTime(0, 0), Qt::UTC)),
              QDateTime(QDate(2026, 2, 28), QTime(0, 0), Qt::UTC));
    // The largest signed 64-bit amount cannot be added to a date, so offerEnd() gives no end
    // instead of an overflowed one.
    ProductItemDataDifferent huge{0, 0, 0, std::numeric_limits<qint64>::max(), 0, 0, std::nullopt};
    EXPECT_FALSE(Page::offerEnd(huge, now));
    // The new value has no target date, so it also clears the end fixed above, which fixOfferEnd()
    // would otherwise leave alone.
    item.different = huge;
    Page::fixOfferEnd(item, now);
    EXPECT_TRUE(Countdown::until(now, item.different->targetDate).finished());
}
