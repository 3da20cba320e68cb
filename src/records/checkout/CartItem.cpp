/*
 * Decodes the cart answer from the envelope down to single lines, and counts lines for the badge.
 * Ids and quantities may arrive as numbers or as digit texts, which numberOrText settles by trying
 * the number first and parseDecimal second. A line that lacks a required key fails, while a
 * vendor, price or currency that does not read is let through.
 */
#include "records/checkout/CartItem.h"

#include "records/JsonReader.h"

#include <charconv>

namespace korvana {

namespace {

// A whole base-10 number in a text: an optional sign and digits, nothing else.
template <class T> bool parseDecimal(const QString& text, T& out) {
    const QByteArray bytes = text.toLatin1();
    const char* begin = bytes.constData();
    const char* end = begin + bytes.size();
    bool negative = false;
    if (begin != end && (*begin == '+' || *begin == '-')) {
        negative = *begin == '-';
        ++begin;
    }
    // A lone "+" or "-" leaves nothing after the sign and fails like an empty text.
    if (begin == end || text.size() != bytes.size())
        return false;
    // Needed even though from_chars checks digits itself: with the first sign skipped, "+-5" would
    // otherwise read as -5 for a signed type.
    for (const char* p = begin; p != end; ++p)
        if (*p < '0' || *p > '9')
            return false;
    if constexpr (std::is_unsigned_v<T>) {
        // "-0" is zero; any other negative text is no unsigned number.
        T value = 0;
        if (std::from_chars(begin, end, value).ptr != end)
            return false;
        if (negative && value != 0)
            return false;
        out = value;
        return true;
    } else {
        // Read with the sign so the most negative value fits.
        T value = 0;
        // from_chars accepts a minus but no plus, so only the minus is taken back in: "-12" is
        // read whole, "+12" from the 1.
        const char* from = negative ? begin - 1 : begin;
        if (std::from_chars(from, end, value).ptr != end)
            return false;
        out = value;
        return true;
    }
}

// A number, else a text holding one; fails with `what` when neither reads.
template <class T>
bool numberOrText(const json::Object& o, std::string_view key, T& out, const char* what) {
    const auto v = o.find(key);
    if (v && !v->isNull()) {
        if (json::tryShape(*v, out))
            return true;
        QString text;
        if (json::tryShape(*v, text) && parseDecimal(text, out))
            return true;
        // A value that is present is blamed itself; a missing or null one is reported through the
        // object's context below.
        v->fail(what);
    } else {
        o.context().fail(what);
    }
    o.context().unwindKey(key);
    return false;
}

} // namespace

bool decode(json::Value v, CartItemDataItem& out) {
    const auto o = json::Object::open(v);
    if (!o || !numberOrText(*o, "id", out.id, "Id is not convertible to int") ||
        !o->required("name", out.name))
        return false;
    // The result is not checked, so a vendor that does not read leaves the line valid.
    o->tolerant("vendor", out.vendor);
    if (!o->required("en_name", out.en_name) || !o->required("type", out.type) ||
        !numberOrText(*o, "quantity", out.quantity, "Quantity is not convertible to int") ||
        !o->required("in_stock", out.in_stock) ||
        !o->required("stock_quantity", out.stock_quantity) ||
        !o->required("thumbnail", out.thumbnail))
        return false;
    o->tolerant("regular_price", out.regular_price);
    o->tolerant("sale_price", out.sale_price);
    o->tolerant("currency", out.currency);
    return true;
}

bool decode(json::Value v, CartItemDataTotal& out) {
    const auto o = json::Object::open(v);
    return o && o->required("subtotal", out.subtotal) &&
           o->required("discount_total", out.discount_total) &&
           o->required("total_tax", out.total_tax) &&
           o->required("shipping_total", out.shipping_total) && o->required("total", out.total);
}

bool decode(json::Value v, CartItemData& out) {
    const auto o = json::Object::open(v);
    return o && o->required("items", out.items) && o->required("total", out.total);
}

// True does not promise a cart: data may be unset, so test it before use.
bool decode(json::Value v, CartItem& out) {
    const auto o = json::Object::open(v);
    return o && o->required("status", out.status) && o->optional("data", out.data) &&
           o->optional("error", out.error);
}

qint64 cartBadgeCount(const QList<CartItemDataItem>& items) {
    // Quantities 3, 0 and 2 give 2, not 5; a negative quantity is skipped as well.
    qint64 count = 0;
    for (const CartItemDataItem& line : items)
        if (line.quantity > 0)
            ++count;
    return count;
}

} // namespace korvana
