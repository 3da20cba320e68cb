/*
 * Builds the wallet row, a title carrying the credit balance and a switch. The constructor only
 * creates the switch, without setting its state or connecting a handler, and the resize handler
 * places both.
 */
#include "checkout/ui/PaymentTVWalletCell.h"

#include "base/Setting.h"
#include "base/AppValues.h"
#include "base/MoneyText.h"
#include "base/TextTable.h"
#include "checkout/ui/PaymentLines.h"
#include "toolkit/Label.h"
#include "toolkit/Layout.h"
#include "toolkit/Switch.h"
#include "ui/Colors.h"

namespace korvana {

// The string given to the base is not the class name, unlike in the other payment cells, so code
// that compares it must use this exact text.
PaymentTVWalletCell::PaymentTVWalletCell(QWidget* parent)
    : toolkit::TableViewCell(QStringLiteral("CartTVWalletCell"), parent) {
    setSelectionStyle(SelectionStyle::None);
    // Without app info the balance counts as 0. It is read once, when the cell is built, and
    // becomes part of the title.
    const qint64 credit = appInfo() ? appInfo()->creditBalance : 0;
    titleLabel =
        PaymentLines::label(contentView(), appGrayColor(),
                            localizedText(QStringLiteral("usecredit")) + QStringLiteral(": ") +
                                moneyText(credit, storedCurrency()));
    toggleSwitch = new toolkit::Switch(contentView());
    botSep = PaymentLines::separator(contentView(), 0.2);
}

void PaymentTVWalletCell::resizeEvent(QResizeEvent* event) {
    toolkit::TableViewCell::resizeEvent(event);
    const int w = width();
    const int h = height();
    const Qt::LayoutDirection dir = layoutDirection();
    const QSize knob = toggleSwitch->sizeHint();
    toggleSwitch->setGeometry(toolkit::Layout::directional(
        QRect(w - 15 - knob.width(), (h - knob.height()) / 2, knob.width(), knob.height()), w,
        dir));
    // The 45 is three gaps of 15: before the title, between title and switch, and after the
    // switch. With a switch 50 wide in a row of 320, the title spans 15 to 240 and the switch
    // starts at 255.
    titleLabel->setGeometry(
        toolkit::Layout::directional(QRect(15, 0, std::max(0, w - 45 - knob.width()), h), w, dir));
    botSep->setGeometry(0, h - 1, w, 1);
}

} // namespace korvana
