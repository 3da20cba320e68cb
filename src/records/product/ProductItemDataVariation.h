#pragma once

#include "records/Quantum.h"

#include <QList>
#include <QString>

#include <optional>

namespace korvana::json {
class Value;
}

namespace korvana {

// One attribute of a variation. `option` and `value` are always present after decoding; they
// stay optional in the record because the screens treat them as texts that may be missing.
struct ProductItemDataVariationAttribute {
    quint64 id = 0;
    QString name;
    std::optional<QString> option;
    QString type;
    std::optional<QString> value;
};

// One buyable variant of a "variable" product. Prices and stock that do not read (a fractional
// price, null) are none rather than a failure.
struct ProductItemDataVariation {
    quint64 id = 0;
    std::optional<ISQuantum> regularPrice;
    std::optional<ISQuantum> salePrice;
    QString currency;
    std::optional<ISQuantum> stockQuantity;
    bool inStock = false;
    QString image; // "" when absent
    QList<ProductItemDataVariationAttribute> attributes;
};

bool decode(json::Value v, ProductItemDataVariationAttribute& out);
bool decode(json::Value v, ProductItemDataVariation& out);

} // namespace korvana
