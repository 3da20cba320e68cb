/*
 * Decodes the variations of a product and the attributes that tell them apart; identity, currency,
 * stock flag and attributes are required, the rest is tolerated.
 */
#include "records/product/ProductItemDataVariation.h"

#include "records/JsonReader.h"

namespace korvana {

bool decode(json::Value v, ProductItemDataVariationAttribute& out) {
    const auto o = json::Object::open(v);
    // Held in locals until the full chain succeeds, so a refused attribute leaves these two fields
    // untouched.
    QString option;
    QString value;
    if (!o || !o->required("id", out.id) || !o->required("name", out.name) ||
        !o->required("option", option) || !o->required("type", out.type) ||
        !o->required("value", value))
        return false;
    out.option = std::move(option);
    out.value = std::move(value);
    return true;
}

bool decode(json::Value v, ProductItemDataVariation& out) {
    const auto o = json::Object::open(v);
    if (!o || !o->required("id", out.id))
        return false;
    o->tolerant("regular_price", out.regularPrice);
    o->tolerant("sale_price", out.salePrice);
    if (!o->required("currency", out.currency))
        return false;
    o->tolerant("stock_quantity", out.stockQuantity);
    if (!o->required("in_stock", out.inStock))
        return false;
    // An unusable picture becomes an empty address, and the variation is kept.
    o->tolerant("image", out.image, QString());
    return o->required("attributes", out.attributes);
}

} // namespace korvana
