/*
 * Builds one row of the address form, with the field's data arriving later through setItem.
 * Positions come from a layout callback on the content view, so they follow its size.
 */
#include "checkout/ui/AddAddressTVCell.h"

#include "base/Setting.h"
#include "toolkit/ImageView.h"
#include "toolkit/Layout.h"
#include "ui/AnimatedTextField.h"
#include "ui/Colors.h"
#include "ui/Direction.h"
#include "ui/Images.h"

namespace korvana {

AddAddressTVCell::AddAddressTVCell(QWidget* parent)
    : toolkit::TableViewCell(QStringLiteral("AddAddressTVCell"), parent) {
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(Qt::transparent);
    QWidget* content = contentView();
    requiredIcon = new toolkit::ImageView(content);
    requiredIcon->setContentMode(toolkit::ImageView::ContentMode::ScaleAspectFit);
    requiredIcon->setImage(
        toolkit::Layout::tinted(Images::named(QStringLiteral("asterisk")), appRedColor()));
    textField = new AnimatedTextField(content);
    textField->setTextAlignment(leadingTextAlignment(this));
    // In a row 320 wide the text field starts at 25 and is 280 wide, leaving 15 free at the far
    // side. Both views are centred vertically.
    toolkit::Layout::onLayout(content, [this, content] {
        const int w = content->width();
        const int h = content->height();
        // The asterisk's place stays reserved when it is hidden, so the fields line up.
        requiredIcon->setGeometry(
            toolkit::Layout::directional(content, QRect(5, (h - 15) / 2, 15, 15)));
        textField->setGeometry(toolkit::Layout::directional(
            content, QRect(25, (h - 45) / 2, std::max(0, w - 40), 45)));
    });
}

// Sets only the asterisk and the placeholder; the text already in the field stays, so the caller
// must set the value itself.
void AddAddressTVCell::setItem(const IndexItemAddressFieldsItem& field) {
    m_item = field;
    requiredIcon->setVisible(field.required);
    textField->setPlaceholder(field.label);
}

} // namespace korvana
