/*
 * Takes a user's cart through checkout: it prices the cart, applies shipping and wallet credit,
 * records an order, and marks it paid when the gateway page loads. The handlers share no data
 * directly; they meet in the store's state, where paymentMethod leaves the shipping choice and the
 * wallet requests leave a flag for goPayment to read. goPayment writes the same order twice, as an
 * entry in the user's order list and as a charge. The gateway page later finds the charge by its
 * number and updates both, and that is when the credit is taken.
 */
#include "CartLines.h"
#include "DemoModules.h"
#include "DemoStore.h"

#include <QJsonArray>
#include <QJsonObject>

namespace demo {

namespace {

constexpr qint64 kShipping = 25000;

// What a shipping method costs by its kind: the store names a method "<kind>:<instance>" (as
// "free_shipping:2"), and any instance of free shipping costs nothing.
qint64 shippingCost(const QString& methodId) {
    return methodId.section(u':', 0, 0) == QLatin1String("free_shipping") ? 0 : kShipping;
}

// The shipping of the user's order: the method of the last payment page asked for, the paid one
// until then. The wallet and the order requests do not name it.
qint64 chosenShipping(DemoStore& s, const QString& user) {
    const auto it = s.state().shippingMethods.find(user);
    return it == s.state().shippingMethods.end() ? kShipping : shippingCost(it->second);
}

// The cart's sum for the asking user: products and variations at the catalogue's prices.
qint64 cartSum(DemoStore& s, const DemoRequest& r) {
    qint64 sum = 0;
    // Indexing creates an empty cart for a user who has none, and cartCount in the index then
    // reports 0 in place of its starting badge.
    for (const auto& [id, quantity] : s.state().carts[s.userKey(r)]) {
        // An id that leads to no product adds nothing, and a negative quantity counts as 0, so a
        // line cannot lower the sum.
        const CartLineProduct p = cartLineProduct(s.catalog(), id);
        if (p.product)
            sum += p.price() * std::max<qint64>(0, quantity);
    }
    return sum;
}

// Says how much of the total the wallet covers, without taking it: the credit goes down in the
// gateway page. With 250000 of credit, a total of 325000 gives 250000 and a total of 100000 gives
// 100000.
qint64 walletPart(DemoStore& s, const QString& user, qint64 total) {
    if (!s.state().walletInUse[user])
        return 0;
    auto& credit = s.state().credit;
    // The starting credit is given when the user has no entry, not when the balance is 0;
    // otherwise a spent wallet would fill up again.
    if (!credit.count(user))
        credit[user] = 250000;
    return std::min(credit[user], total);
}

// One index drives the names, dates and timestamps, so the three days stay in step: 1405/10/3 to
// 1405/10/5, with timestamps 86400 seconds apart.
QJsonObject deliveryDays(const QString& lang) {
    const bool en = lang == QLatin1String("en");
    const QStringList names = en ? QStringList{QStringLiteral("Saturday"), QStringLiteral("Sunday"),
                                               QStringLiteral("Monday")}
                                 : QStringList{QStringLiteral("شنبه"), QStringLiteral("یکشنبه"),
                                               QStringLiteral("دوشنبه")};
    QJsonArray days;
    for (int i = 0; i < 3; ++i) {
        QJsonArray hours;
        // The last day has no hour slots.
        if (i < 2)
            for (const auto& [from, to] : {std::pair{9, 12}, std::pair{12, 15}, std::pair{15, 18}})
                hours.append(QJsonObject{{QStringLiteral("first"), QString::number(from)},
                                         {QStringLiteral("second"), QString::number(to)}});
        days.append(QJsonObject{
            {QStringLiteral("dayName_ja"), names.at(i)},
            {QStringLiteral("dayDate_ja"), QStringLiteral("1405/10/%1").arg(3 + i)},
            {QStringLiteral("dayTimestamp"), qint64(1798329600) + i * 86400},
            {QStringLiteral("DeliveryHour"), hours},
        });
    }
    return QJsonObject{{QStringLiteral("daysDeliveryHours"), days}};
}

} // namespace

void installPaymentDemo(DemoStore& store) {
    store.on(QStringLiteral("paymentMethod"), [](DemoStore& s, const DemoRequest& r) {
        const QString user = s.signedInUser(r);
        if (user.isEmpty())
            return DemoStore::failure(QStringLiteral("Sign in again"), -12);
        const qint64 subtotal = cartSum(s, r);
        // The method must be stored before chosenShipping reads it back. A subtotal of 300000
        // becomes 325000 with paid shipping and stays 300000 with "free_shipping:2".
        s.state().shippingMethods[user] = r.field("shipping_method_id");
        const qint64 shipping = chosenShipping(s, user);
        const qint64 total = subtotal + shipping;
        const bool en = r.lang == QLatin1String("en");
        // These totals leave the wallet out; the wallet requests report the reduced sum. The
        // shipping cost goes out as text, while the other sums are numbers.
        return DemoStore::ok(QJsonObject{
            {QStringLiteral("total"),
             QJsonObject{{QStringLiteral("subtotal"), subtotal},
                         {QStringLiteral("discount_total"), 0},
                         {QStringLiteral("total_tax"), 0},
                         {QStringLiteral("shipping_total"), QString::number(shipping)},
                         {QStringLiteral("total"), total}}},
            {QStringLiteral("paymentMethods"),
             QJsonArray{
                 QJsonObject{{QStringLiteral("id"), QStringLiteral("demo_bank")},
                             {QStringLiteral("title"), en ? QStringLiteral("Demo bank gateway")
                                                          : QStringLiteral("درگاه بانک نمونه")},
                             {QStringLiteral("icon"), QStringLiteral("{base}/images/icon-1.png")}},
                 QJsonObject{{QStringLiteral("id"), QStringLiteral("demo_pay")},
                             {QStringLiteral("title"),
                              en ? QStringLiteral("Easy pay") : QStringLiteral("پرداخت آسان")}}}},
            {QStringLiteral("coupons_enabled"), false},
            {QStringLiteral("bhr_order_delivery_time"), deliveryDays(r.lang)},
        });
    });

    // Makes the handler for either wallet request. The inner lambda copies the flag, because the
    // outer parameter is gone by the time a request arrives.
    const auto wallet = [](bool use) {
        return [use](DemoStore& s, const DemoRequest& r) {
            const QString user = s.signedInUser(r);
            if (user.isEmpty())
                return DemoStore::failure(QStringLiteral("Sign in again"), -12);
            // Set before walletPart reads it: switching the wallet off makes the part 0, and the
            // reply then shows the full total.
            s.state().walletInUse[user] = use;
            const qint64 total = cartSum(s, r) + chosenShipping(s, user);
            const qint64 used = walletPart(s, user, total);
            return DemoStore::json(QJsonObject{{QStringLiteral("status"), true},
                                               {QStringLiteral("cart_total"), total - used},
                                               {QStringLiteral("applyed_ballance"), used}});
        };
    };
    store.on(QStringLiteral("applyWallet"), wallet(true));
    store.on(QStringLiteral("spyWallet"), wallet(false));

    store.on(QStringLiteral("goPayment"), [](DemoStore& s, const DemoRequest& r) {
        const QString user = s.signedInUser(r);
        if (user.isEmpty())
            return DemoStore::failure(QStringLiteral("Sign in again"), -12);
        // Both refusals come before an order number is drawn or the cart is touched, so the user
        // can try again with the same cart.
        if (r.field("paymentMethod").isEmpty())
            return DemoStore::failure(QStringLiteral("درگاه پرداخت را انتخاب کنید"));
        // The sums are worked out again from the stored cart and choices, and this has to happen
        // before the cart is emptied below.
        const qint64 shipping = chosenShipping(s, user);
        const qint64 total = cartSum(s, r) + shipping;
        const qint64 used = walletPart(s, user, total);
        const quint64 id = s.state().nextOrderId++;
        QJsonArray lines;
        QJsonArray charged; // [id, quantity] of each line, for the records
        for (const auto& [productId, quantity] : s.state().carts[s.userKey(r)]) {
            charged.append(QJsonArray{qint64(productId), quantity});
            // An id without a product still gets a line, titled with its number and shown with
            // picture 1.
            const CartLineProduct p = cartLineProduct(s.catalog(), productId);
            lines.append(QJsonObject{
                {QStringLiteral("title"),
                 p.product ? p.name(r.lang) : QStringLiteral("#%1").arg(productId)},
                {QStringLiteral("vendor"), QJsonArray()},
                {QStringLiteral("quantity"), quantity},
                {QStringLiteral("image"), QStringLiteral("{base}/images/product-%1.png")
                                              .arg(p.product ? p.product->picture : 1)}});
        }
        QJsonArray& orders = s.state().orders[user];
        // The newest order goes first. With a cart of 300000, shipping of 25000 and 250000 from
        // the wallet, the total is 75000, the subtotal 300000 and the shipping 25000.
        orders.prepend(QJsonObject{
            {QStringLiteral("order_id"), qint64(id)},
            {QStringLiteral("order_number"), QStringLiteral("#%1").arg(id)},
            {QStringLiteral("created_at"), QStringLiteral("1405/10/01")},
            {QStringLiteral("status"), QStringLiteral("pending")},
            {QStringLiteral("total"), total - used},
            {QStringLiteral("subtotal"), total - shipping},
            {QStringLiteral("total_shipping"), shipping},
            {QStringLiteral("currency"),
             r.lang == QLatin1String("en") ? QStringLiteral("Toman") : QStringLiteral("تومان")},
            {QStringLiteral("line_items"), lines},
        });
        // The charge carries the user and the wallet part because the gateway page is given
        // nothing but the order number.
        s.state().charges.append(QJsonObject{{QStringLiteral("id"), qint64(id)},
                                             {QStringLiteral("kind"), QStringLiteral("order")},
                                             {QStringLiteral("user"), user},
                                             {QStringLiteral("amount"), total - used},
                                             {QStringLiteral("wallet"), used},
                                             {QStringLiteral("note"), r.field("orderNote")},
                                             {QStringLiteral("lines"), charged},
                                             {QStringLiteral("paid"), false}});
        // The cart is emptied but its entry stays, so the index counts 0 lines and does not go
        // back to the badge of a first visit.
        s.state().carts[s.userKey(r)].clear();
        return DemoStore::ok(QJsonObject{
            {QStringLiteral("status"), QStringLiteral("pending")},
            {QStringLiteral("orderID"), qint64(id)},
            {QStringLiteral("redirect"), QStringLiteral("{base}/demo/pay/?order=%1").arg(id)}});
    });

    // The demo gateway: says the order is paid and marks it so, once, however often it loads.
    store.page("/demo/pay/", [](DemoStore& s, const std::string&,
                                const std::map<std::string, std::string>& query) {
        DemoPage page;
        auto it = query.find("order");
        // A missing or unreadable number becomes 0 and goes through the same search, which ends in
        // the 404 when no order charge matches.
        const qint64 id = it == query.end() ? 0 : QString::fromStdString(it->second).toLongLong();
        QJsonArray& charges = s.state().charges;
        for (qsizetype i = 0; i < charges.size(); ++i) {
            // This is a copy, as is the order below, so each change has to be put back with
            // replace.
            QJsonObject c = charges.at(i).toObject();
            if (c.value(QLatin1String("id")).toInteger() != id ||
                c.value(QLatin1String("kind")).toString() != QLatin1String("order"))
                continue;
            // Guards the wallet: without this test a reload would take the credit again. A paid
            // order skips to the same page text.
            if (!c.value(QLatin1String("paid")).toBool()) {
                c.insert(QStringLiteral("paid"), true);
                charges.replace(i, c);
                const QString user = c.value(QLatin1String("user")).toString();
                s.state().credit[user] -= c.value(QLatin1String("wallet")).toInteger();
                QJsonArray& orders = s.state().orders[user];
                for (qsizetype j = 0; j < orders.size(); ++j) {
                    QJsonObject o = orders.at(j).toObject();
                    if (o.value(QLatin1String("order_id")).toInteger() == id) {
                        o.insert(QStringLiteral("status"), QStringLiteral("processing"));
                        orders.replace(j, o);
                    }
                }
            }
            page.body =
                QByteArrayLiteral("<!doctype html><meta charset=utf-8><title>Demo gateway</title>"
                                  "<h1>Demo order paid</h1><p>Return to the app.</p>");
            return page;
        }
        page.status = 404;
        page.body = QByteArrayLiteral("<!doctype html><p>No such order</p>");
        return page;
    });

    // The match is exact and case-sensitive. Neither coupon handler changes any state, so the sums
    // stay as they were.
    store.on(QStringLiteral("applyCoupon"), [](DemoStore&, const DemoRequest& r) {
        const bool known = r.field("couponCode") == QLatin1String("DEMO10");
        return QByteArray(known ? R"({"status":true,"message":"Coupon applied"})"
                                : R"({"status":false,"message":"Unknown coupon"})");
    });
    store.on(QStringLiteral("removeCoupon"),
             [](DemoStore&, const DemoRequest&) { return QByteArrayLiteral("coupon removed"); });
}

} // namespace demo
