/*
 * Builds a wallet result row with one key and one value. The constructor leaves both texts empty,
 * so configure must run before the row shows anything; it picks the wording and color for one of
 * two cases.
 */
#include "checkout/ui/PaymentTVKeyValueCell.h"

#include "base/TextTable.h"
#include "checkout/ui/PaymentLines.h"
#include "toolkit/Label.h"
#include "ui/Colors.h"

namespace korvana {

PaymentTVKeyValueCell::PaymentTVKeyValueCell(QWidget* parent)
    : toolkit::TableViewCell(QStringLiteral("PaymentTVKeyValueCell"), parent) {
    keyLabel = PaymentLines::label(contentView(), appGreenColor());
    keyLabel->setTextAlignment(toolkit::TextAlignment::Right);
    valueLabel = PaymentLines::label(contentView(), appGreenColor());
    valueLabel->setTextAlignment(toolkit::TextAlignment::Left);
    botSep = PaymentLines::separator(contentView(), 0.2);
}

void PaymentTVKeyValueCell::configure(const QString& valueText, bool isAfterCredit) {
    valueLabel->setText(valueText);
    keyLabel->setText(localizedText(isAfterCredit ? QStringLiteral("priceafterusecredit")
                                                  : QStringLiteral("usecreditvalue")) +
                      u':');
    // Both labels are recolored on every call, so a cell that goes from one case to the other
    // keeps nothing of the earlier color.
    const QColor color = isAfterCredit ? appGreenColor() : appRedColor();
    keyLabel->setTextColor(color);
    valueLabel->setTextColor(color);
}

// The key on the screen's right, the value on its left, in both directions.
void PaymentTVKeyValueCell::resizeEvent(QResizeEvent* event) {
    toolkit::TableViewCell::resizeEvent(event);
    const int w = width();
    const int h = height();
    // At width 320 half is 145: the value spans 15 to 160 and the key 160 to 305. Below width 30
    // it is held at zero.
    const int half = std::max(0, w / 2 - 15);
    keyLabel->setGeometry(w - 15 - half, 0, half, h);
    valueLabel->setGeometry(15, 0, half, h);
    botSep->setGeometry(0, h - 1, w, 1);
}

} // namespace korvana
