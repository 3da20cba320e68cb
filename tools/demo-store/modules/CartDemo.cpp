/*
 * Answers the shopper's cart, shipping and address actions from the state the store keeps in
 * memory. Carts are kept by the request's user key, so guests have them too, while addresses are
 * kept by the signed-in user and need a sign-in. The handlers find the cart through cartOf, change
 * it in place and, for the cart actions, answer with the whole cart priced anew by cartAnswer.
 * Line ids are resolved by cartLineProduct, so a line may be a product or one size of it. A
 * sign-in can merge a guest's cart into an account's through adoptGuestCart.
 */
#include "CartLines.h"
#include "DemoModules.h"
#include "DemoStore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace demo {

namespace {

// Used twice: cartAnswer adds it to the total of a cart with lines, and ConfirmShipping gives it
// as the courier's cost. One constant keeps the two amounts equal.
constexpr qint64 kShippingCost = 25000;

using Lines = std::vector<std::pair<quint64, qint64>>;

// A first visit finds three lines in its cart, so the cart tab has something to show.
Lines& cartOf(DemoStore& s, const DemoRequest& request) {
    // try_emplace makes a cart only when the key has none, so a cart that was emptied stays empty
    // and does not get the starting lines again. Callers change the stored cart through the
    // returned reference.
    auto [it, made] = s.state().carts.try_emplace(s.userKey(request));
    if (made)
        it->second = {{2001, 1}, {2002, 2}, {2008, 1}};
    return it->second;
}

// The address keeps all its keys even when the text is empty, so its shape is the same for each
// vendor. The two pictures are the same for each vendor as well, and {base} goes out from here as
// literal text.
QJsonObject vendorJson(const DemoVendor& v, const QString& lang) {
    return QJsonObject{
        {QStringLiteral("vendor_id"), qint64(v.id)},
        {QStringLiteral("store_name"), v.storeName(lang)},
        {QStringLiteral("phone"), v.phone},
        {QStringLiteral("address"), QJsonObject{{QStringLiteral("street_1"), v.street},
                                                {QStringLiteral("street_2"), QString()},
                                                {QStringLiteral("city"), v.city},
                                                {QStringLiteral("zip"), QString()},
                                                {QStringLiteral("country"), QStringLiteral("IR")}}},
        {QStringLiteral("email"), v.email},
        {QStringLiteral("banner"), QStringLiteral("{base}/images/banner-1.png")},
        {QStringLiteral("gravatar"), QStringLiteral("{base}/images/avatar-1.png")},
    };
}

// Builds the full cart answer from the stored lines, looking up prices and stock in the catalogue
// each time, so nothing priced is kept in the cart. The add and remove handlers call it last,
// after their change, to send back the new state.
QByteArray cartAnswer(DemoStore& s, const DemoRequest& request) {
    const Lines& lines = cartOf(s, request);
    QJsonArray items;
    qint64 subtotal = 0;
    qint64 discount = 0;
    for (const auto& [id, quantity] : lines) {
        // A line whose id names nothing in the catalogue is left out of the items and the sums,
        // but it stays in the stored cart.
        const CartLineProduct l = cartLineProduct(s.catalog(), id);
        if (!l.product)
            continue;
        const DemoProduct* p = l.product;
        QJsonObject line{
            {QStringLiteral("id"), qint64(id)},
            {QStringLiteral("name"), l.name(QStringLiteral("fa"))},
            {QStringLiteral("en_name"), l.name(QStringLiteral("en"))},
            {QStringLiteral("type"), l.isVariation() ? QStringLiteral("variation") : p->type},
            // Quantities go out as digit texts, as the store's plugin writes them.
            {QStringLiteral("quantity"), QString::number(quantity)},
            {QStringLiteral("in_stock"), l.inStock()},
            {QStringLiteral("stock_quantity"), l.stock()},
            {QStringLiteral("thumbnail"),
             QStringLiteral("{base}/images/product-%1.png").arg(p->picture)},
            {QStringLiteral("regular_price"), l.regularPrice()},
        };
        // The key is missing when there is no sale price, which is the case for each variation.
        // When present it is a digit text, while regular_price is a number.
        if (l.salePrice())
            line.insert(QStringLiteral("sale_price"), QString::number(*l.salePrice()));
        // A vendor id of 0 skips the lookup. Without a vendor the key still goes out, holding an
        // empty list in place of the object.
        const DemoVendor* v = p->vendorId ? s.catalog().vendor(p->vendorId) : nullptr;
        line.insert(QStringLiteral("vendor"),
                    v ? QJsonValue(vendorJson(*v, request.lang)) : QJsonValue(QJsonArray()));
        items.append(line);
        // The subtotal is at regular prices and the reduction is summed apart. Two pieces at
        // 100000 with a sale price of 80000 give a subtotal of 200000 and a discount of 40000;
        // with shipping of 25000 the total is 185000. Without a sale price, price() equals
        // regularPrice() and the line adds nothing to the discount.
        subtotal += l.regularPrice() * quantity;
        discount += (l.regularPrice() - l.price()) * quantity;
    }
    // Tests the items written, not the stored lines, so a cart holding only unknown ids costs
    // nothing to ship and totals 0.
    const qint64 shipping = items.isEmpty() ? 0 : kShippingCost;
    const QJsonObject total{
        {QStringLiteral("subtotal"), subtotal},
        {QStringLiteral("discount_total"), discount},
        {QStringLiteral("total_tax"), 0},
        {QStringLiteral("shipping_total"), shipping},
        {QStringLiteral("total"), subtotal - discount + shipping},
    };
    return DemoStore::ok(
        QJsonObject{{QStringLiteral("items"), items}, {QStringLiteral("total"), total}});
}

// A refusal without a data part: the cart and shipping answers' data has a fixed shape, so a
// data part holding only a message would not read, and the shopper would not see the message.
QByteArray refusal(const QString& message, std::optional<int> errorCode = std::nullopt) {
    // The errorCode key is written only when a code is passed, so a plain refusal carries just its
    // message.
    QJsonObject error{{QStringLiteral("message"), message}};
    if (errorCode)
        error.insert(QStringLiteral("errorCode"), *errorCode);
    return DemoStore::json(
        QJsonObject{{QStringLiteral("status"), false}, {QStringLiteral("error"), error}});
}

// The answer of the two handlers that need an account, ConfirmShipping and edit_address, when
// signedInUser gives no user. It is the one refusal here with an error code, which sets it apart
// from refusals about stock or products.
QByteArray expired() {
    return refusal(QStringLiteral("Please sign in again."), -12);
}

// One entry of an address list. The value is any JSON value, not just a text, because the starting
// addresses hold the province as a list of options.
QJsonObject field(const QString& id, const QString& label, const QJsonValue& value) {
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("label"), label},
                       {QStringLiteral("value"), value}};
}

// The form's field list of a kind, in the store index's order.
QJsonArray formFields(DemoStore& s, const QString& kind, const QString& lang) {
    // Each step of this chain gives an empty object or list when its key is missing, so an unknown
    // kind ends as an empty list and not as an error.
    return s.index(lang)
        .value(QLatin1String("data"))
        .toObject()
        .value(QLatin1String("appSetting"))
        .toObject()
        .value(QLatin1String("address_fields"))
        .toObject()
        .value(kind)
        .toArray();
}

// The demo account's saved addresses: texts, and the province as a two-language option list.
QJsonObject startingAddresses(const QString& lang) {
    // Any language other than "en" gets the Persian texts. The province holds both languages
    // either way.
    const bool en = lang == QLatin1String("en");
    const QJsonArray province{QJsonObject{{QStringLiteral("fa"), QStringLiteral("تهران")},
                                          {QStringLiteral("EN"), QStringLiteral("Tehran")}}};
    // The prefix goes only on the two coordinate ids, giving billing_lat or shipping_lng, the same
    // ids edit_address builds when it saves. The other ids are the same in both addresses, which
    // differ otherwise only in the street.
    auto address = [&](const QString& prefix, const QString& street) {
        return QJsonArray{
            field(QStringLiteral("first_name"), en ? u"First name"_qs : u"نام"_qs,
                  en ? u"Sara"_qs : u"سارا"_qs),
            field(QStringLiteral("last_name"), en ? u"Last name"_qs : u"نام خانوادگی"_qs,
                  en ? u"Karimi"_qs : u"کریمی"_qs),
            field(QStringLiteral("state"), en ? u"Province"_qs : u"استان"_qs, province),
            field(QStringLiteral("city"), en ? u"City"_qs : u"شهر"_qs,
                  en ? u"Tehran"_qs : u"تهران"_qs),
            field(QStringLiteral("address_1"), en ? u"Address"_qs : u"آدرس"_qs, street),
            field(QStringLiteral("postcode"), en ? u"Postal code"_qs : u"کد پستی"_qs,
                  QStringLiteral("1434567890")),
            field(QStringLiteral("phone"), en ? u"Mobile"_qs : u"تلفن همراه"_qs,
                  QStringLiteral("09120000000")),
            field(prefix + QStringLiteral("lat"), QStringLiteral("lat"), QStringLiteral("35.7")),
            field(prefix + QStringLiteral("lng"), QStringLiteral("lng"), QStringLiteral("51.4")),
        };
    };
    return QJsonObject{
        {QStringLiteral("billing"), address(QStringLiteral("billing_"),
                                            en ? u"12 Azadi St."_qs : u"خیابان آزادی، پلاک ۱۲"_qs)},
        {QStringLiteral("shipping"),
         address(QStringLiteral("shipping_"),
                 en ? u"3 Vali-e Asr Ave."_qs : u"خیابان ولیعصر، پلاک ۳"_qs)},
    };
}

// The e-mail account has saved its addresses already; an account made by mobile number has not
// bought yet, so its shipping step starts with the add tile.
bool hasStartingAddresses(DemoStore& s, const QString& user) {
    // A user without an entry in accounts counts as having saved addresses; only an entry with an
    // empty e-mail does not.
    const auto account = s.state().accounts.find(user);
    return account == s.state().accounts.end() || !account->second.email.isEmpty();
}

} // namespace

// Merges a guest's cart into an account's, replacing quantities and not adding them up. A guest's
// 2001 x 3 merged into an account's 2001 x 1 and 2002 x 2 gives 2001 x 3 and 2002 x 2. It does
// nothing when the guest key is empty, is the account's own key or has no cart; with equal keys
// the clear at the end would empty the account's cart. Stock is not checked here.
void adoptGuestCart(DemoStore& s, const QString& guestKey, const QString& user) {
    auto& carts = s.state().carts;
    // This iterator is still used after try_emplace adds the account's cart, so carts has to be a
    // container whose iterators stay valid over an insert, as those of std::map do.
    auto guest = carts.find(guestKey);
    if (guestKey.isEmpty() || guestKey == user || guest == carts.end())
        return;
    // What the guest chose wins over what the account held; the account's other lines stay.
    auto own = carts.try_emplace(user).first;
    // An account that had no cart got an empty one just above, not the first visit's lines that
    // cartOf would give, so it ends up with the guest's lines alone.
    for (const auto& [id, quantity] : guest->second) {
        auto line = std::find_if(own->second.begin(), own->second.end(),
                                 [id = id](const auto& l) { return l.first == id; });
        if (line == own->second.end())
            own->second.emplace_back(id, quantity);
        else
            line->second = quantity;
    }
    // Emptied, not removed: a removed cart would come back with the first visit's lines.
    guest->second.clear();
}

// Registers the handlers under the action names the requests carry. The names are matched as
// texts, so their spelling, "retrive_cart" included, is part of the protocol. The handlers capture
// nothing and work on the store passed to them.
void installCartDemo(DemoStore& store) {
    store.on(QStringLiteral("retrive_cart"),
             [](DemoStore& s, const DemoRequest& request) { return cartAnswer(s, request); });

    store.on(QStringLiteral("add_to_cart"), [](DemoStore& s, const DemoRequest& request) {
        const quint64 productId = request.field("product_id").toULongLong();
        const quint64 variation = request.field("variation_id").toULongLong();
        // The cart holds one id per line: the variation's when one is given, else the product's. A
        // missing or unreadable number reads as 0, so a request without a variation falls back to
        // the product.
        const quint64 id = variation ? variation : productId;
        const qint64 quantity = request.field("quantity").toLongLong();
        const CartLineProduct p = cartLineProduct(s.catalog(), id);
        // For a variation, p.product is its parent, so this also refuses a variation sent with
        // another product's id. With a variable product 2010, variation 20101 passes only together
        // with product_id 2010. An unreadable quantity reads as 0 and is refused here too.
        if (!p.product || p.product->id != productId || quantity < 1)
            return refusal(QStringLiteral("This product cannot be added."));
        if (!p.inStock())
            return refusal(QStringLiteral("This product is out of stock."));
        Lines& lines = cartOf(s, request);
        auto line =
            std::find_if(lines.begin(), lines.end(), [id](const auto& l) { return l.first == id; });
        // The limit applies to what the cart will hold, not to this request alone: with 5 in stock
        // and 4 in the cart, adding 2 makes 6 and is refused. A stock of 0 on a product marked as
        // in stock means that no count limits it.
        const qint64 now = line == lines.end() ? 0 : line->second;
        if (p.stock() > 0 && now + quantity > p.stock())
            return refusal(QStringLiteral("Only %1 left in stock.").arg(p.stock()));
        if (line == lines.end())
            lines.emplace_back(id, quantity);
        else
            line->second += quantity;
        return cartAnswer(s, request);
    });

    store.on(QStringLiteral("removeFromCart"), [](DemoStore& s, const DemoRequest& request) {
        const quint64 id = request.field("id").toULongLong();
        Lines& lines = cartOf(s, request);
        // The size before and after tells whether the id was in the cart. Removing the last line
        // leaves an empty cart, which cartOf later returns as it is.
        const auto before = lines.size();
        std::erase_if(lines, [id](const auto& l) { return l.first == id; });
        if (lines.size() == before)
            return refusal(QStringLiteral("This product is not in the cart."));
        return cartAnswer(s, request);
    });

    // The shipping step: it takes over the quantities from the cart screen, makes sure the user
    // has an address entry, and answers with the shipping methods and the saved addresses.
    store.on(QStringLiteral("ConfirmShipping"), [](DemoStore& s, const DemoRequest& request) {
        const QString user = s.signedInUser(request);
        if (user.isEmpty())
            return expired();
        // The quantities the shopper chose become the cart, within the stock.
        const QJsonObject counts =
            QJsonDocument::fromJson(request.field("product_count").toUtf8()).object();
        Lines& lines = cartOf(s, request);
        for (auto& [id, quantity] : lines) {
            // The keys are the line's id followed by an underscore, as in {"2001_": 3}. A line
            // without a key, or whose value is not a JSON number (the text "3", for example),
            // keeps its quantity. Unreadable JSON gives an empty object, so the cart then stays as
            // it was.
            const QJsonValue v = counts.value(QString::number(id) + u'_');
            if (!v.isDouble())
                continue;
            const CartLineProduct p = cartLineProduct(s.catalog(), id);
            const qint64 wanted = qint64(v.toDouble());
            if (p.product && p.stock() > 0 && wanted > p.stock())
                return refusal(QStringLiteral("Only %1 of %2 left in stock.")
                                   .arg(p.stock())
                                   .arg(p.name(request.lang)));
            quantity = wanted;
        }
        // The entry is made at the user's first shipping step, so the starting addresses are
        // filled in once, in that request's language, and later edits are not overwritten. If
        // edit_address came first the entry exists already and no starting addresses are added.
        auto [saved, made] = s.state().addresses.try_emplace(user);
        if (made && hasStartingAddresses(s, user))
            saved->second = startingAddresses(request.lang);
        const bool en = request.lang == QLatin1String("en");
        // The free method has no cost key at all, while the courier's cost is a number.
        const QJsonArray methods{
            QJsonObject{{QStringLiteral("id"), QStringLiteral("flat_rate:1")},
                        {QStringLiteral("method_id"), QStringLiteral("flat_rate")},
                        {QStringLiteral("label"), en ? u"Courier"_qs : u"پیک"_qs},
                        {QStringLiteral("cost"), kShippingCost}},
            QJsonObject{
                {QStringLiteral("id"), QStringLiteral("free_shipping:2")},
                {QStringLiteral("method_id"), QStringLiteral("free_shipping")},
                {QStringLiteral("label"), en ? u"Post (5 to 7 days)"_qs : u"پست (۵ تا ۷ روز)"_qs}},
        };
        // An account with nothing saved gets an empty list here, not an empty object.
        const QJsonObject& addresses = saved->second;
        return DemoStore::ok(QJsonObject{
            {QStringLiteral("shippingMethods"), methods},
            {QStringLiteral("addresses"),
             addresses.isEmpty() ? QJsonValue(QJsonArray()) : QJsonValue(addresses)},
        });
    });

    // Saves one address of the signed-in user, replacing the earlier one of the same kind as a
    // whole.
    store.on(QStringLiteral("edit_address"), [](DemoStore& s, const DemoRequest& request) {
        const QString user = s.signedInUser(request);
        if (user.isEmpty())
            return expired();
        // Any addressType other than "shipping" is saved as billing.
        const QString kind = request.field("addressType") == QLatin1String("shipping")
                                 ? QStringLiteral("shipping")
                                 : QStringLiteral("billing");
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(request.field("fields").toUtf8(), &error);
        // Fields that are not a JSON object are refused before anything is saved, with a bare
        // false status and no message.
        if (error.error != QJsonParseError::NoError || !doc.isObject())
            return DemoStore::json(QJsonObject{{QStringLiteral("status"), false}});
        const QJsonObject values = doc.object();
        QJsonArray saved;
        // Walking the form's fields, not the sent values, gives the saved list the form's order
        // and labels. A sent key the form does not have is dropped, and a field that was not sent,
        // or is not a text, is saved as an empty text.
        for (const QJsonValue& f : formFields(s, kind, request.lang)) {
            const QJsonObject form = f.toObject();
            const QString id = form.value(QLatin1String("id")).toString();
            saved.append(field(id, form.value(QLatin1String("label")).toString(),
                               values.value(id).toString()));
        }
        // The coordinates are added apart from the form's fields, under the kind's prefix. For
        // "billing" the id is billing_lat, and cutting 7 + 1 characters off the front leaves the
        // label "lat".
        for (const char* coordinate : {"_lat", "_lng"}) {
            const QString id = kind + QLatin1String(coordinate);
            saved.append(field(id, id.mid(kind.size() + 1), values.value(id).toString()));
        }
        // Makes the user's entry if there is none yet, which also keeps ConfirmShipping from
        // filling in the starting addresses later.
        QJsonObject& addresses = s.state().addresses[user];
        addresses.insert(kind, saved);
        // A user who saves only a shipping address still gets a billing key, with an empty list.
        // The reverse is not done: saving billing adds no shipping key.
        if (!addresses.contains(QLatin1String("billing")))
            addresses.insert(QStringLiteral("billing"), QJsonArray());
        return DemoStore::json(QJsonObject{{QStringLiteral("status"), true}});
    });
}

} // namespace demo
