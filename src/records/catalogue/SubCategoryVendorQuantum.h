#pragma once

#include "records/product/VendorItem.h"

#include <QStringList>

#include <variant>

namespace korvana {

// The vendor of a product card, cart line or order line: a vendor object, or a list of texts
// (the server sends an empty list for "no vendor"), tried in that order.
struct SubCategoryVendorQuantum {
    enum class QuantumError { missingValue };
    std::variant<VendorItem, QStringList> payload; // case `value`, case `array`

    static SubCategoryVendorQuantum value(VendorItem v) { return {std::move(v)}; }
    static SubCategoryVendorQuantum array(QStringList l) { return {std::move(l)}; }
    bool isValue() const { return payload.index() == 0; }
    bool isArray() const { return payload.index() == 1; }
    const VendorItem& vendor() const { return std::get<0>(payload); }
    const QStringList& arrayValue() const { return std::get<1>(payload); }
    // The vendor, when there is one.
    const VendorItem* vendorIfAny() const { return std::get_if<VendorItem>(&payload); }
};

bool decode(json::Value v, SubCategoryVendorQuantum& out);

} // namespace korvana
