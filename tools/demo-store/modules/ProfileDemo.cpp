/*
 * Registers the demo store's answers for the account side of an app: profile, past orders, wallet
 * top-up, wishlist, viewed products, announcements and the about text. The handlers capture
 * nothing and keep what must outlast a request in the state of the DemoStore passed to them.
 * Profile, orders, top-up and wishlist first resolve the signed-in user and answer with
 * signInAgain when there is none. A top-up takes two steps: walletCharge records an unpaid charge
 * and returns an address, then opening that page marks it paid and raises the credit getProfile
 * reports.
 */
#include "DemoModules.h"
#include "DemoStore.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QUrlQuery>

namespace demo {

namespace {

// Any language other than "en", an empty one included, gets the Persian name.
QString currency(const QString& lang) {
    return lang == QLatin1String("en") ? QStringLiteral("Toman") : QStringLiteral("تومان");
}

// The QJsonValue return type lets one function give two shapes: an object for a known vendor and
// an empty array for an id the catalog does not have. Whoever reads the field has to accept both.
QJsonValue vendorJson(const DemoStore& s, quint64 vendorId, const QString& lang) {
    const DemoVendor* v = s.catalog().vendor(vendorId);
    if (!v)
        return QJsonArray();
    return QJsonObject{
        {QStringLiteral("vendor_id"), qint64(v->id)},
        {QStringLiteral("store_name"), v->storeName(lang)},
        {QStringLiteral("phone"), v->phone},
        {QStringLiteral("address"),
         QJsonObject{{QStringLiteral("street_1"), v->street},
                     {QStringLiteral("street_2"), QString()},
                     {QStringLiteral("city"), v->city},
                     {QStringLiteral("zip"), QStringLiteral("1234567890")},
                     {QStringLiteral("country"), QStringLiteral("IR")}}},
        {QStringLiteral("email"), v->email},
        {QStringLiteral("banner"), QStringLiteral("{base}/images/banner-%1.png").arg(v->id)},
        {QStringLiteral("gravatar"), QStringLiteral("{base}/images/avatar-%1.png").arg(v->id)},
    };
}

// The orders a demo user starts with: one in each state the shop names, and one it does not.
QJsonArray seedOrders(DemoStore& s, const QString& lang) {
    // The loop below indexes this list up to a fixed 8, so the list and that bound must change
    // together.
    const char* states[] = {"processing", "pending",  "completed", "on-hold",
                            "cancelled",  "refunded", "failed",    "shipped"};
    QJsonArray orders;
    const auto& products = s.catalog().products();
    for (int i = 0; i < 8; ++i) {
        QJsonArray lines;
        qint64 total = 0;
        // Orders cycle through one, two and three lines, so i = 0 has one line and i = 2 has
        // three.
        for (int j = 0; j < 1 + i % 3; ++j) {
            // The strides 5 and 7 spread the picks over the catalog, and the modulo keeps the
            // index in range for a catalog of any size above zero. For i = 2, j = 1 the index is
            // 17 modulo the size.
            const DemoProduct& p = products.at((i * 5 + j * 7) % products.size());
            // Quantities stay between 1 and 3: the three lines of order i = 2 get 3, 1 and 2.
            const qint64 quantity = 1 + (i + j) % 3;
            total += p.price() * quantity;
            lines.append(QJsonObject{
                {QStringLiteral("title"), p.name(lang)},
                {QStringLiteral("vendor"), vendorJson(s, p.vendorId, lang)},
                {QStringLiteral("quantity"), quantity},
                {QStringLiteral("image"),
                 QStringLiteral("{base}/images/product-%1.png").arg(p.picture)},
            });
        }
        // Only even-numbered rounds pay shipping, so the history holds orders with and without it.
        // The total below adds it to the subtotal.
        const qint64 shipping = i % 2 == 0 ? 25000 : 0;
        const quint64 id = 4001 + quint64(i);
        // Ids run from 4001 to 4008. The date pattern supplies the leading 0 of the month and the
        // leading 1 of the day, which works because both inserted numbers stay at one digit: i = 0
        // gives 1405/01/10 and i = 7 gives 1405/08/17. Odd rounds send the total as text, while
        // subtotal and shipping stay numbers.
        orders.append(QJsonObject{
            {QStringLiteral("order_id"), qint64(id)},
            {QStringLiteral("order_number"), QStringLiteral("#%1").arg(id)},
            {QStringLiteral("created_at"), QStringLiteral("1405/0%1/1%2").arg(1 + i % 9).arg(i)},
            {QStringLiteral("status"), QString::fromLatin1(states[i])},
            // Amounts come as numbers and as digit texts, as stores send them.
            {QStringLiteral("total"),
             i % 2 ? QJsonValue(QString::number(total + shipping)) : QJsonValue(total + shipping)},
            {QStringLiteral("subtotal"), total},
            {QStringLiteral("total_shipping"), shipping},
            {QStringLiteral("currency"), currency(lang)},
            {QStringLiteral("line_items"), lines},
        });
    }
    return orders;
}

// Sends both names whatever the language, so lang affects only the currency label. The picture is
// numbered by p.picture, not by the product id.
QJsonObject productCard(const DemoProduct& p, const QString& lang) {
    return QJsonObject{
        {QStringLiteral("id"), qint64(p.id)},
        {QStringLiteral("title"), p.fa},
        {QStringLiteral("EN_title"), p.en},
        {QStringLiteral("thumbnail"),
         QStringLiteral("{base}/images/product-%1.png").arg(p.picture)},
        {QStringLiteral("regular_price"), p.regularPrice},
        {QStringLiteral("currency"), currency(lang)},
    };
}

// Shared by the handlers that need a signed-in user, so they all refuse with the same code, -12.
QByteArray signInAgain() {
    return DemoStore::failure(QStringLiteral("Sign in again"), -12);
}

QJsonArray gateways() {
    return QJsonArray{
        QJsonObject{{QStringLiteral("id"), QStringLiteral("demo_bank")},
                    {QStringLiteral("title"), QStringLiteral("درگاه بانک نمونه")},
                    {QStringLiteral("icon"), QStringLiteral("{base}/images/icon-1.png")}},
        QJsonObject{{QStringLiteral("id"), QStringLiteral("demo_pay")},
                    {QStringLiteral("title"), QStringLiteral("پرداخت آسان")},
                    {QStringLiteral("icon"), QStringLiteral("{base}/images/icon-2.png")}},
    };
}

} // namespace

void installProfileDemo(DemoStore& store) {
    // The opening balance is set only while the user has no credit entry. Later profile requests
    // therefore keep whatever the wallet page has added.
    store.on(QStringLiteral("getProfile"), [](DemoStore& s, const DemoRequest& r) {
        const QString user = s.signedInUser(r);
        if (user.isEmpty())
            return signInAgain();
        auto& credit = s.state().credit;
        if (!credit.count(user))
            credit[user] = 250000;
        return DemoStore::ok(QJsonObject{
            {QStringLiteral("userData"),
             QJsonObject{{QStringLiteral("name"), user.section(u'@', 0, 0)},
                         {QStringLiteral("username"), user},
                         {QStringLiteral("email"), user.contains(u'@') ? user : QString()},
                         {QStringLiteral("gateway_list"), gateways()},
                         {QStringLiteral("woo_ballance"), credit[user]}}}});
    });

    store.on(QStringLiteral("orderHistory"), [](DemoStore& s, const DemoRequest& r) {
        const QString user = s.signedInUser(r);
        if (user.isEmpty())
            return signInAgain();
        // The list is built once per user and then kept, so ids and amounts stay the same between
        // requests. Its titles and currency also stay in the language of the request that created
        // it.
        auto& orders = s.state().orders;
        if (!orders.count(user))
            orders[user] = seedOrders(s, r.lang);
        return DemoStore::json(
            QJsonObject{{QStringLiteral("status"), true}, {QStringLiteral("data"), orders[user]}});
    });

    store.on(QStringLiteral("walletCharge"), [](DemoStore& s, const DemoRequest& r) {
        const QString user = s.signedInUser(r);
        if (user.isEmpty())
            return signInAgain();
        bool ok = false;
        // The ok flag tells unreadable text from a real number, since both "abc" and "0" convert
        // to 0. Zero and negative amounts are refused too, so a charge can only raise the credit.
        const qint64 amount = r.field("woo_wallet_balance_to_add").toLongLong(&ok);
        if (!ok || amount <= 0)
            return DemoStore::failure(QStringLiteral("مبلغ نامعتبر است"));
        // One pending charge per request; the gateway page pays it once, however often it loads.
        const quint64 charge = s.state().nextOrderId++;
        // Nothing is credited yet; the record only remembers who pays and how much. The kind field
        // lets the wallet page recognise its own entries in the list, and the id in the redirect
        // is what that page looks up.
        s.state().charges.append(QJsonObject{{QStringLiteral("id"), qint64(charge)},
                                             {QStringLiteral("kind"), QStringLiteral("wallet")},
                                             {QStringLiteral("user"), user},
                                             {QStringLiteral("amount"), amount},
                                             {QStringLiteral("gateway"), r.field("paymentMethod")},
                                             {QStringLiteral("paid"), false}});
        return DemoStore::ok(
            QJsonObject{{QStringLiteral("redirect"),
                         QStringLiteral("{base}/demo/wallet/?charge=%1").arg(charge)}});
    });

    // The user to credit comes from the stored charge, so the page needs nothing but the charge id
    // in its query.
    store.page("/demo/wallet/", [](DemoStore& s, const std::string&,
                                   const std::map<std::string, std::string>& query) {
        DemoPage page;
        auto it = query.find("charge");
        // A missing or unreadable charge parameter becomes 0. An id that matches no wallet charge
        // falls through to the 404 below.
        const qint64 id = it == query.end() ? 0 : QString::fromStdString(it->second).toLongLong();
        QJsonArray& charges = s.state().charges;
        for (qsizetype i = 0; i < charges.size(); ++i) {
            QJsonObject c = charges.at(i).toObject();
            if (c.value(QLatin1String("id")).toInteger() != id ||
                c.value(QLatin1String("kind")).toString() != QLatin1String("wallet"))
                continue;
            // The object c is a copy, so the paid mark has to be written back with replace or the
            // next load would credit again. A charge of 50000 on a balance of 250000 gives 300000
            // on the first load, and a reload shows the same page without changing it.
            if (!c.value(QLatin1String("paid")).toBool()) {
                c.insert(QStringLiteral("paid"), true);
                charges.replace(i, c);
                s.state().credit[c.value(QLatin1String("user")).toString()] +=
                    c.value(QLatin1String("amount")).toInteger();
            }
            page.body =
                QByteArrayLiteral("<!doctype html><meta charset=utf-8><title>Demo gateway</title>"
                                  "<h1>Demo wallet top-up paid</h1><p>Return to the app.</p>");
            return page;
        }
        page.status = 404;
        page.body = QByteArrayLiteral("<!doctype html><p>No such charge</p>");
        return page;
    });

    store.on(QStringLiteral("Wishlist"), [](DemoStore& s, const DemoRequest& r) {
        const QString user = s.signedInUser(r);
        if (user.isEmpty())
            return signInAgain();
        QJsonArray list;
        // Ids the catalog no longer resolves are skipped, so the answer can be shorter than the
        // stored wishlist.
        for (quint64 id : s.state().wishlists[user])
            if (const DemoProduct* p = s.catalog().product(id))
                list.append(productCard(*p, r.lang));
        return DemoStore::ok(QJsonObject{{QStringLiteral("wishlist"), list}});
    });

    // Works from userKey instead of signedInUser, and has no sign-in refusal.
    store.on(QStringLiteral("lastViewed"), [](DemoStore& s, const DemoRequest& r) {
        const auto& viewed = s.state().lastViewed[s.userKey(r)];
        // A missing, unreadable or negative count ends up as 0 and gives an empty list.
        const qsizetype count = std::max<qsizetype>(0, r.field("count").toInt());
        QJsonArray list;
        for (quint64 id : viewed) {
            // The limit is checked against the products added, not the ids visited, so an unknown
            // id does not use up a place. With a count of 2 and an unknown second id, the first
            // and third products are returned.
            if (list.size() >= count)
                break;
            if (const DemoProduct* p = s.catalog().product(id)) {
                QJsonObject o{{QStringLiteral("id"), qint64(p->id)},
                              {QStringLiteral("title"), p->name(r.lang)},
                              {QStringLiteral("image"),
                               QStringLiteral("{base}/images/product-%1.png").arg(p->picture)},
                              {QStringLiteral("in_stock"), p->inStock},
                              {QStringLiteral("price"), p->regularPrice},
                              {QStringLiteral("currency"), currency(r.lang)}};
                // The price field stays the regular price. The sale_price key exists only for
                // products that have one, so its absence means no sale.
                if (p->salePrice)
                    o.insert(QStringLiteral("sale_price"), *p->salePrice);
                list.append(o);
            }
        }
        return DemoStore::ok(list);
    });

    store.on(QStringLiteral("Announcements"), [](DemoStore&, const DemoRequest& r) {
        // A missing or unreadable page converts to 0 and is raised to 1, as are negative ones.
        const int page = std::max(1, r.field("page").toInt());
        QJsonArray list;
        // There are three pages of five. A later page gets an empty list, not an error, which lets
        // a client that keeps paging find the end.
        if (page <= 3) {
            const bool en = r.lang == QLatin1String("en");
            for (int i = 1; i <= 5; ++i) {
                // Numbers run on across pages from 1 to 15. The first entry of page 2 is n = 6,
                // with id 706 and date 1405/10/24; dates fall as n rises, so the newest comes
                // first.
                const int n = (page - 1) * 5 + i;
                const QString title = en ? QStringLiteral("Announcement %1").arg(n)
                                         : QStringLiteral("اطلاعیه شماره %1").arg(n);
                static const QString faText =
                    QStringLiteral("سفارش‌ها دو روزه ارسال می‌شوند.");
                static const QString enText =
                    QStringLiteral("Orders ship within two working days.");
                const QString text = en ? enText : faText;
                // Both texts are shorter than 40 characters, so left returns them whole and the
                // excerpt equals the content.
                list.append(QJsonObject{
                    {QStringLiteral("id"), 700 + n},
                    {QStringLiteral("title"), title},
                    {QStringLiteral("excerpt"), text.left(40)},
                    {QStringLiteral("content"), text},
                    {QStringLiteral("image"),
                     QStringLiteral("{base}/images/announcement-%1.png").arg(n)},
                    {QStringLiteral("date"), QStringLiteral("1405/10/%1").arg(30 - n)},
                });
            }
        }
        return DemoStore::ok(list);
    });

    store.on(QStringLiteral("about"), [](DemoStore&, const DemoRequest& r) {
        const bool en = r.lang == QLatin1String("en");
        return DemoStore::ok(QJsonObject{
            {QStringLiteral("top_logo"), QStringLiteral("{base}/images/logo-index.png")},
            {QStringLiteral("app_slogan"), en ? QStringLiteral("Everything you need, one shop")
                                              : QStringLiteral("هر چه نیاز دارید، در یک فروشگاه")},
            {QStringLiteral("app_Email"), QStringLiteral("support@shop.example")},
            {QStringLiteral("app_telegramID"), QStringLiteral("demo_store_channel")},
            {QStringLiteral("app_phone"), QStringLiteral("+982188776655")},
            {QStringLiteral("app_copyright"),
             en ? QStringLiteral("All rights reserved for the demo store.\n2026")
                : QStringLiteral("تمامی حقوق برای فروشگاه نمونه محفوظ است.\n۱۴۰۵")},
        });
    });
}

} // namespace demo
