/*
 * Fills and lays out a category row. Storing a record through setItem also refreshes the name and
 * picture, while resizeEvent does all the placing by hand, mirroring the name and picture for
 * right-to-left layouts.
 */
#include "catalogue/ui/CategoryTVCell.h"

#include "base/Setting.h"
#include "catalogue/ui/CatalogueViews.h"
#include "toolkit/ImageView.h"
#include "toolkit/Label.h"
#include "toolkit/Layout.h"
#include "ui/Colors.h"
#include "ui/Direction.h"
#include "ui/Fonts.h"
#include "ui/rows/HomePicture.h"

#include <QResizeEvent>

namespace korvana {

CategoryTVCell::CategoryTVCell(QWidget* parent)
    : toolkit::TableViewCell(QStringLiteral("CategoryTVCell"), parent) {
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(Qt::white);
    categoryImage = new toolkit::ImageView(contentView());
    categoryImage->setContentMode(toolkit::ImageView::ContentMode::ScaleAspectFill);
    categoryImage->setClipsToBounds(true);
    nameLabel = new toolkit::Label(contentView());
    nameLabel->setFont(Fonts::regular(14));
    nameLabel->setTextColor(appGrayColor());
    nameLabel->setNumberOfLines(2);
    separator = catalogueviews::makeLine(contentView(), appGrayColor());
}

void CategoryTVCell::setItem(const LayeredCategoryItemDataChild& child) {
    item = child;
    configure();
}

// Reads item unchecked, so it may run only after setItem has stored a record.
void CategoryTVCell::configure() {
    nameLabel->setText(item->name);
    nameLabel->setTextAlignment(leadingTextAlignment(this));
    HomePicture::show(categoryImage, item->image);
}

void CategoryTVCell::prepareForReuse() {
    toolkit::TableViewCell::prepareForReuse();
    // Without this, a reused row could still show the previous category's picture.
    HomePicture::reset(categoryImage);
}

void CategoryTVCell::resizeEvent(QResizeEvent* event) {
    toolkit::TableViewCell::resizeEvent(event);
    const int w = width();
    const int h = height();
    const Qt::LayoutDirection dir = layoutDirection();
    const int side = std::max(0, h - 10);
    // In a 320 by 70 row the picture is 60 square at x 245, y 5, before mirroring. The name runs
    // from 15 to 237, leaving a gap of 8. The max calls keep sizes from going negative in a tiny
    // row.
    categoryImage->setGeometry(
        toolkit::Layout::directional(QRect(w - 15 - side, (h - side) / 2, side, side), w, dir));
    // The name keeps clear of the picture.
    nameLabel->setGeometry(
        toolkit::Layout::directional(QRect(15, 0, std::max(0, w - 15 - side - 15 - 8), h), w, dir));
    separator->setGeometry(15, h - 1, std::max(0, w - 30), 1);
}

} // namespace korvana
