#pragma once

#include "toolkit/TableViewCell.h"

namespace korvana {

class PriceLabel;

namespace toolkit {
class ImageView;
class Label;
} // namespace toolkit

// The product card of the profile's lists (wishlist, recently viewed): the picture at the
// leading edge, two name lines and the price beside it, a separator along the bottom.
class ProductCardCell : public toolkit::TableViewCell {
    Q_OBJECT
public:
    explicit ProductCardCell(const QString& reuseIdentifier, QWidget* parent = nullptr);

    toolkit::ImageView* productImage = nullptr;
    toolkit::Label* faName = nullptr;
    toolkit::Label* enName = nullptr;
    PriceLabel* priceLabel = nullptr;
    QWidget* separator = nullptr;

    // A thin line in the card's gray.
    static QWidget* makeLine(QWidget* parent);

protected:
    void prepareForReuse() override;
    void resizeEvent(QResizeEvent* event) override;
    // Where the text column starts, from the leading edge, and how wide it is.
    int textLeading() const;
    int textWidth() const;
};

} // namespace korvana
