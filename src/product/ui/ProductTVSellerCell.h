#pragma once

#include "toolkit/TableViewCell.h"

namespace korvana {

namespace toolkit {
class Button;
class ImageView;
class Label;
} // namespace toolkit

// The seller's avatar, name and street in a white box; a tap anywhere on the box opens the
// seller's page (the page connects bgView).
class ProductTVSellerCell : public toolkit::TableViewCell {
    Q_OBJECT
public:
    explicit ProductTVSellerCell(QWidget* parent = nullptr);

    toolkit::Button* bgView = nullptr;
    toolkit::ImageView* sellerImage = nullptr;
    toolkit::Label* sellerNameLabel = nullptr;
    toolkit::Label* sellerAddressLabel = nullptr;

    void configure(const QString& storeName, const QString& street, const QString& gravatar);

protected:
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace korvana
