#pragma once

#include "records/product/VendorItem.h"

#include <QWidget>

#include <optional>

namespace korvana {

namespace toolkit {
class ImageView;
class Label;
} // namespace toolkit

// The vendor header of the store page: the banner under a soft overlay, the round avatar, the
// store name, phone and street.
class VendorView : public QWidget {
    Q_OBJECT
public:
    explicit VendorView(QWidget* parent = nullptr);

    std::optional<VendorItem> item;
    toolkit::ImageView* bgImage = nullptr;
    toolkit::ImageView* opacityImage = nullptr;
    toolkit::ImageView* sellerImage = nullptr;
    toolkit::Label* nameLabel = nullptr;
    toolkit::Label* phoneLabel = nullptr;
    toolkit::Label* addressLabel = nullptr;

    // Fills the header from `item`.
    void configure();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutViews();
};

} // namespace korvana
