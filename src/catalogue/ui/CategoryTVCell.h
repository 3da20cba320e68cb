#pragma once

#include "records/catalogue/LayeredCategoryItem.h"
#include "toolkit/TableViewCell.h"

#include <optional>

namespace korvana {

namespace toolkit {
class ImageView;
class Label;
} // namespace toolkit

// A row of the category tab: the category's name at the leading side, its picture at the
// trailing side, a thin line under it.
class CategoryTVCell : public toolkit::TableViewCell {
    Q_OBJECT
public:
    explicit CategoryTVCell(QWidget* parent = nullptr);

    std::optional<LayeredCategoryItemDataChild> item;
    QWidget* separator = nullptr;
    toolkit::Label* nameLabel = nullptr;
    toolkit::ImageView* categoryImage = nullptr;

    // Sets `item` and fills the row from it.
    void setItem(const LayeredCategoryItemDataChild& child);
    void prepareForReuse() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void configure();
};

} // namespace korvana
