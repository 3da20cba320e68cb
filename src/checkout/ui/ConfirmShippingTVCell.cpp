/*
 * Shows one shipping method as a row with a ring, a name and a cost. configure sets the ring and
 * both texts and then lays the row out, since the cost's text width decides how much room the name
 * gets. The cost text comes from shippingCostText, a free function that other code can call
 * without a row.
 */
#include "checkout/ui/ConfirmShippingTVCell.h"

#include "base/Setting.h"
#include "base/TextTable.h"
#include "checkout/CartLogic.h"
#include "checkout/ui/SelectionRing.h"
#include "toolkit/Label.h"
#include "toolkit/Layout.h"
#include "ui/Colors.h"
#include "ui/Direction.h"
#include "ui/Fonts.h"

namespace korvana {

QString shippingCostText(const std::optional<ISQuantum>& cost) {
    const std::optional<qint64> amount = cart::numericPrice(cost);
    // The test is for a missing amount, not for zero: if numericPrice returns 0, the cost is
    // written as an amount and not as the free-shipping text.
    if (!amount)
        return localizedText(QStringLiteral("freeshipping"));
    return cart::amountText(*amount, cart::storedCurrency());
}

ConfirmShippingTVCell::ConfirmShippingTVCell(QWidget* parent)
    : toolkit::TableViewCell(QStringLiteral("ConfirmShippingTVCell"), parent) {
    setSelectionStyle(SelectionStyle::None);
    QWidget* content = contentView();
    selectionView = makeSelectionRing(content);
    valueLabel = new toolkit::Label(content);
    valueLabel->setFont(Fonts::bold(12));
    valueLabel->setTextColor(appRedColor());
    // The label's box is cut to the width of its text in layoutRow, so the side it aligns to makes
    // no visible difference while the text fits.
    valueLabel->setTextAlignment(toolkit::TextAlignment::Left);
    keyLabel = new toolkit::Label(content);
    keyLabel->setFont(Fonts::bold(12));
    keyLabel->setTextColor(appGrayColor());
    keyLabel->setNumberOfLines(2);
    keyLabel->setTextAlignment(leadingTextAlignment(this));
    toolkit::Layout::onLayout(content, [this] { layoutRow(); });
}

void ConfirmShippingTVCell::layoutRow() {
    QWidget* content = contentView();
    const int w = content->width();
    const int h = content->height();
    selectionView->setGeometry(
        toolkit::Layout::directional(content, QRect(10, (h - 20) / 2, 20, 20)));
    // The cost keeps its whole text; the name wraps, then gives way.
    const int valueWidth = std::min(valueLabel->sizeHint().width(), std::max(0, w - 8 - 35));
    // The cost is placed first and the name gets what remains. At a width of 300 with a cost 50
    // wide, the cost covers 242 to 292 and the name gets 300 - 8 - 50 - 5 - 35 = 202, from 35 to
    // 237, which keeps a gap of 5.
    valueLabel->setGeometry(
        toolkit::Layout::directional(content, QRect(w - 8 - valueWidth, 0, valueWidth, h)));
    const int keyLeading = 35;
    const int keyWidth = std::max(0, w - 8 - valueWidth - 5 - keyLeading);
    keyLabel->setGeometry(toolkit::Layout::directional(content, QRect(keyLeading, 0, keyWidth, h)));
}

void ConfirmShippingTVCell::configure(const ConfirmShippingItemShippingMethods& method,
                                      bool chosen) {
    setRingSelected(selectionView, chosen);
    keyLabel->setText(method.label);
    valueLabel->setText(shippingCostText(method.cost));
    // The layout must come after the texts are set because it measures the cost label. A reused
    // row may have held a shorter or longer cost.
    layoutRow();
}

} // namespace korvana
