#pragma once

#include "toolkit/CollectionViewCell.h"

namespace korvana {

namespace toolkit {
class ImageView;
}

// One banner picture, stretched to fill the cell.
class HomeAdsCVCell : public toolkit::CollectionViewCell {
    Q_OBJECT
public:
    explicit HomeAdsCVCell(QWidget* parent = nullptr);

    toolkit::ImageView* imageView = nullptr;

    void prepareForReuse() override;
    // Places the picture in the cell's present bounds (also before the cell is first shown, so a
    // picture is asked for at the size it will show).
    void layoutViews();

protected:
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace korvana
