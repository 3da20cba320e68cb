#pragma once

#include "records/home/IndexItem.h"
#include "toolkit/CollectionViewCell.h"

#include <optional>

namespace korvana {

class PriceLabel;

namespace toolkit {
class ImageView;
class Label;
} // namespace toolkit

// A product card of a product box: picture, name and price (the sale price above the struck
// regular price during a sale, or the catalogue-product text).
class HomeProductBoxCVCell : public toolkit::CollectionViewCell {
    Q_OBJECT
public:
    explicit HomeProductBoxCVCell(QWidget* parent = nullptr);

    // The text a catalogue product shows instead of a price.
    static inline const QString catalogueText = QStringLiteral("محصول کاتالوگی");

    std::optional<IndexItemProductBox> item;
    toolkit::ImageView* productImage = nullptr;
    toolkit::Label* productName = nullptr;
    QWidget* lineView = nullptr;
    PriceLabel* topPrice = nullptr;
    PriceLabel* bottomPrice = nullptr;

    void setItem(const IndexItemProductBox& product);
    // The picture goes back to the placeholder; the texts stay until the next product.
    void prepareForReuse() override;
    // Places the views in the card's present bounds.
    void layoutViews();

protected:
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace korvana
