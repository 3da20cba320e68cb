#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace korvana::json {
class Value;
}

namespace korvana {

// One row of an attribute group: a name and its value or values as one text.
struct ProductItemDataSubAttribute {
    QString name;
    QString options;
};

// One group of a product's technical details.
struct ProductItemDataAttribute {
    QString title;
    std::optional<QList<ProductItemDataSubAttribute>> subAttributes;
};

bool decode(json::Value v, ProductItemDataSubAttribute& out);
bool decode(json::Value v, ProductItemDataAttribute& out);

} // namespace korvana
