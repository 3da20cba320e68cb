/*
 * Shows a caption and a fainter value side by side in one row. setItem fills both labels and then
 * lays the row out itself, because the split between the two follows the caption's text width; the
 * layout callback set in the constructor repeats the same work when the content view is laid out.
 */
#include "checkout/ui/ConfirmShippingAddressTVCell.h"

#include "base/Setting.h"
#include "toolkit/Label.h"
#include "toolkit/Layout.h"
#include "ui/Colors.h"
#include "ui/Direction.h"
#include "ui/Fonts.h"

namespace korvana {

ConfirmShippingAddressTVCell::ConfirmShippingAddressTVCell(QWidget* parent)
    : toolkit::TableViewCell(QStringLiteral("ConfirmShippingAddressTVCell"), parent) {
    setBackgroundColor(Qt::transparent);
    setSelectionStyle(SelectionStyle::None);
    QWidget* content = contentView();
    keyLabel = new toolkit::Label(content);
    keyLabel->setFont(Fonts::bold(12));
    keyLabel->setTextColor(appGrayColor());
    keyLabel->setTextAlignment(leadingTextAlignment(this));
    valueLabel = new toolkit::Label(content);
    valueLabel->setFont(Fonts::bold(12));
    QColor faded = appGrayColor();
    faded.setAlphaF(0.6f);
    valueLabel->setTextColor(faded);
    // The value sits against the edge opposite the caption, so its alignment is the reverse of the
    // leading one. It is chosen at construction and setItem does not revisit it.
    valueLabel->setTextAlignment(isRightToLeft() ? toolkit::TextAlignment::Left
                                                 : toolkit::TextAlignment::Right);
    toolkit::Layout::onLayout(content, [this] { layoutRow(); });
}

void ConfirmShippingAddressTVCell::layoutRow() {
    QWidget* content = contentView();
    const int w = content->width();
    const int h = content->height();
    // The label keeps its text; the value takes the rest.
    const int keyWidth = std::min(keyLabel->sizeHint().width(), std::max(0, w - 16));
    keyLabel->setGeometry(toolkit::Layout::directional(content, QRect(8, 0, keyWidth, h)));
    // With a width of 200 and a caption 60 wide, the value starts at 8 + 60 + 5 = 73 and gets 200
    // - 8 - 73 = 119, ending 8 short of the far edge. A caption that fills the row leaves the
    // value a width of zero, not a negative one.
    const int valueLeading = 8 + keyWidth + 5;
    valueLabel->setGeometry(toolkit::Layout::directional(
        content, QRect(valueLeading, 0, std::max(0, w - 8 - valueLeading), h)));
}

void ConfirmShippingAddressTVCell::setItem(const ConfirmShippingItemAddress& field) {
    item = field;
    keyLabel->setText(field.label);
    valueLabel->setText(field.value.isString() ? field.value.stringValue() : QString());
    // A reused row can get a caption of another width without changing size itself, so the split
    // has to be worked out again here.
    layoutRow();
}

} // namespace korvana
