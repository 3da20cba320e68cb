#pragma once

#include "toolkit/PagerViewCell.h"

namespace korvana {

namespace toolkit {
class ImageView;
}

// A pager page that shows one picture, still or animated, stretched to fill the page. It loads
// nothing by itself: whoever fills it gives `animatedImageView` its picture.
class AnimatingPagerCell : public toolkit::PagerViewCell {
    Q_OBJECT
public:
    explicit AnimatingPagerCell(QWidget* parent = nullptr);

    toolkit::ImageView* animatedImageView = nullptr;

    // Drops the pending picture and shows the placeholder.
    void prepareForReuse() override;
    // Places the picture in the page's present bounds.
    void layoutViews();

protected:
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace korvana
