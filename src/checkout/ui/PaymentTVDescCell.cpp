/*
 * Builds the order note row, a title over a bordered text view between two thin separators. The
 * constructor creates and styles the children without positions; each resize then places them from
 * the cell's current size.
 */
#include "checkout/ui/PaymentTVDescCell.h"

#include "base/Setting.h"
#include "base/TextTable.h"
#include "checkout/ui/PaymentLines.h"
#include "toolkit/Label.h"
#include "toolkit/Layout.h"
#include "toolkit/TextView.h"
#include "ui/Colors.h"
#include "ui/Direction.h"
#include "ui/Fonts.h"

namespace korvana {

PaymentTVDescCell::PaymentTVDescCell(QWidget* parent)
    : toolkit::TableViewCell(QStringLiteral("PaymentTVDescCell"), parent) {
    setBackgroundColor(Qt::white);
    setSelectionStyle(SelectionStyle::None);
    const toolkit::TextAlignment alignment = leadingTextAlignment(this);
    topSep = PaymentLines::separator(contentView(), 0.2);
    botSep = PaymentLines::separator(contentView(), 0.2);
    titleLabel = PaymentLines::label(contentView(), appGrayColor(),
                                     localizedText(QStringLiteral("description")));
    // Replaces the bold 12 that PaymentLines::label has already set, so this must follow the
    // label's creation.
    titleLabel->setFont(Fonts::bold(13));
    titleLabel->setTextAlignment(alignment);
    textView = new toolkit::TextView(contentView());
    textView->setTextColor(appGrayColor());
    textView->setTintColor(appGrayColor());
    textView->setFont(Fonts::bold(12));
    textView->setTextAlignment(alignment);
    textView->setCornerRadius(4);
    textView->setBorder(1, appGrayColor());
}

void PaymentTVDescCell::resizeEvent(QResizeEvent* event) {
    toolkit::TableViewCell::resizeEvent(event);
    const int w = width();
    const int h = height();
    topSep->setGeometry(0, 0, w, 1);
    botSep->setGeometry(0, h - 1, w, 1);
    titleLabel->setGeometry(
        toolkit::Layout::directional(QRect(15, 8, std::max(0, w - 30), 25), w, layoutDirection()));
    // The text starts at 37, which is the title's top 8, its height 25 and a gap of 4, and stops 8
    // above the bottom. A row 120 high leaves it 75; below 45 the height is clamped to zero
    // instead of going negative.
    textView->setGeometry(8, 37, std::max(0, w - 16), std::max(0, h - 37 - 8));
}

} // namespace korvana
