#pragma once

#include "records/checkout/CartItem.h"
#include "toolkit/TableViewCell.h"

#include <optional>

namespace korvana {

namespace toolkit {
class Button;
class ImageView;
class Label;
class TextField;
} // namespace toolkit

// The line row of a cart section: picture, the two names and the quantity controls. The screen
// sets the cell's tag to the section first, then `item`; the controls take the tag, so the
// screen's handlers find the line through the control that called them.
class CartTVCell : public toolkit::TableViewCell {
    Q_OBJECT
public:
    explicit CartTVCell(QWidget* parent = nullptr);

    void setItem(const CartItemDataItem& line);
    const std::optional<CartItemDataItem>& item() const { return m_item; }
    void prepareForReuse() override;

    toolkit::ImageView* productImage = nullptr;
    toolkit::Label* faName = nullptr;
    toolkit::Label* enName = nullptr;
    QWidget* separator = nullptr;
    toolkit::Button* plusButton = nullptr;
    toolkit::Button* minusButton = nullptr;
    toolkit::TextField* countTextField = nullptr;

private:
    void setupViews();
    std::optional<CartItemDataItem> m_item;
};

} // namespace korvana
