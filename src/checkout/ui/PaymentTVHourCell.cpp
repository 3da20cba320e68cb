/*
 * Builds the delivery row from two fields that act as buttons. The cell is the delegate of both:
 * when a field asks to begin editing, the cell reads its tag, tells its own delegate which one was
 * tapped, and refuses the edit.
 */
#include "checkout/ui/PaymentTVHourCell.h"

#include "checkout/ui/PaymentLines.h"
#include "toolkit/ImageView.h"
#include "toolkit/Layout.h"
#include "toolkit/View.h"
#include "ui/AnimatedTextField.h"
#include "ui/Colors.h"
#include "ui/Images.h"

namespace korvana {

namespace {

AnimatedTextField* pickerField(QWidget* parent, int tag) {
    auto* field = new AnimatedTextField(parent);
    field->setTextAlignment(toolkit::TextAlignment::Center);
    field->setTextColor(appGrayColor());
    toolkit::setTag(field, tag);
    auto* arrow = new toolkit::ImageView(field);
    arrow->setImage(
        toolkit::Layout::tinted(Images::named(QStringLiteral("dropdown")), appGrayColor()));
    arrow->setContentMode(toolkit::ImageView::ContentMode::ScaleAspectFit);
    // The arrow lies on top of the field, so without this it would take the clicks made on it and
    // the field would miss them.
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    toolkit::Layout::onLayout(field, [field, arrow] {
        arrow->setGeometry(toolkit::Layout::directional(QRect(field->width() - 25, 19, 15, 15),
                                                        field->width(), field->layoutDirection()));
    });
    return field;
}

} // namespace

PaymentTVHourCell::PaymentTVHourCell(QWidget* parent)
    : toolkit::TableViewCell(QStringLiteral("PaymentTVHourCell"), parent) {
    setSelectionStyle(SelectionStyle::None);
    // The tags must match the test in textFieldShouldBeginEditing: 0 means day, anything else
    // means hour.
    dayView = pickerField(contentView(), 0);
    hourView = pickerField(contentView(), 1);
    dayView->setDelegate(this);
    hourView->setDelegate(this);
    topSep = PaymentLines::separator(contentView(), 0.2);
    botSep = PaymentLines::separator(contentView(), 0.2);
}

// Both arguments matter: delegate() returns null whenever the owner is null, even if a delegate
// was given.
void PaymentTVHourCell::setDelegate(PaymentHourDelegate* delegate, QObject* owner) {
    m_delegate = delegate;
    m_owner = owner;
}

bool PaymentTVHourCell::textFieldShouldBeginEditing(toolkit::TextField* field) {
    if (PaymentHourDelegate* d = delegate()) {
        if (toolkit::tag(field) == 0)
            d->dayTapped();
        else
            d->hourTapped();
    }
    // Refused even when no delegate is set, so the fields can't be typed into.
    return false;
}

void PaymentTVHourCell::resizeEvent(QResizeEvent* event) {
    toolkit::TableViewCell::resizeEvent(event);
    const int w = width();
    dayView->setGeometry(15, 8, std::max(0, w - 30), 45);
    // The hour field starts 8 below the day field, which ends at 8 + 45 = 53, and itself ends at
    // 106; the row must be at least that high to show it whole.
    hourView->setGeometry(15, 61, std::max(0, w - 30), 45);
    topSep->setGeometry(0, 0, w, 1);
    botSep->setGeometry(0, height() - 1, w, 1);
}

} // namespace korvana
