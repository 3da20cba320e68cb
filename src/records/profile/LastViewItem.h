/*
 * Holds the "lastViewed" answer, whose list of products and error are both optional beside the
 * status.
 */
#pragma once

#include "records/Quantum.h"
#include "records/signin/ErrorItem.h"

#include <QList>
#include <QString>

#include <optional>

namespace korvana {

// One recently viewed product.
struct LastViewItemProduct {
    quint64 id = 0;
    QString title;
    QString image;
    bool in_stock = false;
    // Either price can be none while `currency` is still filled, so test each one before showing
    // it.
    std::optional<ISQuantum> price;
    std::optional<ISQuantum> sale_price;
    QString currency;
};

// The answer of "lastViewed".
struct LastViewItem {
    bool status = false;
    std::optional<QList<LastViewItemProduct>> data;
    std::optional<ErrorItem> error;
};

bool decode(json::Value v, LastViewItemProduct& out);
bool decode(json::Value v, LastViewItem& out);

} // namespace korvana
