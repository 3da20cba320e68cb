#pragma once

#include "records/checkout/CartItem.h"

#include <QList>
#include <QString>

#include <optional>

namespace korvana::cart {

// The largest quantity of a line whose stock the store does not count.
inline constexpr qint64 unlimitedQuantity = 2000000;

// The numeric value of a price: the number, or a text that reads as a base-10 integer.
std::optional<qint64> numericPrice(const std::optional<ISQuantum>& price);

bool hasValidSalePrice(const CartItemDataItem& line);
// The stock quantity when the store counts it (above 0), else unlimitedQuantity.
qint64 maxQuantity(const CartItemDataItem& line);

// Plus and minus keep a quantity between 1 and the line's maximum; a quantity already outside
// moves only towards it. False when nothing changed.
bool increment(CartItemDataItem& line);
bool decrement(CartItemDataItem& line);

// The quantity a typed text gives, or none when the edit is refused. The empty text counts as 1.
// A quantity is never negative: a "-" (typed or pasted) is refused.
std::optional<qint64> quantityForText(const QString& proposed, const CartItemDataItem& line);

// quantity x unit price (the sale price when valid, else a numeric regular price, else nothing);
// none when the product leaves the 64-bit range.
std::optional<qint64> lineAmount(const CartItemDataItem& line);
// The sum of the line amounts; none on overflow.
std::optional<qint64> linesSum(const QList<CartItemDataItem>& lines);
// (regular - sale) x quantity; none when a price is not numeric or the result overflows.
std::optional<qint64> discountAmount(const CartItemDataItem& line);

// What the totals bar shows. The server's total is the truth: with the lines as it priced them
// the bar shows that total exactly. After a local change, until the next cart answer, the bar
// shows an estimate: the server's total moved by the change in the lines' sum (so shipping and
// discounts stay in it), never below 0.
class Totals {
public:
    Totals() = default;
    Totals(qint64 loadedTotal, const QList<CartItemDataItem>& loadedLines);
    // The shown total for the lines as they are now; none on overflow.
    std::optional<qint64> shownTotal(const QList<CartItemDataItem>& lines) const;
    qint64 loadedTotal() const { return m_total; }

private:
    qint64 m_total = 0;
    std::optional<qint64> m_loadedSum;
};

// The "product_count" text: a JSON object of "<id>_" -> quantity, in line order, no spaces.
QString productCountText(const QList<CartItemDataItem>& lines);

// An amount as the screens write it: grouped digits, one blank, the label.
QString amountText(qint64 amount, const QString& currency);
// The same for an amount that may have overflowed: none shows the store's zero-price text.
QString amountText(const std::optional<qint64>& amount, const QString& currency);
// The currency label stored at start-up.
QString storedCurrency();

// A JSON string literal of text, written by the JSON writer (quotes, backslashes and control
// characters escaped; everything else as it is).
QString jsonString(const QString& text);

// Loads numbered in the order they start: an answer to any but the newest is dropped.
class Generation {
public:
    quint64 start() { return ++m_current; }
    bool isCurrent(quint64 generation) const { return generation == m_current; }

private:
    quint64 m_current = 0;
};

// The section index from a control, when it still names a line.
inline bool validSection(const QList<CartItemDataItem>& lines, int section) {
    return section >= 0 && section < lines.size();
}

} // namespace korvana::cart
