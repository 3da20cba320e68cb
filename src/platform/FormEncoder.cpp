/*
 * Collects named values in a list and writes them as one percent-encoded body. encode() turns each
 * value into text with valueText(), then passes name and text separately through
 * encodeComponent(), so the only bare "&" and "=" are the separators.
 */
#include "platform/FormEncoder.h"

namespace korvana::platform {

FormEncoder::Form& FormEncoder::Form::set(const QString& name, Value value) {
    for (Field& field : m_fields) {
        if (field.name == name) {
            // The field keeps its original position, so replacing a value does not change the
            // sending order.
            field.value = std::move(value);
            return *this;
        }
    }
    m_fields.push_back({name, std::move(value)});
    return *this;
}

std::optional<FormEncoder::Value> FormEncoder::Form::value(QStringView name) const {
    for (const Field& field : m_fields)
        if (field.name == name)
            return field.value;
    // A missing field gives nullopt, which differs from a field set to an empty text.
    return std::nullopt;
}

QByteArray FormEncoder::encodeComponent(QStringView text) {
    // toUtf8 replaces a lone surrogate, so what goes out is always valid UTF-8; Qt's encoder
    // keeps exactly the unreserved set as it is.
    return text.toUtf8().toPercentEncoding();
}

QString FormEncoder::valueText(const Value& value) {
    struct Visitor {
        QString operator()(const QString& text) const { return text; }
        QString operator()(qint64 n) const { return QString::number(n); }
        QString operator()(quint64 n) const { return QString::number(n); }
        QString operator()(bool b) const { return b ? QStringLiteral("1") : QStringLiteral("0"); }
    };
    return std::visit(Visitor{}, value);
}

QByteArray FormEncoder::encode(const Form& form) {
    QByteArray out;
    for (const Field& field : form.fields()) {
        // Empty only before the first field, since each field writes at least its "=". A text "x
        // y" under a and true under b give "a=x%20y&b=1".
        if (!out.isEmpty())
            out.append('&');
        out.append(encodeComponent(field.name));
        out.append('=');
        out.append(encodeComponent(valueText(field.value)));
    }
    return out;
}

} // namespace korvana::platform
