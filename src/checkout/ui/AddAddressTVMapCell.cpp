/*
 * Shows the fixed "map" picture across the whole row; it is pinned to the content view's edges and
 * clipped, because aspect-fill scaling can make it larger than the row.
 */
#include "checkout/ui/AddAddressTVMapCell.h"

#include "toolkit/ImageView.h"
#include "toolkit/Layout.h"
#include "ui/Images.h"

namespace korvana {

AddAddressTVMapCell::AddAddressTVMapCell(QWidget* parent)
    : toolkit::TableViewCell(QStringLiteral("AddAddressTVMapCell"), parent) {
    setSelectionStyle(SelectionStyle::None);
    mapImage = new toolkit::ImageView(contentView());
    mapImage->setContentMode(toolkit::ImageView::ContentMode::ScaleAspectFill);
    mapImage->setClipsToBounds(true);
    mapImage->setImage(Images::named(QStringLiteral("map")));
    toolkit::Layout::pinToEdges(mapImage);
}

} // namespace korvana
