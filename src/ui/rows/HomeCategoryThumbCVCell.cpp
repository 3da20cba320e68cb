/*
 * Fills a thumbnail cell from a category record and stacks a square picture over a one-line title.
 * Filling and layout are independent: setItem changes content alone, and layoutViews works from
 * the cell's width alone.
 */
#include "ui/rows/HomeCategoryThumbCVCell.h"

#include "toolkit/ImageView.h"
#include "toolkit/Label.h"
#include "ui/Fonts.h"
#include "ui/Images.h"
#include "ui/rows/HomePicture.h"

#include <algorithm>

namespace korvana {

HomeCategoryThumbCVCell::HomeCategoryThumbCVCell(QWidget* parent)
    : toolkit::CollectionViewCell(QString(), parent) {
    categoryImage = new toolkit::ImageView(contentView());
    categoryImage->setContentMode(toolkit::ImageView::ContentMode::ScaleAspectFit);
    categoryImage->setBackgroundColor(Qt::white);
    categoryImage->setClipsToBounds(true);
    categoryImage->setCornerRadius(3);

    label = new toolkit::Label(contentView());
    label->setNumberOfLines(1);
    label->setTextAlignment(toolkit::TextAlignment::Center);
    label->setTextColor(Qt::black);
    label->setFont(Fonts::bold(12));
}

void HomeCategoryThumbCVCell::setItem(const IndexItemCategory& category) {
    item = category;
    if (category.image)
        HomePicture::show(categoryImage, *category.image);
    else
        HomePicture::reset(categoryImage);
    label->setText(category.title);
}

// The item and the title stay as they were until the next setItem replaces them.
void HomeCategoryThumbCVCell::prepareForReuse() {
    HomePicture::reset(categoryImage);
}

void HomeCategoryThumbCVCell::resizeEvent(QResizeEvent* event) {
    toolkit::CollectionViewCell::resizeEvent(event);
    layoutViews();
}

void HomeCategoryThumbCVCell::layoutViews() {
    const int w = width();
    categoryImage->setGeometry(0, 0, w, w);
    // A cell 90 wide has a 90 by 90 picture and a title 84 wide at y = 93, so it must be at least
    // 113 high to show both.
    label->setGeometry(3, w + 3, std::max(0, w - 6), 20);
}

} // namespace korvana
