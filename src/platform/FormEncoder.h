#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>
#include <variant>
#include <vector>

namespace korvana::platform {

// Writes a request form as an application/x-www-form-urlencoded body: UTF-8, every byte outside
// the unreserved set (letters, digits, "-", ".", "_", "~") percent-encoded, so a "+" in a value
// reaches the server as %2B and never turns into a space. Fields go out in the order they were
// added, which keeps what we send easy to read back in a capture.
class FormEncoder {
public:
    // A field value: a text, a signed or unsigned integer (written in decimal) or a Boolean
    // (written "1" or "0").
    using Value = std::variant<QString, qint64, quint64, bool>;

    struct Field {
        QString name;
        Value value;
        bool operator==(const Field&) const = default;
    };

    // Named fields, names unique: setting a name that is already there replaces its value in
    // place.
    class Form {
    public:
        Form& set(const QString& name, Value value);
        // The unambiguous spellings of the value kinds, for callers that hold plain literals.
        Form& setText(const QString& name, const QString& value) { return set(name, value); }
        Form& setInt(const QString& name, qint64 value) { return set(name, value); }
        Form& setUInt(const QString& name, quint64 value) { return set(name, value); }
        Form& setBool(const QString& name, bool value) { return set(name, value); }

        const std::vector<Field>& fields() const { return m_fields; }
        std::optional<Value> value(QStringView name) const;
        bool contains(QStringView name) const { return value(name).has_value(); }
        bool isEmpty() const { return m_fields.empty(); }

    private:
        std::vector<Field> m_fields;
    };

    static QByteArray encode(const Form& form);
    // One name or value, UTF-8 and percent-encoded.
    static QByteArray encodeComponent(QStringView text);
    // The text a value is written as before encoding.
    static QString valueText(const Value& value);
};

using Form = FormEncoder::Form;

} // namespace korvana::platform
