#pragma once

#include "records/home/IndexItem.h"
#include "toolkit/TableViewCell.h"

#include <optional>

namespace korvana {

class AnimatedTextField;
namespace toolkit {
class ImageView;
}

// A field row of the address form: the red asterisk of a required field and the text field,
// whose placeholder is the field's label.
class AddAddressTVCell : public toolkit::TableViewCell {
    Q_OBJECT
public:
    explicit AddAddressTVCell(QWidget* parent = nullptr);

    void setItem(const IndexItemAddressFieldsItem& field);
    const std::optional<IndexItemAddressFieldsItem>& item() const { return m_item; }

    toolkit::ImageView* requiredIcon = nullptr;
    AnimatedTextField* textField = nullptr;

private:
    std::optional<IndexItemAddressFieldsItem> m_item;
};

} // namespace korvana
