/*
 * Builds and lays out the common product card, leaving its content to the derived cells. The
 * constructor creates the views once, and resizeEvent computes positions from the leading edge and
 * mirrors them for right-to-left layouts. The text column depends on the cell's height, because
 * the square picture beside it does.
 */
#include "profile/ui/ProductCardCell.h"

#include "base/Setting.h"
#include "toolkit/ImageView.h"
#include "toolkit/Label.h"
#include "toolkit/Layout.h"
#include "ui/Colors.h"
#include "ui/Direction.h"
#include "ui/Fonts.h"
#include "ui/PriceLabel.h"
#include "ui/rows/HomePicture.h"

namespace korvana {

QWidget* ProductCardCell::makeLine(QWidget* parent) {
    auto* view = new QWidget(parent);
    // The fill flag is what makes the widget paint the palette color set below.
    view->setAutoFillBackground(true);
    QPalette p = view->palette();
    QColor color = appGrayColor();
    color.setAlphaF(0.3);
    p.setColor(QPalette::Window, color);
    view->setPalette(p);
    return view;
}

ProductCardCell::ProductCardCell(const QString& reuseIdentifier, QWidget* parent)
    : toolkit::TableViewCell(reuseIdentifier, parent) {
    setBackgroundColor(Qt::white);
    QWidget* c = contentView();
    // The labels read in the direction the shop had when the card was made.
    const toolkit::TextAlignment alignment = leadingTextAlignment(this);
    productImage = new toolkit::ImageView(c);
    productImage->setContentMode(toolkit::ImageView::ContentMode::ScaleAspectFit);
    faName = new toolkit::Label(c);
    faName->setFont(Fonts::bold(11));
    faName->setNumberOfLines(2);
    faName->setTextAlignment(alignment);
    enName = new toolkit::Label(c);
    enName->setFont(Fonts::regular(12));
    enName->setTextColor(appGrayColor());
    enName->setTextAlignment(alignment);
    priceLabel = new PriceLabel(c);
    separator = makeLine(c);
}

// Only the picture is reset between uses, so a derived cell has to write both names and the price
// each time it is filled.
void ProductCardCell::prepareForReuse() {
    HomePicture::reset(productImage);
}

int ProductCardCell::textLeading() const {
    // Margin, picture side and gap: a card 130 high gives 15 + 100 + 8 = 123. The side is the same
    // formula as in resizeEvent, and both must change together.
    return 15 + std::max(0, height() - 30) + 8;
}

int ProductCardCell::textWidth() const {
    // At a width of 360 and a height of 130 this leaves 360 - 123 - 8 = 229 for the text.
    return std::max(0, width() - textLeading() - 8);
}

void ProductCardCell::resizeEvent(QResizeEvent* event) {
    toolkit::TableViewCell::resizeEvent(event);
    const int w = width();
    const int h = height();
    const Qt::LayoutDirection dir = layoutDirection();
    using toolkit::Layout;
    const int side = std::max(0, h - 30);
    // The rectangle is written as for left-to-right and directional mirrors it within the width
    // when the layout runs the other way.
    productImage->setGeometry(Layout::directional(QRect(15, (h - side) / 2, side, side), w, dir));
    faName->setGeometry(Layout::directional(QRect(textLeading(), 15, textWidth(), 40), w, dir));
    enName->setGeometry(Layout::directional(QRect(textLeading(), 59, textWidth(), 20), w, dir));
    priceLabel->setGeometry(Layout::directional(QRect(textLeading(), 79, textWidth(), 20), w, dir));
    // Qt swaps left and right alignment in right-to-left widgets; AlignAbsolute stops that, as the
    // side has already been chosen here.
    priceLabel->setAlignment((Layout::isRightToLeft(this) ? Qt::AlignRight : Qt::AlignLeft) |
                             Qt::AlignAbsolute | Qt::AlignVCenter);
    separator->setGeometry(0, h - 1, w, 1);
}

} // namespace korvana
