/*
 * Does the cart's arithmetic and text building on plain line data. Quantity edits are held to the
 * line's maximum, and the amounts build on each other: numericPrice feeds lineAmount, linesSum
 * adds those up, and Totals compares two such sums to move the server's total. Amounts are 64-bit
 * integers, and an overflow travels upwards as nullopt until amountText replaces it with a
 * fallback text.
 */
#include "checkout/CartLogic.h"

#include "base/MoneyText.h"
#include "base/PriceText.h"
#include "base/Setting.h"
#include "platform/DecimalInteger.h"
#include "platform/UserDefaults.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <limits>

namespace korvana::cart {

std::optional<qint64> numericPrice(const std::optional<ISQuantum>& price) {
    return price ? integerAmount(*price) : std::nullopt;
}

bool hasValidSalePrice(const CartItemDataItem& line) {
    return numericPrice(line.sale_price).has_value();
}

qint64 maxQuantity(const CartItemDataItem& line) {
    return line.stock_quantity > 0 ? line.stock_quantity : unlimitedQuantity;
}

bool increment(CartItemDataItem& line) {
    // Compares with >= because a quantity may already lie above the maximum, for instance 5 with a
    // stock of 3; it then stays put.
    if (line.quantity >= maxQuantity(line))
        return false;
    ++line.quantity;
    return true;
}

bool decrement(CartItemDataItem& line) {
    if (line.quantity < 2)
        return false;
    --line.quantity;
    return true;
}

std::optional<qint64> quantityForText(const QString& proposed, const CartItemDataItem& line) {
    if (proposed.isEmpty())
        return 1;
    if (proposed.contains(u'-'))
        return std::nullopt;
    const std::optional<qint64> n = platform::readDecimalInteger(proposed);
    // Text that does not read as an integer, or exceeds the maximum, refuses the edit; it is not
    // cut down to the maximum.
    if (!n || *n > maxQuantity(line))
        return std::nullopt;
    return n;
}

std::optional<qint64> lineAmount(const CartItemDataItem& line) {
    std::optional<qint64> unit = numericPrice(line.sale_price);
    if (!unit)
        unit = numericPrice(line.regular_price);
    // A line without a usable price counts as 0 so the rest of the cart can still be summed;
    // nullopt is kept for overflow.
    if (!unit)
        return 0;
    qint64 amount = 0;
    if (qMulOverflow(line.quantity, *unit, &amount))
        return std::nullopt;
    return amount;
}

std::optional<qint64> linesSum(const QList<CartItemDataItem>& lines) {
    qint64 sum = 0;
    for (const CartItemDataItem& line : lines) {
        const std::optional<qint64> amount = lineAmount(line);
        // One overflowing line makes the whole sum unknown, as skipping it would show too small a
        // total.
        if (!amount || qAddOverflow(sum, *amount, &sum))
            return std::nullopt;
    }
    return sum;
}

// With a regular price of 500, a sale price of 400 and quantity 3 the result is 300. It is
// negative when the sale price is the higher one.
std::optional<qint64> discountAmount(const CartItemDataItem& line) {
    const std::optional<qint64> regular = numericPrice(line.regular_price);
    const std::optional<qint64> sale = numericPrice(line.sale_price);
    qint64 unit = 0;
    qint64 amount = 0;
    if (!regular || !sale || qSubOverflow(*regular, *sale, &unit) ||
        qMulOverflow(unit, line.quantity, &amount))
        return std::nullopt;
    return amount;
}

// The sum is taken once, from the lines as loaded, and stays the baseline for every later
// estimate.
Totals::Totals(qint64 loadedTotal, const QList<CartItemDataItem>& loadedLines)
    : m_total(loadedTotal)
    , m_loadedSum(linesSum(loadedLines)) {}

std::optional<qint64> Totals::shownTotal(const QList<CartItemDataItem>& lines) const {
    const std::optional<qint64> now = linesSum(lines);
    qint64 change = 0;
    qint64 shown = 0;
    // Loaded total 1100 over lines worth 1000: when the lines drop to 700, the change is -300 and
    // the bar shows 800. The extra 100 is carried along unchanged.
    if (!now || !m_loadedSum || qSubOverflow(*now, *m_loadedSum, &change) ||
        qAddOverflow(m_total, change, &shown))
        return std::nullopt;
    // The lines as the store priced them: its total, whatever it holds.
    if (change == 0)
        return m_total;
    // A guess until the store prices the new quantities: a discount may cover more than the
    // lines that are left, and no order costs less than nothing.
    return std::max<qint64>(0, shown);
}

QString jsonString(const QString& text) {
    // QJsonDocument holds an array or an object, not a bare string, so the text is wrapped in an
    // array and the one-byte brackets are cut off again.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    // "[" + literal + "]"
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

// Ids 12 and 7 with quantities 2 and 1 give {"12_":2,"7_":1}; an empty cart gives {}.
QString productCountText(const QList<CartItemDataItem>& lines) {
    // Written member by member so the lines keep their order (a JSON object type would sort
    // them); each name goes through the JSON writer.
    QString text = QStringLiteral("{");
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += u',';
        text += jsonString(QString::number(lines[i].id) + u'_');
        text += u':';
        text += QString::number(lines[i].quantity);
    }
    text += u'}';
    return text;
}

QString amountText(qint64 amount, const QString& currency) {
    return moneyText(amount, currency);
}

QString amountText(const std::optional<qint64>& amount, const QString& currency) {
    if (amount)
        return amountText(*amount, currency);
    // Too large to be a price: shown as a product without a usable price.
    return Setting::shared()
        .attributedPrice(std::nullopt, std::nullopt, currency, true, PriceText::Alignment::Left, 1)
        .plainText();
}

QString storedCurrency() {
    return platform::UserDefaults::standard()
        .string(QStringLiteral("Currency"))
        .value_or(QString());
}

} // namespace korvana::cart
