#pragma once

#include "records/checkout/ConfirmShippingItem.h"
#include "toolkit/TableViewCell.h"

#include <optional>

namespace korvana {

namespace toolkit {
class Label;
}

// One labelled value of an address card. A value given as a list of options shows no text.
class ConfirmShippingAddressTVCell : public toolkit::TableViewCell {
    Q_OBJECT
public:
    explicit ConfirmShippingAddressTVCell(QWidget* parent = nullptr);

    void setItem(const ConfirmShippingItemAddress& field);

    std::optional<ConfirmShippingItemAddress> item;
    toolkit::Label* keyLabel = nullptr;
    toolkit::Label* valueLabel = nullptr;

private:
    void layoutRow();
};

} // namespace korvana
