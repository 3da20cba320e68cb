/*
 * Keeps one clipped picture view at the page's size: each resize ends in layoutViews, and
 * resetting the picture for reuse leaves that geometry alone.
 */
#include "ui/rows/AnimatingPagerCell.h"

#include "toolkit/ImageView.h"
#include "ui/rows/HomePicture.h"

namespace korvana {

AnimatingPagerCell::AnimatingPagerCell(QWidget* parent)
    : toolkit::PagerViewCell(QString(), parent) {
    setBackgroundColor(Qt::white);
    animatedImageView = new toolkit::ImageView(contentView());
    animatedImageView->setContentMode(toolkit::ImageView::ContentMode::ScaleToFill);
    animatedImageView->setClipsToBounds(true);
}

void AnimatingPagerCell::prepareForReuse() {
    HomePicture::reset(animatedImageView);
}

void AnimatingPagerCell::resizeEvent(QResizeEvent* event) {
    toolkit::PagerViewCell::resizeEvent(event);
    layoutViews();
}

void AnimatingPagerCell::layoutViews() {
    // The page's own rectangle is used in the content view's coordinates, which match while the
    // content view starts at the page's top left corner.
    animatedImageView->setGeometry(rect());
}

} // namespace korvana
