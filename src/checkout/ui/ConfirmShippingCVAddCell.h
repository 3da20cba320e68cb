#pragma once

#include "toolkit/CollectionViewCell.h"

namespace korvana {

namespace toolkit {
class ImageView;
class Label;
} // namespace toolkit

// The "add address" tile of the address strip.
class ConfirmShippingCVAddCell : public toolkit::CollectionViewCell {
    Q_OBJECT
public:
    explicit ConfirmShippingCVAddCell(QWidget* parent = nullptr);

    toolkit::ImageView* plusImage = nullptr;
    toolkit::Label* titleLabel = nullptr;
};

} // namespace korvana
