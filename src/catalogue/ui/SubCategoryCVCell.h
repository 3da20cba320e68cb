#pragma once

#include "records/catalogue/SubCategoryItem.h"
#include "toolkit/CollectionViewCell.h"

#include <optional>

class QWidget;

namespace korvana {

namespace toolkit {
class Button;
class ImageView;
class Label;
} // namespace toolkit
class PriceLabel;

// The full-width product card of a category's list and of the search results: the picture at
// the leading side, the Persian and English names, the seller on a small gray button and the
// price at the bottom. The list handles taps on the card.
class SubCategoryCVCell : public toolkit::CollectionViewCell {
    Q_OBJECT
public:
    explicit SubCategoryCVCell(QWidget* parent = nullptr);

    std::optional<SubCategoryData> item;
    toolkit::ImageView* productImage = nullptr;
    toolkit::Label* faName = nullptr;
    toolkit::Label* enName = nullptr;
    toolkit::Button* sellerButton = nullptr;
    QWidget* separator = nullptr;
    PriceLabel* priceLabel = nullptr;
    QWidget* bottomSeparator = nullptr;
    // The seller button's width, set from its title.
    qreal sellerWidth = 70;

    // Fills the views from `item`; the list calls it after every assignment of `item`.
    void configure();
    // Drops the pending picture load and the picture.
    void prepareForReuse() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setupViews();
    void layoutViews();
};

} // namespace korvana
