/*
 * Builds a product card, fills it from a product record and lays it out in fixed vertical bands.
 * The price area takes one of two forms: the catalogue text in the lower line with the upper one
 * empty, or a computed price split over both lines. Each resize places the views again and renews
 * the shadow, so both follow the card's bounds.
 */
#include "ui/rows/HomeProductBoxCVCell.h"

#include "base/Setting.h"
#include "toolkit/ImageView.h"
#include "toolkit/Label.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"
#include "ui/PriceLabel.h"
#include "ui/rows/HomePicture.h"
#include "ui/rows/HomeStripCell.h"

#include <algorithm>

namespace korvana {

HomeProductBoxCVCell::HomeProductBoxCVCell(QWidget* parent)
    : toolkit::CollectionViewCell(QString(), parent) {
    setBackgroundColor(Qt::white);
    QWidget* content = contentView();

    productImage = new toolkit::ImageView(content);
    productImage->setContentMode(toolkit::ImageView::ContentMode::ScaleAspectFit);

    productName = new toolkit::Label(content);
    productName->setTextAlignment(toolkit::TextAlignment::Right);
    productName->setNumberOfLines(2);
    productName->setFont(Fonts::bold(13));
    productName->setTextColor(QColor(85, 85, 85)); // the system dark gray

    lineView = new QWidget(content);
    // A plain widget paints its palette's Window colour only with auto-fill on; without it the
    // line would not show.
    lineView->setAutoFillBackground(true);
    QPalette linePalette = lineView->palette();
    linePalette.setColor(QPalette::Window, appBackgroundColor());
    lineView->setPalette(linePalette);

    // The upper line only ever shows a price text (the sale price), which brings its own font,
    // bold 12, as the struck price below it: a 15-point regular sale price would stand out of the
    // card's price lines.
    topPrice = new PriceLabel(content);
    topPrice->setAlignment(Qt::AlignCenter);
    bottomPrice = new PriceLabel(content);
    bottomPrice->setFont(Fonts::bold(12));
    bottomPrice->setAlignment(Qt::AlignCenter);
    for (PriceLabel* label : {topPrice, bottomPrice}) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, appGreenColor());
        label->setPalette(p);
    }
}

void HomeProductBoxCVCell::setItem(const IndexItemProductBox& product) {
    item = product;
    HomePicture::show(productImage, product.thumbnail);
    productName->setText(product.title);

    // A product without a type takes the price path below.
    if (product.type && *product.type == u"simple_catalogue") {
        // A reused card may still hold the sale price of the product it showed before.
        topPrice->clear();
        // Both forms set the text format, because the card may last have shown the other one.
        bottomPrice->setTextFormat(Qt::PlainText);
        bottomPrice->setText(catalogueText);
        return;
    }
    bottomPrice->setTextFormat(Qt::RichText);
    const PriceText price =
        Setting::shared().attributedPrice(product.regularPrice, product.salePrice, std::nullopt,
                                          product.inStock, PriceText::Alignment::Center, 1);
    // The order turns round here: the second part of the price goes to the upper line, the first
    // to the lower.
    topPrice->setRun(price.second, price.alignment);
    bottomPrice->setRun(price.first, price.alignment);
}

void HomeProductBoxCVCell::prepareForReuse() {
    HomePicture::reset(productImage);
}

void HomeProductBoxCVCell::resizeEvent(QResizeEvent* event) {
    toolkit::CollectionViewCell::resizeEvent(event);
    layoutViews();
    HomeStripCell::dropCardShadow(this, QSizeF(size()));
}

void HomeProductBoxCVCell::layoutViews() {
    // The bands meet without gaps: picture from 8 to 158, name to 208, line to 209, then two price
    // lines of 22 down to 253. A card 150 wide gives the picture 130 and the name 134; a card
    // narrower than its margins gives them 0.
    const int w = width();
    productImage->setGeometry(10, 8, std::max(0, w - 20), 150);
    productName->setGeometry(8, 158, std::max(0, w - 16), 50);
    lineView->setGeometry(0, 208, w, 1);
    topPrice->setGeometry(0, 209, w, 22);
    bottomPrice->setGeometry(0, 231, w, 22);
}

} // namespace korvana
