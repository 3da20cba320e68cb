/*
 * Shows an order's total, shipping cost and status as three lines of value and title. The
 * constructor writes the fixed titles once, configure replaces the values for each order, and
 * resizeEvent places the pairs in two columns.
 */
#include "profile/ui/OrderHistoryTVInvoiceCell.h"

#include "base/MoneyText.h"
#include "base/TextTable.h"
#include "profile/OrderStatus.h"
#include "toolkit/Label.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"

namespace korvana {

namespace {

toolkit::Label* label(QWidget* parent, const QColor& color, toolkit::TextAlignment alignment,
                      const QString& text = {}) {
    // The label belongs to the parent widget, which deletes it, so the cell keeps plain pointers.
    auto* l = new toolkit::Label(text, parent);
    l->setFont(Fonts::bold(12));
    l->setTextColor(color);
    l->setTextAlignment(alignment);
    return l;
}

// An amount as the row writes it. A text that is no whole number is shown as sent: the row has
// nothing better to say about it.
QString amountText(const ISQuantum& amount, const QString& currency) {
    if (const std::optional<qint64> value = integerAmount(amount))
        return moneyText(*value, currency);
    return amount.stringValue() + u' ' + currency;
}

} // namespace

OrderHistoryTVInvoiceCell::OrderHistoryTVInvoiceCell(QWidget* parent)
    : toolkit::TableViewCell(QStringLiteral("OrderHistoryTVInvoiceCell"), parent) {
    setBackgroundColor(Qt::white);
    setSelectionStyle(SelectionStyle::None);
    using toolkit::TextAlignment;
    QWidget* c = contentView();
    totalPriceTitle =
        label(c, Qt::black, TextAlignment::Right, localizedText(QStringLiteral("totalpurchase")));
    totalPrice = label(c, Qt::black, TextAlignment::Left);
    subTotalTitle = label(c, appRedColor(), TextAlignment::Right,
                          localizedText(QStringLiteral("transportprice")));
    subTotal = label(c, appRedColor(), TextAlignment::Left);
    statusTitle =
        label(c, Qt::black, TextAlignment::Right, localizedText(QStringLiteral("status")));
    statusLabel = label(c, Qt::black, TextAlignment::Left);
}

// Every value label is written on each call, so a reused cell keeps nothing from the order it
// showed before.
void OrderHistoryTVInvoiceCell::configure(const ISQuantum& total, const ISQuantum& shipping,
                                          const QString& currency, const QString& status) {
    totalPrice->setText(amountText(total, currency));
    subTotal->setText(amountText(shipping, currency));
    const QString key = orderStatusKey(status);
    // A status for which orderStatusKey gives an empty key leaves the label blank; no text is
    // looked up for it.
    statusLabel->setText(key.isEmpty() ? QString() : localizedText(key));
}

// Values on the screen's left, titles on its right, in both layout directions.
void OrderHistoryTVInvoiceCell::resizeEvent(QResizeEvent* event) {
    toolkit::TableViewCell::resizeEvent(event);
    const int half = width() / 2;
    const int lineHeight = 22;
    toolkit::Label* const rows[3][2] = {
        {totalPrice, totalPriceTitle}, {subTotal, subTotalTitle}, {statusLabel, statusTitle}};
    for (int i = 0; i < 3; ++i) {
        // Lines start at 8, 35 and 62, so the last ends at 84 and fits the 95 that OrderHistoryVC
        // gives this row.
        const int y = 8 + i * (lineHeight + 5);
        // At a width of 360 the value spans 8 to 180 and the title 180 to 352; the lower bound of
        // 0 keeps a very narrow cell from getting negative widths.
        rows[i][0]->setGeometry(8, y, std::max(0, half - 8), lineHeight);
        rows[i][1]->setGeometry(half, y, std::max(0, width() - half - 8), lineHeight);
    }
}

} // namespace korvana
