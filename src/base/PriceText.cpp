#include "base/PriceText.h"

#include "base/AppValues.h"
#include "base/MoneyText.h"
#include "base/Setting.h"
#include "base/TextTable.h"
#include "platform/DecimalInteger.h"

#include <QLocale>

namespace korvana {

namespace {

const QString kUntil = QStringLiteral("تا");
const QString kTo = QStringLiteral("الی");
using Role = PriceText::ColorRole;

// An optional sign and ASCII digits, nothing else, within qint64. Grouping separators, spaces
// and Persian digits do not read: the store sends those only in texts meant to be shown as they
// are.
std::optional<qint64> integerPrice(const std::optional<ISQuantum>& price) {
    if (!price)
        return std::nullopt;
    if (price->isInt())
        return price->intValue();
    return integerAmount(*price);
}

QString withCurrency(const QString& text, const QString& label) {
    return text + QStringLiteral("  ") + label;
}

PriceText::Run run(QString text, Role color, bool strike = false) {
    PriceText::Run r;
    r.text = std::move(text);
    r.color = color;
    r.strikeThrough = strike;
    return r;
}

// What a product without a usable price shows: the store's own word for it.
PriceText::Run zeroPriceRun(const QString& label) {
    const std::optional<QString> z = appInfo() ? appInfo()->zeroPriceText : std::nullopt;
    if (z && *z == QLatin1String("zero"))
        return run(withCurrency(QStringLiteral("0"), label), Role::Green);
    return run(z ? *z : localizedText(QStringLiteral("call")), Role::Red);
}

} // namespace

QString PriceText::plainText() const {
    return second ? first.text + u' ' + second->text : first.text;
}

PriceText Setting::attributedPrice(const std::optional<ISQuantum>& regularPrice,
                                   const std::optional<ISQuantum>& salePrice,
                                   const std::optional<QString>& currency, bool inStock,
                                   PriceText::Alignment alignment, qint64 count) const {
    PriceText out;
    out.alignment = alignment;
    const QString label = currency ? *currency : storedCurrency();

    if (!inStock) {
        out.first = run(localizedText(QStringLiteral("notfound")), Role::Red);
        return out;
    }

    if (regularPrice && regularPrice->isString()) {
        const QString& text = regularPrice->stringValue();
        const bool until = text.contains(kUntil);
        if (until || text.contains(kTo)) {
            QList<qint64> numbers;
            QString piece;
            auto flush = [&] {
                if (!piece.isEmpty()) {
                    if (auto n = platform::readDecimalInteger(piece))
                        numbers.append(*n);
                    piece.clear();
                }
            };
            for (const QChar c : text) {
                if (c.isDigit())
                    piece += c;
                else
                    flush();
            }
            flush();
            // In a left-to-right layout the second number would join the Persian word before it
            // into one right-to-left run and swap places with it ("1,500,000 2,100,000 تا"); a
            // left-to-right mark after the word keeps the number on its own, in reading order.
            const QString afterWord = isRTL() ? QString() : QString(QChar(0x200E));
            const QString shown = numbers.size() == 2
                                      ? decimalText(numbers[0]) + u' ' + (until ? kUntil : kTo) +
                                            afterWord + u' ' + decimalText(numbers[1])
                                      : text;
            out.first = run(withCurrency(shown, label), Role::Green);
            return out;
        }
    }

    const std::optional<qint64> regular = integerPrice(regularPrice);
    // A total that leaves the 64-bit range is no price to show: it reads as a missing one.
    qint64 total = 0;
    if (!regular || __builtin_mul_overflow(*regular, count, &total)) {
        out.first = zeroPriceRun(label);
        return out;
    }

    const std::optional<qint64> sale = integerPrice(salePrice);
    if (!sale) {
        out.first = run(withCurrency(decimalText(total), label), Role::Green);
        return out;
    }
    qint64 saleTotal = 0;
    if (__builtin_mul_overflow(*sale, count, &saleTotal)) {
        out.first = zeroPriceRun(label);
        return out;
    }
    // Every readable sale price is a sale, also one at or above the regular price.
    out.first = run(decimalText(total), Role::Red, true);
    out.second = run(withCurrency(decimalText(saleTotal), label), Role::Green);
    return out;
}

} // namespace korvana
