#pragma once

#include "toolkit/DropDownCell.h"

#include <memory>

namespace Ui {
class AddressDropdownCell;
}

namespace korvana {

// The row of every drop-down list, made from its layout file; one option text per row.
class AddressDropdownCell : public toolkit::DropDownCell {
    Q_OBJECT
public:
    explicit AddressDropdownCell(QWidget* parent = nullptr);
    ~AddressDropdownCell() override;

private:
    std::unique_ptr<Ui::AddressDropdownCell> ui;
};

} // namespace korvana
