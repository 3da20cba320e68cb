#pragma once

#include "records/Quantum.h"
#include "records/catalogue/SubCategoryVendorQuantum.h"
#include "records/signin/ErrorItem.h"

#include <QList>
#include <QString>

#include <optional>

namespace korvana {

// One ordered product.
struct OrderHistoryItemLine {
    QString title;
    std::optional<SubCategoryVendorQuantum> vendor;
    qint64 quantity = 0;
    QString image;
};

// One order. `isExpanded` is the order history screen's own state, never read from the answer.
struct OrderHistoryItemData {
    quint64 order_id = 0;
    QString order_number;
    QString created_at; // kept exactly as sent
    QString status;
    ISQuantum total;
    ISQuantum subtotal;
    ISQuantum total_shipping;
    QString currency;
    QList<OrderHistoryItemLine> line_items;
    bool isExpanded = false;
};

// The answer of "orderHistory".
struct OrderHistoryItem {
    bool status = false;
    std::optional<QList<OrderHistoryItemData>> data;
    std::optional<ErrorItem> error;
};

bool decode(json::Value v, OrderHistoryItemLine& out);
bool decode(json::Value v, OrderHistoryItemData& out);
bool decode(json::Value v, OrderHistoryItem& out);

} // namespace korvana
