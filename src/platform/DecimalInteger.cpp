#include "platform/DecimalInteger.h"

#include <QtNumeric>

namespace korvana::platform {

namespace {

// The code unit at i as a plain number: UTF-16 for the screens' texts, a byte for the JSON's.
int unitAt(QStringView text, qsizetype i) {
    return text[i].unicode();
}
int unitAt(std::string_view text, qsizetype i) {
    return static_cast<unsigned char>(text[size_t(i)]);
}

template <class Text> std::optional<qint64> readDigits(const Text& text) {
    qsizetype i = 0;
    const qsizetype size = qsizetype(text.size());
    bool negative = false;
    if (i < size && (unitAt(text, i) == '+' || unitAt(text, i) == '-')) {
        negative = unitAt(text, i) == '-';
        ++i;
    }
    if (i == size)
        return std::nullopt;
    qint64 value = 0;
    for (; i < size; ++i) {
        const int c = unitAt(text, i);
        if (c < '0' || c > '9')
            return std::nullopt;
        const qint64 digit = qint64(c - '0');
        // Accumulated towards the sign, so that the most negative value reads too.
        if (qMulOverflow(value, qint64(10), &value) ||
            (negative ? qSubOverflow(value, digit, &value) : qAddOverflow(value, digit, &value)))
            return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<qint64> readDecimalInteger(QStringView text) {
    return readDigits(text);
}

std::optional<qint64> readDecimalInteger(std::string_view text) {
    return readDigits(text);
}

} // namespace korvana::platform
