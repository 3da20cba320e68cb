#pragma once

#include "toolkit/TableViewCell.h"

namespace korvana {

namespace toolkit {
class ImageView;
}

// The picture row at the end of the address form.
class AddAddressTVMapCell : public toolkit::TableViewCell {
    Q_OBJECT
public:
    explicit AddAddressTVMapCell(QWidget* parent = nullptr);

    toolkit::ImageView* mapImage = nullptr;
};

} // namespace korvana
