#pragma once

#include "records/checkout/ConfirmShippingItem.h"
#include "toolkit/TableViewCell.h"

namespace korvana {

namespace toolkit {
class Label;
}

// A shipping method row: the selection ring, the method's name (up to two lines) and its cost.
class ConfirmShippingTVCell : public toolkit::TableViewCell {
    Q_OBJECT
public:
    explicit ConfirmShippingTVCell(QWidget* parent = nullptr);

    void configure(const ConfirmShippingItemShippingMethods& method, bool chosen);

    QWidget* selectionView = nullptr;
    toolkit::Label* keyLabel = nullptr;
    toolkit::Label* valueLabel = nullptr;

private:
    void layoutRow();
};

// The cost text of a method: the amount and the stored currency, or the free-shipping text when
// the cost is absent or no base-10 integer.
QString shippingCostText(const std::optional<ISQuantum>& cost);

} // namespace korvana
