#pragma once

#include "records/home/IndexItem.h"
#include "toolkit/CollectionViewCell.h"

#include <optional>

namespace korvana {

namespace toolkit {
class ImageView;
class Label;
} // namespace toolkit

// A category thumbnail: a square picture with rounded corners over the category's title.
class HomeCategoryThumbCVCell : public toolkit::CollectionViewCell {
    Q_OBJECT
public:
    explicit HomeCategoryThumbCVCell(QWidget* parent = nullptr);

    std::optional<IndexItemCategory> item;
    toolkit::ImageView* categoryImage = nullptr;
    toolkit::Label* label = nullptr;

    // Shows the category: its picture (or the placeholder) and its title.
    void setItem(const IndexItemCategory& category);
    void prepareForReuse() override;
    // Places the picture and the title in the cell's present bounds.
    void layoutViews();

protected:
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace korvana
