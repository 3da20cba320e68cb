#pragma once

#include "toolkit/TableViewCell.h"

namespace korvana {

class InsetLabel;

namespace toolkit {
class Button;
class ImageView;
class Label;
} // namespace toolkit

// The product's two names, its view count, the heart of the wishlist and the share button.
class ProductTVNameCell : public toolkit::TableViewCell {
    Q_OBJECT
public:
    explicit ProductTVNameCell(QWidget* parent = nullptr);

    QWidget* topSeparator = nullptr;
    toolkit::Button* shareButton = nullptr;
    toolkit::Button* favButton = nullptr;
    QWidget* viewCountBg = nullptr;
    toolkit::ImageView* viewImage = nullptr;
    InsetLabel* countLabel = nullptr;
    QWidget* bottomSeparator = nullptr;
    toolkit::Label* enNameLabel = nullptr;
    toolkit::Label* faNameLabel = nullptr;

    void configure(const QString& enName, const QString& name, qint64 viewCount, bool inWishlist);
    // The heart of a product in the wishlist (red, filled) or not (gray, empty).
    static void showHeart(toolkit::Button* button, bool inWishlist);

protected:
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace korvana
