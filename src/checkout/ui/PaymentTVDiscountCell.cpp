/*
 * Builds the coupon row, with a code field at the leading side and a button at the trailing side.
 * The constructor sets the placeholder, fonts and colors but gives the button no title, and it
 * connects no action; both children are public for that. Positions come from the resize handler.
 */
#include "checkout/ui/PaymentTVDiscountCell.h"

#include "base/Setting.h"
#include "base/TextTable.h"
#include "checkout/ui/PaymentLines.h"
#include "toolkit/Button.h"
#include "toolkit/Layout.h"
#include "ui/AnimatedTextField.h"
#include "ui/Colors.h"
#include "ui/Direction.h"
#include "ui/Fonts.h"

namespace korvana {

PaymentTVDiscountCell::PaymentTVDiscountCell(QWidget* parent)
    : toolkit::TableViewCell(QStringLiteral("PaymentTVDiscountCell"), parent) {
    setBackgroundColor(Qt::white);
    setSelectionStyle(SelectionStyle::None);
    textField = new AnimatedTextField(contentView());
    textField->setPlaceholder(localizedText(QStringLiteral("discountcode")));
    textField->setTextAlignment(leadingTextAlignment(this));
    discountButton = new toolkit::Button(contentView());
    discountButton->setFont(Fonts::bold(12));
    discountButton->setTitleColor(appRedColor());
    topSep = PaymentLines::separator(contentView(), 0.2);
    botSep = PaymentLines::separator(contentView(), 0.2);
}

void PaymentTVDiscountCell::resizeEvent(QResizeEvent* event) {
    toolkit::TableViewCell::resizeEvent(event);
    const int w = width();
    const int h = height();
    const Qt::LayoutDirection dir = layoutDirection();
    using toolkit::Layout;
    discountButton->setGeometry(Layout::directional(QRect(w - 115, h - 30, 100, 30), w, dir));
    // The 145 taken off is the 15 leading margin, a 15 gap, the button's 100 and its 15 trailing
    // margin. At width 320 the field spans 15 to 190 and the button 205 to 305.
    textField->setGeometry(
        Layout::directional(QRect(15, (h - 45) / 2, std::max(0, w - 145), 45), w, dir));
    topSep->setGeometry(0, 0, w, 1);
    botSep->setGeometry(0, h - 1, w, 1);
}

} // namespace korvana
