#pragma once

#include "records/Quantum.h"
#include "records/catalogue/SubCategoryVendorQuantum.h"
#include "records/signin/ErrorItem.h"

#include <QList>
#include <QString>

#include <optional>

namespace korvana {

// One cart line: a product or variation with its quantity.
struct CartItemDataItem {
    quint64 id = 0; // number or digit text
    QString name;
    std::optional<SubCategoryVendorQuantum> vendor; // none when it does not read
    QString en_name;
    QString type;
    qint64 quantity = 0; // number or digit text
    bool in_stock = false;
    qint64 stock_quantity = 0;
    QString thumbnail;
    std::optional<ISQuantum> regular_price;
    std::optional<ISQuantum> sale_price;
    std::optional<QString> currency;
};

// The server's totals, whole amounts in the store's currency.
struct CartItemDataTotal {
    qint64 subtotal = 0;
    qint64 discount_total = 0;
    qint64 total_tax = 0;
    qint64 shipping_total = 0;
    qint64 total = 0;
};

struct CartItemData {
    QList<CartItemDataItem> items;
    CartItemDataTotal total;
};

// The answer of "retrive_cart", "removeFromCart" and "add_to_cart": the whole cart after the
// action.
struct CartItem {
    bool status = false;
    std::optional<CartItemData> data;
    std::optional<ErrorItem> error;
};

bool decode(json::Value v, CartItemDataItem& out);
bool decode(json::Value v, CartItemDataTotal& out);
bool decode(json::Value v, CartItemData& out);
bool decode(json::Value v, CartItem& out);

// The number the cart tab's badge shows: lines (not units) whose quantity is above 0.
qint64 cartBadgeCount(const QList<CartItemDataItem>& items);

} // namespace korvana
