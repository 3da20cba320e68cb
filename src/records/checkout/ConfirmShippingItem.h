#pragma once

#include "records/Quantum.h"
#include "records/signin/ErrorItem.h"

#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace korvana {

// One option of an address field in the store's two languages.
struct AddressValueArrayItem {
    QString fa;
    QString EN;
};

// The value of a saved address field: one text (tried first) or a list of two-language options.
struct AddressValueQuantum {
    enum class QuantumError { missingValue };
    std::variant<QString, QList<AddressValueArrayItem>> value; // case `string`, case `array`

    bool isString() const { return value.index() == 0; }
    bool isArray() const { return value.index() == 1; }
    const QString& stringValue() const { return std::get<0>(value); }
    const QList<AddressValueArrayItem>& arrayValue() const { return std::get<1>(value); }
};

// One labelled value of a saved address.
struct ConfirmShippingItemAddress {
    QString id;
    QString label;
    AddressValueQuantum value;
};

// The saved addresses: billing always, shipping when the user saved one.
struct ConfirmShippingAddressParent {
    QList<ConfirmShippingItemAddress> billing;
    std::optional<QList<ConfirmShippingItemAddress>> shipping;
};

// The addresses part: an object of saved addresses, or a list of texts (normally empty) when the
// user has none. The object is tried first.
struct ConfrimShippingItemAddressQuantum {
    enum class QuantumError { missingValue };
    std::variant<QStringList, ConfirmShippingAddressParent> value; // case `empty`, case `value`

    bool isEmpty() const { return value.index() == 0; }
    bool isValue() const { return value.index() == 1; }
    const QStringList& emptyValue() const { return std::get<0>(value); }
    const ConfirmShippingAddressParent& parentValue() const { return std::get<1>(value); }
};

// One shipping method the store offers for the cart.
struct ConfirmShippingItemShippingMethods {
    QString id;
    QString method_id;
    QString label;
    std::optional<ISQuantum> cost;
};

struct ConfirmShippingItemData {
    QList<ConfirmShippingItemShippingMethods> shippingMethods;
    ConfrimShippingItemAddressQuantum addresses;
};

// The answer of "ConfirmShipping".
struct ConfirmShippingItem {
    bool status = false;
    std::optional<ErrorItem> error;
    std::optional<ConfirmShippingItemData> data;
};

bool decode(json::Value v, AddressValueArrayItem& out);
bool decode(json::Value v, AddressValueQuantum& out);
bool decode(json::Value v, ConfirmShippingItemAddress& out);
bool decode(json::Value v, ConfirmShippingAddressParent& out);
bool decode(json::Value v, ConfrimShippingItemAddressQuantum& out);
bool decode(json::Value v, ConfirmShippingItemShippingMethods& out);
bool decode(json::Value v, ConfirmShippingItemData& out);
bool decode(json::Value v, ConfirmShippingItem& out);

} // namespace korvana
