#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace demo {

struct DemoCategory {
    quint64 id = 0;
    QString fa, en;
    quint64 parent = 0; // 0 for a top group
    QString browse;     // "sub" (a product list) or "parent" (a page of sub-categories)
    int picture = 1;    // "cat-<n>.png"
    QString name(const QString& lang) const { return lang == QLatin1String("en") ? en : fa; }
};

struct DemoVendor {
    quint64 id = 0;
    QString fa, en; // store name
    QString phone, street, city, email;
    QString storeName(const QString& lang) const { return lang == QLatin1String("en") ? en : fa; }
};

struct DemoProduct {
    quint64 id = 0;
    QString fa, en;
    // "simple", "variable", "external" or "simple" on back-order (inStock false, backorder true)
    QString type = QStringLiteral("simple");
    qint64 regularPrice = 0;
    std::optional<qint64> salePrice;
    bool inStock = true;
    bool backorder = false;
    qint64 stock = 10;
    quint64 categoryId = 0;
    quint64 vendorId = 0; // 0: sold by the store itself
    int picture = 1;      // "product-<n>.png"
    qint64 date = 0;      // seconds since 2026-01-01, for "date" sorting
    qint64 views = 0;
    qint64 sales = 0;
    bool featured = false;
    QString name(const QString& lang) const { return lang == QLatin1String("en") ? en : fa; }
    // The price a buyer pays.
    qint64 price() const { return salePrice.value_or(regularPrice); }
};

// The demo shop's categories, vendors and products, made the same way at every start: the
// products of the home page (2001-2008) and 24 generated products in each product-list category,
// with and without sale, out of stock, of every type, from two vendors and from none.
class DemoCatalog {
public:
    DemoCatalog();

    const QList<DemoCategory>& categories() const { return m_categories; }
    const QList<DemoVendor>& vendors() const { return m_vendors; }
    const QList<DemoProduct>& products() const { return m_products; }

    const DemoCategory* category(quint64 id) const;
    const DemoVendor* vendor(quint64 id) const;
    const DemoProduct* product(quint64 id) const;
    QList<const DemoCategory*> children(quint64 parent) const;
    QList<const DemoProduct*> productsIn(quint64 categoryId) const;
    QList<const DemoProduct*> productsOf(quint64 vendorId) const;

private:
    QList<DemoCategory> m_categories;
    QList<DemoVendor> m_vendors;
    QList<DemoProduct> m_products;
};

} // namespace demo
