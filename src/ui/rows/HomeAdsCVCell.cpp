/*
 * Holds one clipped banner picture and a card shadow that both follow the cell's size. A resize
 * lays out the picture and then renews the shadow, while layoutViews called on its own moves just
 * the picture.
 */
#include "ui/rows/HomeAdsCVCell.h"

#include "toolkit/ImageView.h"
#include "ui/rows/HomePicture.h"
#include "ui/rows/HomeStripCell.h"

namespace korvana {

HomeAdsCVCell::HomeAdsCVCell(QWidget* parent)
    : toolkit::CollectionViewCell(QString(), parent) {
    setBackgroundColor(Qt::white);
    imageView = new toolkit::ImageView(contentView());
    imageView->setContentMode(toolkit::ImageView::ContentMode::ScaleToFill);
    imageView->setClipsToBounds(true);
}

// Just the picture is reset; the shadow depends on the cell's size and not on its content.
void HomeAdsCVCell::prepareForReuse() {
    HomePicture::reset(imageView);
}

void HomeAdsCVCell::resizeEvent(QResizeEvent* event) {
    toolkit::CollectionViewCell::resizeEvent(event);
    layoutViews();
    // The shadow follows the banner's size, also when a narrower window shrinks the banner.
    HomeStripCell::dropCardShadow(this, QSizeF(size()));
}

void HomeAdsCVCell::layoutViews() {
    imageView->setGeometry(rect());
}

} // namespace korvana
