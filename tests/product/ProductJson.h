/*
 * Builds the store's answer for one product from small functions that return JSON objects by
 * value, so a change made by one test does not reach another. The full product takes in the vendor
 * and the cards; a test swaps one top-level key in it, nesting the calls to change several, and
 * then wraps the result with a status and turns it into compact bytes for the decoder. The one
 * thing kept between calls is the huge text, which is expensive to make.
 */
#pragma once

// A complete "single" answer as a JSON tree, for tests to change one field at a time.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

namespace korvana::test {

// 20 MB of UTF-8: Persian words, two bytes a letter, with spaces to wrap at. Made once, when first
// asked for.
inline const QString& hugeText() {
    // A function-local static in an inline function: the program holds one copy, its
    // initialisation is thread-safe, and the returned reference stays valid until the program
    // ends.
    static const QString text = [] {
        const QString word = QStringLiteral("مشخصات بلند ");
        QString out;
        // QString::size() counts UTF-16 units, not bytes. The word has 10 letters and 2 spaces, so
        // its size is 12 but it takes 10 * 2 + 2 = 22 bytes.
        const qsizetype bytes = word.toUtf8().size();
        // Reserves the exact final size, which avoids regrowing: 20,000,000 / 22 + 1 = 909,091
        // words of 12 units.
        out.reserve(word.size() * (20'000'000 / bytes + 1));
        // Counts bytes while appending text. It stops at the first whole word that reaches the
        // target, here at 909,091 * 22 = 20,000,002 bytes, so no letter is cut in half.
        for (qsizetype n = 0; n < 20'000'000; n += bytes)
            out += word;
        return out;
    }();
    return text;
}

// The id is a QJsonValue because cards come with numbers as well as text such as "86" or "8a". The
// image address contains a space, which has to be encoded before use.
inline QJsonObject productCard(const QJsonValue& id,
                               const QString& title = QStringLiteral("Card")) {
    return QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("title"), title},
        {QStringLiteral("image"), QStringLiteral("http://127.0.0.1:1/images/p 1.png")},
        {QStringLiteral("price"), 1200},
        {QStringLiteral("currency"), QStringLiteral("تومان")},
        {QStringLiteral("total_sales"), 3},
        {QStringLiteral("in_stock"), true}};
}

// A fresh object on each call, so a caller can insert into it freely. The second street line is
// empty, as an optional field would be.
inline QJsonObject productVendor() {
    return QJsonObject{{QStringLiteral("vendor_id"), 7},
                       {QStringLiteral("store_name"), QStringLiteral("Aftab")},
                       {QStringLiteral("phone"), QStringLiteral("021")},
                       {QStringLiteral("email"), QStringLiteral("a@b.c")},
                       {QStringLiteral("banner"), QStringLiteral("http://127.0.0.1:1/b.png")},
                       {QStringLiteral("gravatar"), QStringLiteral("http://127.0.0.1:1/g.png")},
                       {QStringLiteral("address"),
                        QJsonObject{{QStringLiteral("city"), QStringLiteral("Tehran")},
                                    {QStringLiteral("zip"), QStringLiteral("1234")},
                                    {QStringLiteral("country"), QStringLiteral("IR")},
                                    {QStringLiteral("street_1"), QStringLiteral("Main 1")},
                                    {QStringLiteral("street_2"), QString()}}}};
}

// The price is a QJsonValue so that a test can pass a number, a numeric text, null or text that is
// no number.
inline QJsonObject productVariation(qint64 id, const QJsonValue& price, bool inStock) {
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("currency"), QStringLiteral("تومان")},
                       {QStringLiteral("regular_price"), price},
                       {QStringLiteral("in_stock"), inStock},
                       {QStringLiteral("attributes"), QJsonArray()}};
}

// A simple product in stock, with a vendor, a chart, both strips and one attribute group.
inline QJsonObject productData() {
    // Several odd values here are relied on by tests. The empty sale_price means no sale, the
    // chart holds "abc" between numbers, and the "General" group has no subAttributes, so rows are
    // found only in the second group. Card order matters too: related has "86" at index 1 and four
    // cards in all, mostSales has 91 at index 0 and "+93" at index 2. Change a value or the order
    // and those tests must change as well.
    return QJsonObject{
        {QStringLiteral("id"), 2001},
        {QStringLiteral("url"), QStringLiteral("https://shop.example/p/2001")},
        {QStringLiteral("type"), QStringLiteral("simple")},
        {QStringLiteral("name"), QStringLiteral("گوشی نمونه")},
        {QStringLiteral("en_name"), QStringLiteral("Sample phone")},
        {QStringLiteral("date_created"),
         QJsonObject{{QStringLiteral("timezone"), QStringLiteral("Asia/Tehran")},
                     {QStringLiteral("date"), QStringLiteral("2026-03-01 10:00:00")},
                     {QStringLiteral("timezone_type"), 3}}},
        {QStringLiteral("viewCount"), 57},
        {QStringLiteral("images"),
         QJsonArray{
             QJsonObject{{QStringLiteral("src"), QStringLiteral("http://127.0.0.1:1/a.png")}}}},
        {QStringLiteral("regular_price"), 1200},
        {QStringLiteral("sale_price"), QString()},
        {QStringLiteral("currency"), QStringLiteral("تومان")},
        {QStringLiteral("in_stock"), true},
        {QStringLiteral("stock_quantity"), 5},
        {QStringLiteral("stock_status"), QStringLiteral("instock")},
        {QStringLiteral("average_rating"), QStringLiteral("4.5")},
        {QStringLiteral("rating_count"), 12},
        {QStringLiteral("reviews_allowed"), true},
        {QStringLiteral("in_wishlist"), false},
        {QStringLiteral("vendor"), productVendor()},
        {QStringLiteral("description"),
         QJsonArray{QJsonObject{{QStringLiteral("type"), QStringLiteral("text")},
                                {QStringLiteral("value"), QStringLiteral("A good phone.")}}}},
        {QStringLiteral("chart"),
         QJsonObject{
             {QStringLiteral("price"), QJsonArray{QStringLiteral("100"), QStringLiteral("250.5"),
                                                  QStringLiteral("abc"), QStringLiteral("300")}}}},
        {QStringLiteral("related"), QJsonArray{productCard(85), productCard(QStringLiteral("86")),
                                               productCard(-3), productCard(QStringLiteral("8a"))}},
        {QStringLiteral("mostSales"),
         QJsonArray{productCard(91), productCard(92), productCard(QStringLiteral("+93"))}},
        {QStringLiteral("attributes"),
         QJsonArray{QJsonObject{{QStringLiteral("title"), QStringLiteral("General")}},
                    QJsonObject{{QStringLiteral("title"), QStringLiteral("Details")},
                                {QStringLiteral("subAttributes"),
                                 QJsonArray{QJsonObject{
                                     {QStringLiteral("name"), QStringLiteral("Weight")},
                                     {QStringLiteral("options"), QStringLiteral("100 g")}}}}}}},
        {QStringLiteral("variations"), QJsonArray()},
        {QStringLiteral("AR_objects"), QJsonArray()},
    };
}

// The status is a separate argument because it sits beside the product, not in it; compact output
// adds no indentation to the bytes.
inline QByteArray productAnswer(const QJsonObject& data, bool status = true) {
    return QJsonDocument(
               QJsonObject{{QStringLiteral("status"), status}, {QStringLiteral("data"), data}})
        .toJson(QJsonDocument::Compact);
}

// The product with one key replaced (an undefined value removes it).
inline QJsonObject productWith(const QString& key, const QJsonValue& value,
                               QJsonObject data = productData()) {
    // Undefined and null differ: a default QJsonValue() is null, so it goes to the insert branch
    // and the key stays in the answer with a null value.
    if (value.isUndefined())
        data.remove(key);
    else
        data.insert(key, value);
    // data came in by value, so the caller's object is unchanged. Nesting chains changes: the
    // inner call starts from productData() and the outer one edits its result.
    return data;
}

} // namespace korvana::test
