/*
 * Decodes the answer of a single product, from the root record down to its images, prices, chart,
 * related cards and augmented-reality entries. Members the page cannot do without are required and
 * refuse the product; the tolerant ones are dropped when unusable. Three values are reshaped on
 * the way: a numeric rating becomes text, the chart becomes one of two cases, and the
 * augmented-reality entries get the build's scene file before they are filtered.
 */
#include "records/product/ProductItem.h"

#include "records/JsonReader.h"

#include <QLocale>

#include <cmath>

namespace korvana {

namespace {

// A map of texts to lists of texts, in the answer's order.
bool decodeSeries(json::Value v, ProductChartQuantum::Series& out) {
    simdjson::dom::object o;
    if (v.element().get_object().get(o) != simdjson::SUCCESS)
        return v.fail("expected an object");
    // The loop appends, so series left from an earlier use would otherwise stay in front.
    out.clear();
    for (const auto field : o) {
        QStringList points;
        if (!decode(json::Value(field.value, v.context()), points)) {
            v.context().unwindKey(field.key);
            return false;
        }
        // The key is a view with its own length, so the size is passed along; the QString copies
        // the bytes and outlives the parsed document. Since this is a list and not a map, a key
        // sent twice gives two series.
        out.append(
            {QString::fromUtf8(field.key.data(), qsizetype(field.key.size())), std::move(points)});
    }
    return true;
}

// A type of its own, so that the text-or-number rule applies to the rating and not to other text
// members.
struct RatingValue {
    QString text;
};

// A text as it came, else a number written as text.
bool decode(json::Value v, RatingValue& out) {
    if (json::tryShape(v, out.text))
        return true;
    // get_double also accepts JSON integers, so 4 arrives as 4.0 and becomes "4.0". A rating sent
    // as text, such as "4.50", never gets here and keeps its digits.
    double number = 0;
    if (v.element().get_double().get(number) != simdjson::SUCCESS)
        return v.fail("expected a text or a number");
    out.text = ratingText(number);
    return true;
}

} // namespace

QString arSceneFileURL() {
    // QStringLiteral needs a string literal, so the build must define the macro as quoted text.
    return QStringLiteral(KORVANA_AR_SCENE_URL);
}

// The special values are answered first, because their texts hold neither a point nor an exponent
// for "nan" and "inf" to be told from whole numbers, and would come out as "nan.0" or "inf.0".
QString ratingText(double value) {
    if (std::isnan(value))
        return QStringLiteral("nan");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    // 4 prints as "4" and gets ".0"; 3.75 has its point already. A text with an exponent, such as
    // "1e+20", is left alone, since a suffix there would spoil the number.
    if (!text.contains(u'.') && !text.contains(u'e'))
        text += QStringLiteral(".0");
    return text;
}

bool decode(json::Value v, ProductItemDataImage& out) {
    const auto o = json::Object::open(v);
    if (!o)
        return false;
    // An unusable address does not fail the picture, so it cannot make the product's required
    // image list fail either.
    o->tolerant("src", out.source, QString());
    return true;
}

bool decode(json::Value v, ProductItemDataDate& out) {
    const auto o = json::Object::open(v);
    return o && o->required("timezone", out.timezone) && o->required("date", out.date) &&
           o->required("timezone_type", out.timezoneType);
}

bool decode(json::Value v, ProductItemDataDifferent& out) {
    const auto o = json::Object::open(v);
    // Done before the object is checked, so an end set from an earlier offer does not survive a
    // new decode.
    out.targetDate.reset();
    return o && o->required("years", out.years) && o->required("months", out.months) &&
           o->required("days", out.days) && o->required("hours", out.hours) &&
           o->required("minuts", out.minutes) && o->required("secunds", out.seconds);
}

bool decode(json::Value v, ProductItemDataRelated& out) {
    const auto o = json::Object::open(v);
    return o && o->required("id", out.id) && o->required("title", out.title) &&
           o->required("image", out.image) && o->optional("price", out.price) &&
           o->required("currency", out.currency) && o->optional("total_sales", out.totalSales) &&
           o->required("in_stock", out.inStock);
}

bool decode(json::Value v, ProductChartQuantum& out) {
    ProductChartQuantum::Series series;
    {
        // A chart sent as a list is expected to fail the first attempt, so its errors are
        // silenced. The inner block ends the silence before the second attempt.
        json::Context::Silence quiet(v.context());
        // An object makes the series case, even an empty one: {"A": ["1"]} gives one series, {}
        // gives none, and ["x"] goes on to the list case below.
        if (decodeSeries(v, series)) {
            out.value = std::move(series);
            return true;
        }
    }
    QStringList texts;
    if (json::tryShape(v, texts)) {
        out.value = std::move(texts);
        return true;
    }
    return json::missingValue(v);
}

bool decode(json::Value v, ProductARObjectURL& out) {
    const auto o = json::Object::open(v);
    if (!o)
        return false;
    o->tolerant("obj", out.obj, QString());
    o->tolerant("sfa", out.sfa, QString());
    o->tolerant("mtl", out.mtl, QString());
    o->tolerant("jpg", out.jpg, QString());
    // Whatever the answer holds, the scene comes from the build.
    out.sfb = arSceneFileURL();
    return true;
}

bool decode(json::Value v, ProductARObject& out) {
    const auto o = json::Object::open(v);
    return o && o->required("direction", out.direction) && o->required("url", out.url);
}

// Required reads come in groups with tolerant ones between them; a failure returns at once and
// leaves the fields read so far in the output.
bool decode(json::Value v, ProductItemData& out) {
    const auto o = json::Object::open(v);
    if (!o || !o->required("id", out.id) || !o->required("url", out.url) ||
        !o->required("type", out.type) || !o->required("name", out.name) ||
        !o->required("en_name", out.enName) || !o->required("date_created", out.dateCreated) ||
        !o->required("viewCount", out.viewCount) || !o->required("images", out.images) ||
        !o->required("regular_price", out.regularPrice) ||
        !o->required("sale_price", out.salePrice))
        return false;
    // An offer that cannot be read does not refuse the product.
    o->tolerant("different", out.different);
    if (!o->required("currency", out.currency) || !o->required("in_stock", out.inStock) ||
        !o->required("stock_quantity", out.stockQuantity))
        return false;
    o->tolerant("stock_status", out.stockStatus);
    RatingValue rating;
    if (!o->required("average_rating", rating))
        return false;
    out.averageRating = std::move(rating.text);
    if (!o->required("rating_count", out.ratingCount) ||
        !o->required("reviews_allowed", out.reviewsAllowed) ||
        !o->required("in_wishlist", out.inWishlist))
        return false;
    o->tolerant("vendor", out.vendor);
    // Read as a plain list because the field is an optional: the key is required, and the field is
    // set once this group has succeeded.
    QList<ProductItemDataVariation> variations;
    if (!o->required("description", out.description) || !o->required("chart", out.chart) ||
        !o->required("related", out.related) || !o->required("mostSales", out.mostSales) ||
        !o->required("attributes", out.attributes) || !o->required("variations", variations))
        return false;
    out.variations = std::move(variations);
    std::optional<QList<ProductARObject>> ar;
    o->tolerant("AR_objects", ar);
    // Has to come before the early return, so that an answer without entries leaves an empty list
    // and not the previous product's.
    out.AR_objects.clear();
    if (!ar)
        return true;
    // Moved out of the decoded list itself, not out of a copy of it.
    for (ProductARObject& entry : *ar) {
        // Refers into the entry, so it must not be read after the move below. A picture in `jpg`
        // does not by itself keep an entry, while a non-empty scene address from the build does.
        const ProductARObjectURL& u = entry.url;
        if (!u.obj.isEmpty() || !u.sfa.isEmpty() || !u.sfb.isEmpty() || !u.mtl.isEmpty())
            out.AR_objects.append(std::move(entry));
    }
    return true;
}

bool decode(json::Value v, ProductItem& out) {
    const auto o = json::Object::open(v);
    return o && o->required("status", out.status) && o->required("data", out.data);
}

} // namespace korvana
