#pragma once

#include "records/catalogue/SubCategoryVendorQuantum.h"
#include "toolkit/TableViewCell.h"

#include <optional>

namespace korvana {

class InsetLabel;
namespace toolkit {
class Button;
}

// The last row of a cart section: the line's vendor as a pill and the remove button.
class CartTVRemoveCell : public toolkit::TableViewCell {
    Q_OBJECT
public:
    explicit CartTVRemoveCell(QWidget* parent = nullptr);

    void setVendor(const std::optional<SubCategoryVendorQuantum>& vendor);

    toolkit::Button* removeButton = nullptr;
    InsetLabel* vendorLabel = nullptr;
    QWidget* topSeparator = nullptr;
    QWidget* botSeparator = nullptr;

private:
    void layoutRow();
};

} // namespace korvana
