#pragma once

#include "records/product/ProductItem.h"
#include "toolkit/CollectionViewCell.h"

#include <optional>

namespace korvana {

class PriceLabel;

namespace toolkit {
class ImageView;
class Label;
} // namespace toolkit

// A product card of the page's strips: picture, name and price.
class ProductCVCell : public toolkit::CollectionViewCell {
    Q_OBJECT
public:
    explicit ProductCVCell(QWidget* parent = nullptr);

    std::optional<ProductItemDataRelated> item;
    toolkit::ImageView* productImage = nullptr;
    toolkit::Label* productName = nullptr;
    QWidget* lineView = nullptr;
    PriceLabel* priceLabel = nullptr;

    void configure();
    // The picture goes back to the placeholder and its pending load is dropped.
    void prepareForReuse() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace korvana
