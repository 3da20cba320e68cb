/*
 * Builds the row from its compiled layout and points the inherited optionLabel at the label made
 * there.
 */
#include "ui/AddressDropdownCell.h"

#include "ui_AddressDropdownCell.h"

namespace korvana {

AddressDropdownCell::AddressDropdownCell(QWidget* parent)
    : toolkit::DropDownCell(parent)
    , ui(std::make_unique<Ui::AddressDropdownCell>()) {
    ui->setupUi(this);
    optionLabel = ui->optionLabel;
}

AddressDropdownCell::~AddressDropdownCell() = default;

} // namespace korvana
