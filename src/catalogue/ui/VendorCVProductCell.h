#pragma once

#include "records/catalogue/SubCategoryItem.h"
#include "toolkit/CollectionViewCell.h"

#include <optional>

namespace korvana {

namespace toolkit {
class ImageView;
class Label;
} // namespace toolkit
class PriceLabel;

// The product card of a vendor's store page: the picture at the leading side, the two names
// beside it and the price at the bottom. The seller is the page itself, so no seller shows.
class VendorCVProductCell : public toolkit::CollectionViewCell {
    Q_OBJECT
public:
    explicit VendorCVProductCell(QWidget* parent = nullptr);

    std::optional<SubCategoryData> item;
    toolkit::ImageView* productImage = nullptr;
    toolkit::Label* faName = nullptr;
    toolkit::Label* enName = nullptr;
    QWidget* separator = nullptr;
    PriceLabel* priceLabel = nullptr;
    QWidget* bottomSeparator = nullptr;

    // Fills every view from `item`; the page calls it each time it hands the card out.
    void configure();
    void prepareForReuse() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutViews();
};

} // namespace korvana
