#pragma once

#include <QString>
#include <QStringList>

#include <variant>

namespace korvana::json {
class Value;
}

namespace korvana {

// Values the store writes in either of two JSON shapes. Each is a two-case variant; its decoder
// (client/JsonReader.h) tries the shapes in a fixed order and keeps the first that fits, failing
// with its own QuantumError::missingValue when none does.

// A number or a text, the number tried first (prices).
struct ISQuantum {
    enum class QuantumError { missingValue };
    std::variant<QString, qint64> value; // case `string`, case `int`

    static ISQuantum string(QString s) { return {std::move(s)}; }
    static ISQuantum integer(qint64 i) { return {i}; }
    bool isString() const { return value.index() == 0; }
    bool isInt() const { return value.index() == 1; }
    const QString& stringValue() const { return std::get<0>(value); }
    qint64 intValue() const { return std::get<1>(value); }
    bool operator==(const ISQuantum&) const = default;
};

// A text or a number, the text tried first: digits in a text stay a text (category parents).
struct LLSQuantum {
    enum class QuantumError { missingValue };
    std::variant<qint64, QString> value; // case `long`, case `string`

    static LLSQuantum string(QString s) { return {std::move(s)}; }
    static LLSQuantum longValue(qint64 i) { return {i}; }
    bool isLong() const { return value.index() == 0; }
    bool isString() const { return value.index() == 1; }
    qint64 longPayload() const { return std::get<0>(value); }
    const QString& stringValue() const { return std::get<1>(value); }
    bool operator==(const LLSQuantum&) const = default;
};

// A boolean or a text, the boolean tried first (product-box category id: false, or digits).
struct BSQuantum {
    enum class QuantumError { missingValue };
    std::variant<bool, QString> value; // case `bool`, case `string`

    static BSQuantum boolean(bool b) { return {b}; }
    static BSQuantum string(QString s) { return {std::move(s)}; }
    bool isBool() const { return value.index() == 0; }
    bool isString() const { return value.index() == 1; }
    bool boolValue() const { return std::get<0>(value); }
    const QString& stringValue() const { return std::get<1>(value); }
    bool operator==(const BSQuantum&) const = default;
};

// One option object of an address-form field; only its "value" is kept.
struct AddressOptionQuantumKeyValue {
    QString value;
};

// The options of an address-form field: a list of texts, a list of {value} objects reduced to
// their values, or one text, tried in that order.
struct AddressOptionQuantum {
    enum class QuantumError { missingValue };
    std::variant<QString, QStringList> value = QStringList{}; // case `string`, case `array`

    static AddressOptionQuantum string(QString s) { return {std::move(s)}; }
    static AddressOptionQuantum array(QStringList l) { return {std::move(l)}; }
    bool isString() const { return value.index() == 0; }
    bool isArray() const { return value.index() == 1; }
    const QString& stringValue() const { return std::get<0>(value); }
    const QStringList& arrayValue() const { return std::get<1>(value); }
    bool operator==(const AddressOptionQuantum&) const = default;
};

// Decoders (Quantum.cpp): the first shape that fits wins; none fitting fails with missingValue.
bool decode(json::Value v, ISQuantum& out);
bool decode(json::Value v, LLSQuantum& out);
bool decode(json::Value v, BSQuantum& out);
bool decode(json::Value v, AddressOptionQuantumKeyValue& out);
bool decode(json::Value v, AddressOptionQuantum& out);

} // namespace korvana
