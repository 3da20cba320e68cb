/*
 * Builds the price summary as four key and value lines, with a stronger separator above the
 * payable total. The key texts are set once in the constructor, while the values stay empty until
 * configure fills them. Resizing only moves the labels and never touches their text.
 */
#include "checkout/ui/PaymentTVPriceCell.h"

#include "base/Setting.h"
#include "base/MoneyText.h"
#include "base/TextTable.h"
#include "checkout/PaymentChoices.h"
#include "checkout/ui/PaymentLines.h"
#include "toolkit/Label.h"
#include "toolkit/Layout.h"
#include "ui/Colors.h"

namespace korvana {

PaymentTVPriceCell::PaymentTVPriceCell(QWidget* parent)
    : toolkit::TableViewCell(QStringLiteral("PaymentTVPriceCell"), parent) {
    setBackgroundColor(Qt::white);
    setSelectionStyle(SelectionStyle::None);
    QWidget* c = contentView();
    subKey = PaymentLines::label(c, appGrayColor(), localizedText(QStringLiteral("totalpurchase")));
    subValue = PaymentLines::label(c, appGrayColor());
    shippingKey =
        PaymentLines::label(c, appGrayColor(), localizedText(QStringLiteral("transportprice")));
    shippingValue = PaymentLines::label(c, appGrayColor());
    discountKey = PaymentLines::label(c, appRedColor(), localizedText(QStringLiteral("discount")));
    discountValue = PaymentLines::label(c, appRedColor());
    totalKey =
        PaymentLines::label(c, appGreenColor(), localizedText(QStringLiteral("payableprice")));
    totalValue = PaymentLines::label(c, appGreenColor());
    separator = PaymentLines::separator(c, 0.5);
    topSep = PaymentLines::separator(c, 0.2);
    botSep = PaymentLines::separator(c, 0.2);
}

// The four amounts are shown as given; nothing is added or subtracted here, so the caller must
// pass a total that already agrees with the other three.
void PaymentTVPriceCell::configure(const ISQuantum& subtotal, const ISQuantum& shipping,
                                   const ISQuantum& discount, const ISQuantum& total) {
    // Read on each call, so a refill uses the currency stored at that moment, and all four values
    // share it.
    const QString currency = storedCurrency();
    subValue->setText(PaymentChoices::priceText(subtotal, currency));
    shippingValue->setText(PaymentChoices::priceText(shipping, currency));
    discountValue->setText(PaymentChoices::priceText(discount, currency));
    totalValue->setText(PaymentChoices::priceText(total, currency));
}

void PaymentTVPriceCell::resizeEvent(QResizeEvent* event) {
    toolkit::TableViewCell::resizeEvent(event);
    const int w = width();
    const Qt::LayoutDirection dir = layoutDirection();
    // Keys at the leading edge, values at the trailing edge, 30-point rows.
    const auto row = [&](toolkit::Label* key, toolkit::Label* value, int top) {
        // Only the top differs between lines; the width and direction captured from this resize
        // keep the four in the same columns.
        PaymentLines::placePair(key, value, top, 30, w, dir);
    };
    row(subKey, subValue, 5);
    row(shippingKey, shippingValue, 35);
    row(discountKey, discountValue, 65);
    // The first three lines start 30 apart, at 5, 35 and 65, and end at 95. The separator sits at
    // 100, and the total runs from 106 to 136, so a row lower than that cuts it off.
    separator->setGeometry(15, 100, std::max(0, w - 30), 1);
    row(totalKey, totalValue, 106);
    topSep->setGeometry(0, 0, w, 1);
    botSep->setGeometry(0, height() - 1, w, 1);
}

} // namespace korvana
