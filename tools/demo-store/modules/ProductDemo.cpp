/*
 * Builds the product page's reply and keeps two lists per user, the wishlist and the recently
 * viewed products. The single request looks the product up, moves it to the front of the viewed
 * list, and has single() assemble the JSON from small helpers, one for each part of the page. Many
 * parts are chosen by the product's id, so a given product shows the same mix of blocks, chart and
 * value types each time. The two wishlist requests share one function, and the set they change is
 * read back when a page is built.
 */
#include "CartLines.h"
#include "DemoModules.h"
#include "DemoStore.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>

namespace demo {

namespace {

QString currencyOf(const QString& lang) {
    return lang == QLatin1String("en") ? QStringLiteral("Toman") : QStringLiteral("تومان");
}

// For example, "product" and 3 give "{base}/images/product-3.png".
QString picture(const char* kind, int n) {
    return QStringLiteral("{base}/images/") + QLatin1String(kind) + u'-' + QString::number(n) +
           QStringLiteral(".png");
}

// A few of the shop's products carry every kind of page part, so each shows on some page.
bool hasOffer(const DemoProduct& p) {
    return p.featured || p.id == 2002;
}

// A null value stands for a product without a known vendor; single() tests for it and then leaves
// the vendor key out.
QJsonValue vendorOf(const DemoStore& store, const DemoProduct& p, const QString& lang) {
    const DemoVendor* v = store.catalog().vendor(p.vendorId);
    if (!v)
        return QJsonValue();
    return QJsonObject{
        {QStringLiteral("vendor_id"), qint64(v->id)},
        {QStringLiteral("store_name"), v->storeName(lang)},
        {QStringLiteral("phone"), v->phone},
        {QStringLiteral("email"), v->email},
        {QStringLiteral("banner"), picture("banner", int(v->id))},
        {QStringLiteral("gravatar"), picture("avatar", int(v->id))},
        {QStringLiteral("address"),
         QJsonObject{{QStringLiteral("street_1"), v->street},
                     {QStringLiteral("street_2"), QString()},
                     {QStringLiteral("city"), v->city},
                     {QStringLiteral("zip"), QStringLiteral("1234567890")},
                     {QStringLiteral("country"), QStringLiteral("IR")}}},
    };
}

// The short form of a product for the strips of other products. The price is the one from price(),
// not the regular and sale pair that the full page sends.
QJsonObject card(const DemoProduct& p, const QString& lang, bool idAsText) {
    QJsonObject o{
        {QStringLiteral("title"), p.name(lang)},
        {QStringLiteral("image"), picture("product", p.picture)},
        {QStringLiteral("price"), p.price()},
        {QStringLiteral("currency"), currencyOf(lang)},
        {QStringLiteral("total_sales"), p.sales},
        {QStringLiteral("in_stock"), p.inStock},
    };
    // The server writes card ids as numbers or as digit texts.
    o.insert(QStringLiteral("id"),
             idAsText ? QJsonValue(QString::number(p.id)) : QJsonValue(qint64(p.id)));
    return o;
}

QJsonArray description(const DemoProduct& p, const QString& lang) {
    const bool en = lang == QLatin1String("en");
    const QString text =
        en ? p.en + QStringLiteral(" is made with care and checked before it is sent. It comes "
                                   "with the store's guarantee, and its parts can be ordered "
                                   "separately for years to come.")
           : p.fa + QStringLiteral(" با دقت ساخته و پیش از ارسال بررسی می\u200cشود. این "
                                   "کالا "
                                   "ضمانت "
                                   "فروشگاه را دارد و قطعات آن تا سال\u200cها جداگانه قابل "
                                   "سفارش "
                                   "است.");
    QJsonArray blocks;
    // Appends to the list outside, so the order of the calls below is the order of the blocks on
    // the page.
    auto block = [&blocks](const char* type, const QString& value) {
        blocks.append(QJsonObject{{QStringLiteral("type"), QLatin1String(type)},
                                  {QStringLiteral("value"), value}});
    };
    // The remainder picks the layout: 2004 gives picture then text, 2001 text then video, 2002
    // audio then text, and 2003 text alone.
    switch (p.id % 4) {
    case 0:
        block("img", picture("product", p.picture));
        block("text", text);
        break;
    case 1:
        block("text", text);
        block("mp4", QStringLiteral("{base}/media/intro.mp4"));
        break;
    case 2:
        block("mp3", QStringLiteral("{base}/media/intro.mp3"));
        block("text", text);
        break;
    // Just remainder 3 arrives here. 2007 is one of these, so its description is an empty list.
    default:
        if (p.id != 2007) // one product has no text at all
            block("text", text);
        break;
    }
    return blocks;
}

// The type of the result varies: an empty array for odd ids, and for even ids an object with a
// list of prices written as text.
QJsonValue chartOf(const DemoProduct& p) {
    if (p.id % 2 == 1)
        return QJsonArray(); // no chart
    QJsonArray points;
    for (int i = 0; i < 8; ++i) {
        // The remainder by 9 less 4 lies between -4 and 4, so a point stays within a tenth of the
        // regular price. For product 2002 at 400000 the list starts 360000, 410000, 370000. As 5
        // and 9 share no factor, the eight steps all differ. The cast to int keeps the sum signed,
        // so subtracting 4 can go below zero.
        const qint64 step = p.regularPrice / 40 * ((i * 5 + int(p.id % 7)) % 9 - 4);
        points.append(QString::number(p.regularPrice + step));
    }
    return QJsonObject{{QStringLiteral("price"), points}};
}

QJsonArray attributesOf(const DemoProduct& p, const QString& lang) {
    const bool en = lang == QLatin1String("en");
    auto row = [](const QString& name, const QString& options) {
        return QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("options"), options}};
    };
    // The first group has a title and no subAttributes key at all, so a reader must not count on
    // that key. The weight is made from the id and stays between 100 and 999: product 2001 gives
    // 100 + 201 = 301.
    return QJsonArray{
        QJsonObject{{QStringLiteral("title"),
                     en ? QStringLiteral("General") : QStringLiteral("مشخصات کلی")}},
        QJsonObject{
            {QStringLiteral("title"), en ? QStringLiteral("Details") : QStringLiteral("جزئیات")},
            {QStringLiteral("subAttributes"),
             QJsonArray{row(en ? QStringLiteral("Weight") : QStringLiteral("وزن"),
                            QString::number(100 + p.id % 900) +
                                (en ? QStringLiteral(" g") : QStringLiteral(" گرم"))),
                        row(en ? QStringLiteral("Colour") : QStringLiteral("رنگ"),
                            en ? QStringLiteral("Black, White") : QStringLiteral("مشکی، سفید"))}}},
    };
}

QJsonArray variationsOf(const DemoProduct& p, const QString& lang) {
    // Products of other types still get the variations key on their page, with an empty list.
    if (p.type != QLatin1String("variable"))
        return {};
    const bool en = lang == QLatin1String("en");
    QJsonArray out;
    for (int i = 0; i < kVariationCount; ++i) {
        const QString size = variationSize(i, lang);
        // The variations share the product's picture and one colour and are told apart by size,
        // each with its own id, price and stock. The empty sale price is the same text that
        // single() sends for a product without a sale.
        out.append(QJsonObject{
            {QStringLiteral("id"), qint64(variationId(p, i))},
            {QStringLiteral("currency"), currencyOf(lang)},
            {QStringLiteral("image"), picture("product", p.picture)},
            {QStringLiteral("regular_price"), variationPrice(p, i)},
            {QStringLiteral("sale_price"), QString()},
            {QStringLiteral("stock_quantity"), variationStock(i)},
            {QStringLiteral("in_stock"), variationInStock(i)},
            {QStringLiteral("attributes"),
             QJsonArray{QJsonObject{{QStringLiteral("id"), 1},
                                    {QStringLiteral("name"),
                                     en ? QStringLiteral("Size") : QStringLiteral("اندازه")},
                                    {QStringLiteral("option"), size},
                                    {QStringLiteral("type"), QStringLiteral("select")},
                                    {QStringLiteral("value"), size}},
                        QJsonObject{{QStringLiteral("id"), 2},
                                    {QStringLiteral("name"),
                                     en ? QStringLiteral("Colour") : QStringLiteral("رنگ")},
                                    {QStringLiteral("option"), QStringLiteral("#222222")},
                                    {QStringLiteral("type"), QStringLiteral("color")},
                                    {QStringLiteral("value"),
                                     en ? QStringLiteral("Black") : QStringLiteral("مشکی")}}}},
        });
    }
    return out;
}

QJsonObject single(DemoStore& store, const DemoProduct& p, const DemoRequest& request) {
    const QString& lang = request.lang;
    const auto& wishlists = store.state().wishlists;
    // Looks the list up with find, so viewing a page does not create an empty wishlist for the
    // user.
    const auto list = wishlists.find(store.userKey(request));
    const bool inWishlist = list != wishlists.end() && list->second.count(p.id) > 0;

    // Three pictures counted on from the product's own, wrapping after 8: picture 7 gives 7, 8 and
    // 1.
    QJsonArray images;
    for (int i = 0; i < 3; ++i)
        images.append(
            QJsonObject{{QStringLiteral("src"), picture("product", (p.picture + i - 1) % 8 + 1)}});

    // Related: the same category; most sold: the best sellers of the shop.
    QJsonArray related;
    // The number of cards so far serves twice: it stops the strip at six, and its parity makes the
    // ids alternate, the first a number, the second a text.
    for (const DemoProduct* other : store.catalog().productsIn(p.categoryId)) {
        if (other->id != p.id && related.size() < 6)
            related.append(card(*other, lang, related.size() % 2 == 1));
    }
    // Holds pointers to the catalogue's products, not copies, and is used just within this call.
    QList<const DemoProduct*> best;
    for (const DemoProduct& other : store.catalog().products())
        if (other.id != p.id)
            best.append(&other);
    // Equal sales keep the catalogue's order, so the strip does not change between requests. It
    // shows the first eight, and for ids divisible by 3, such as 2001, it stays empty.
    std::stable_sort(best.begin(), best.end(), [](const DemoProduct* a, const DemoProduct* b) {
        return a->sales > b->sales;
    });
    QJsonArray mostSales;
    // Every third product shows no most-sold strip.
    if (p.id % 3 != 0)
        for (qsizetype i = 0; i < best.size() && i < 8; ++i)
            mostSales.append(card(*best[i], lang, false));

    // Several values depend on the product. A missing sale price goes out as an empty text, not as
    // null or 0. Backorder is tested before stock, so such a product is "onbackorder" even when it
    // is in stock. Odd ids have a numeric rating of the remainder by 5 plus a half, so 2001 gives
    // 1.5 and 2003 gives 3.5, while even ids have the text "4.0".
    QJsonObject data{
        {QStringLiteral("id"), qint64(p.id)},
        {QStringLiteral("url"), QStringLiteral("{base}/product/") + QString::number(p.id)},
        {QStringLiteral("type"), p.type},
        {QStringLiteral("name"), p.name(lang)},
        // One product has no English name, so its names row is the short one.
        {QStringLiteral("en_name"), p.id == 2007 ? QString() : p.en},
        {QStringLiteral("date_created"),
         QJsonObject{{QStringLiteral("date"), QStringLiteral("2026-03-01 10:00:00.000000")},
                     {QStringLiteral("timezone"), QStringLiteral("Asia/Tehran")},
                     {QStringLiteral("timezone_type"), 3}}},
        {QStringLiteral("viewCount"), p.views},
        {QStringLiteral("images"), images},
        {QStringLiteral("regular_price"), p.regularPrice},
        {QStringLiteral("sale_price"),
         p.salePrice ? QJsonValue(*p.salePrice) : QJsonValue(QString())},
        {QStringLiteral("currency"), currencyOf(lang)},
        {QStringLiteral("in_stock"), p.inStock},
        {QStringLiteral("stock_quantity"), p.stock},
        {QStringLiteral("stock_status"),
         p.backorder ? QStringLiteral("onbackorder")
                     : (p.inStock ? QStringLiteral("instock") : QStringLiteral("outofstock"))},
        // Ratings come as numbers and as texts.
        {QStringLiteral("average_rating"),
         p.id % 2 ? QJsonValue(double(p.id % 5) + 0.5) : QJsonValue(QStringLiteral("4.0"))},
        {QStringLiteral("rating_count"), qint64(p.sales / 3)},
        {QStringLiteral("reviews_allowed"), true},
        {QStringLiteral("in_wishlist"), inWishlist},
        {QStringLiteral("description"), description(p, lang)},
        {QStringLiteral("chart"), chartOf(p)},
        {QStringLiteral("related"), related},
        {QStringLiteral("mostSales"), mostSales},
        {QStringLiteral("attributes"), attributesOf(p, lang)},
        {QStringLiteral("variations"), variationsOf(p, lang)},
        {QStringLiteral("AR_objects"), QJsonArray()},
    };
    // The time left is a fixed two days and five hours, so it starts over with each request.
    // Without an offer the key is absent. The spellings "minuts" and "secunds" are part of the
    // reply's format.
    if (hasOffer(p))
        data.insert(QStringLiteral("different"), QJsonObject{{QStringLiteral("years"), 0},
                                                             {QStringLiteral("months"), 0},
                                                             {QStringLiteral("days"), 2},
                                                             {QStringLiteral("hours"), 5},
                                                             {QStringLiteral("minuts"), 0},
                                                             {QStringLiteral("secunds"), 0}});
    const QJsonValue vendor = vendorOf(store, p, lang);
    if (!vendor.isNull())
        data.insert(QStringLiteral("vendor"), vendor);
    return QJsonObject{{QStringLiteral("status"), true}, {QStringLiteral("data"), data}};
}

// Adds or removes one product for a signed-in user. The reply is the same whether or not the list
// changed, so adding twice or removing an absent product also succeeds.
QByteArray wishlistChange(DemoStore& s, const DemoRequest& request, bool adding) {
    const QString user = s.signedInUser(request);
    if (user.isEmpty())
        return DemoStore::json(QJsonObject{
            {QStringLiteral("status"), false},
            {QStringLiteral("error"),
             QJsonObject{{QStringLiteral("errorCode"), -12},
                         {QStringLiteral("message"), QStringLiteral("Please sign in again")}}}});
    const quint64 id = request.field("product_id").toULongLong();
    // The first change creates the user's list. The id is not looked up in the catalogue, and text
    // that is no number becomes 0.
    auto& list = s.state().wishlists[user];
    if (adding)
        list.insert(id);
    else
        list.erase(id);
    return DemoStore::json(QJsonObject{{QStringLiteral("status"), true}});
}

} // namespace

void installProductDemo(DemoStore& store) {
    store.on(QStringLiteral("single"), [](DemoStore& s, const DemoRequest& request) {
        const DemoProduct* p = s.catalog().product(request.field("id").toULongLong());
        // Returns before the viewed list is touched, so an unknown id leaves no trace there.
        if (!p)
            return DemoStore::json(QJsonObject{{QStringLiteral("status"), false}});
        // The profile's recently viewed list: newest first, each product once.
        auto& viewed = s.state().lastViewed[s.userKey(request)];
        // Removing the old entry before inserting at the front keeps the list free of repeats:
        // viewing 2 with [3, 1, 2] gives [2, 3, 1].
        viewed.erase(std::remove(viewed.begin(), viewed.end(), p->id), viewed.end());
        viewed.insert(viewed.begin(), p->id);
        // The oldest entries are at the back, so cutting to 20 drops those.
        if (viewed.size() > 20)
            viewed.resize(20);
        return DemoStore::json(single(s, *p, request));
    });
    store.on(QStringLiteral("addToWishlist"), [](DemoStore& s, const DemoRequest& request) {
        return wishlistChange(s, request, true);
    });
    store.on(QStringLiteral("removeFromWishlist"), [](DemoStore& s, const DemoRequest& request) {
        return wishlistChange(s, request, false);
    });
}

} // namespace demo
