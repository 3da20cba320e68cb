/*
 * Builds and fills one product card. The constructor creates the child views once, configure()
 * shows the record held in item, and resizeEvent() places the views at fixed heights. The owner
 * sets item before calling configure(); prepareForReuse() resets only the picture, so name and
 * price stay until the next configure().
 */
#include "product/ui/ProductCVCell.h"

#include "base/Setting.h"
#include "product/ProductPage.h"
#include "toolkit/ImageView.h"
#include "toolkit/Label.h"
#include "ui/Colors.h"
#include "ui/DropShadow.h"
#include "ui/Fonts.h"
#include "ui/Images.h"
#include "ui/PriceLabel.h"

#include <QPainterPath>

namespace korvana {

ProductCVCell::ProductCVCell(QWidget* parent)
    : toolkit::CollectionViewCell(QString(), parent) {
    setBackgroundColor(Qt::white);
    QWidget* content = contentView();
    productImage = new toolkit::ImageView(content);
    productImage->setContentMode(toolkit::ImageView::ContentMode::ScaleAspectFit);
    productName = new toolkit::Label(content);
    productName->setFont(Fonts::bold(13));
    productName->setTextColor(Qt::black);
    productName->setTextAlignment(toolkit::TextAlignment::Right);
    productName->setNumberOfLines(2);
    lineView = new QWidget(content);
    // A plain child widget does not paint its Window colour unless this is set.
    lineView->setAutoFillBackground(true);
    QPalette p = lineView->palette();
    p.setColor(QPalette::Window, appBackgroundColor());
    lineView->setPalette(p);
    priceLabel = new PriceLabel(content);
    priceLabel->setAlignment(Qt::AlignCenter);
}

void ProductCVCell::configure() {
    if (!item)
        return;
    const QPixmap placeholder = Images::named(QStringLiteral("no_pic_korvana"));
    if (const auto url = ProductPage::pictureURL(item->image))
        productImage->setImageUrl(*url, placeholder);
    else
        productImage->setImage(placeholder);
    productName->setText(item->title);
    // The store's stored currency, as every product card.
    priceLabel->setPrice(Setting::shared().attributedPrice(
        item->price, std::nullopt, std::nullopt, item->inStock, PriceText::Alignment::Center, 1));
}

void ProductCVCell::prepareForReuse() {
    // Cancelled first, so that a late picture of the previous product cannot replace the
    // placeholder set next.
    productImage->cancelImageLoad();
    productImage->setImage(Images::named(QStringLiteral("no_pic_korvana")));
}

void ProductCVCell::resizeEvent(QResizeEvent* event) {
    toolkit::CollectionViewCell::resizeEvent(event);
    const int w = width();
    // The rows stack without gaps: 8 + 150 = 158 for the name, 208 for the line, 209 for the
    // price, ending at 239. The lower bound of 0 keeps a cell narrower than the margins from
    // asking for a negative width.
    productImage->setGeometry(10, 8, std::max(0, w - 20), 150);
    productName->setGeometry(8, 158, std::max(0, w - 16), 50);
    lineView->setGeometry(0, 208, w, 1);
    priceLabel->setGeometry(0, 209, w, 30);
    // The shadow's path follows the cell's bounds, so it is rebuilt on every resize.
    QPainterPath path;
    path.addRect(QRectF(QPointF(0, 0), QSizeF(size())));
    if (parentWidget())
        dropShadow(this, path, QColor::fromRgbF(0.8f, 0.8f, 0.8f), 3, QSizeF(0, 0), 1);
}

} // namespace korvana
