#pragma once

#include "toolkit/TableViewCell.h"

namespace korvana {

class AnimatedTextField;

namespace toolkit {
class Button;
}

// The coupon row: a code field and its button.
class PaymentTVDiscountCell : public toolkit::TableViewCell {
    Q_OBJECT
public:
    explicit PaymentTVDiscountCell(QWidget* parent = nullptr);

    AnimatedTextField* textField = nullptr;
    toolkit::Button* discountButton = nullptr;
    QWidget* topSep = nullptr;
    QWidget* botSep = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace korvana
