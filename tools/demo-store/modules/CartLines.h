#pragma once

#include "DemoCatalog.h"

#include <QString>

#include <optional>

namespace demo {

// The sizes a variable product's page offers, small to large; the middle one is sold out. A
// variation's id is its product's id times ten plus 1 to 3.
inline constexpr int kVariationCount = 3;

inline quint64 variationId(const DemoProduct& p, int size) {
    return p.id * 10 + quint64(size) + 1;
}
inline qint64 variationPrice(const DemoProduct& p, int size) {
    return p.regularPrice + size * (p.regularPrice / 10);
}
inline bool variationInStock(int size) {
    return size != 1;
}
inline qint64 variationStock(int size) {
    return variationInStock(size) ? 5 : 0;
}
inline QString variationSize(int size, const QString& lang) {
    static const char16_t* fa[] = {u"کوچک", u"متوسط", u"بزرگ"};
    static const char* en[] = {"Small", "Medium", "Large"};
    return lang == QLatin1String("en") ? QString::fromLatin1(en[size])
                                       : QString::fromUtf16(fa[size]);
}

// What the id of a cart line names: a product of the catalogue, or a variation of one.
struct CartLineProduct {
    const DemoProduct* product = nullptr; // the product, or the variation's product; none: unknown
    int size = -1;                        // the variation's size, or -1 for a product

    bool isVariation() const { return size >= 0; }
    qint64 regularPrice() const {
        return isVariation() ? variationPrice(*product, size) : product->regularPrice;
    }
    std::optional<qint64> salePrice() const {
        return isVariation() ? std::nullopt : product->salePrice;
    }
    // The price a buyer pays.
    qint64 price() const { return salePrice().value_or(regularPrice()); }
    bool inStock() const { return isVariation() ? variationInStock(size) : product->inStock; }
    qint64 stock() const { return isVariation() ? variationStock(size) : product->stock; }
    QString name(const QString& lang) const {
        const QString own = product->name(lang);
        return isVariation() ? own + QStringLiteral(" - ") + variationSize(size, lang) : own;
    }
};

inline CartLineProduct cartLineProduct(const DemoCatalog& catalog, quint64 id) {
    if (const DemoProduct* p = catalog.product(id))
        return {p, -1};
    const DemoProduct* parent = catalog.product(id / 10);
    const int size = int(id % 10) - 1;
    if (parent && parent->type == QLatin1String("variable") && size >= 0 && size < kVariationCount)
        return {parent, size};
    return {};
}

} // namespace demo
