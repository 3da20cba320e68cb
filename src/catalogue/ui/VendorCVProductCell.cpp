/*
 * Lays out a product card without a seller, its picture scaled to the card's height. The
 * constructor builds the views once; configure() fills them from `item` and runs layoutViews()
 * again, as the price's width depends on its text. A resize leads to the same layout.
 */
#include "catalogue/ui/VendorCVProductCell.h"

#include "base/Setting.h"
#include "catalogue/ui/CatalogueViews.h"
#include "toolkit/ImageView.h"
#include "toolkit/Label.h"
#include "ui/Colors.h"
#include "ui/Direction.h"
#include "ui/Fonts.h"
#include "ui/PriceLabel.h"
#include "ui/rows/HomePicture.h"

#include <QResizeEvent>

namespace korvana {

using catalogueviews::makeLine;
using catalogueviews::withAlpha;

VendorCVProductCell::VendorCVProductCell(QWidget* parent)
    : toolkit::CollectionViewCell(QStringLiteral("VendorCVProductCell"), parent) {
    setBackgroundColor(Qt::white);
    const toolkit::TextAlignment align = leadingTextAlignment(this);
    productImage = new toolkit::ImageView(contentView());
    productImage->setContentMode(toolkit::ImageView::ContentMode::ScaleAspectFit);
    productImage->setClipsToBounds(true);
    faName = new toolkit::Label(contentView());
    faName->setTextColor(QColor::fromRgbF(0.2f, 0.2f, 0.2f));
    faName->setFont(Fonts::bold(11));
    faName->setNumberOfLines(2);
    faName->setTextAlignment(align);
    enName = new toolkit::Label(contentView());
    enName->setTextColor(systemGrayColor());
    enName->setFont(Fonts::bold(11));
    enName->setNumberOfLines(2);
    enName->setTextAlignment(align);
    separator = makeLine(contentView(), withAlpha(appGrayColor(), 0.6));
    priceLabel = new PriceLabel(contentView());
    // Mouse events pass through the price, so a tap on it reaches the card.
    priceLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    bottomSeparator = makeLine(contentView(), withAlpha(appGrayColor(), 0.8));
}

void VendorCVProductCell::resizeEvent(QResizeEvent* event) {
    toolkit::CollectionViewCell::resizeEvent(event);
    layoutViews();
}

void VendorCVProductCell::layoutViews() {
    const int w = width();
    const int h = height();
    const Qt::LayoutDirection dir = layoutDirection();
    auto place = [&](QWidget* v, int leading, int top, int width, int height) {
        v->setGeometry(toolkit::Layout::directional(QRect(leading, top, width, height), w, dir));
    };
    // On a card 130 high the picture is 78 points square and 26 from the top. The names then start
    // at 94 (8 + 78 + 8) and get 273 points on a width of 375.
    const int side = qRound(0.6 * h);
    place(productImage, 8, (h - side) / 2, side, side);
    const int nameLeading = 8 + side + 8;
    const int nameWidth = std::max(0, w - nameLeading - 8);
    place(faName, nameLeading, 5, nameWidth, 40);
    place(enName, nameLeading, 45, nameWidth, 38);
    // The names and this line have fixed tops: the first name ends at 45, the second at 83, and
    // the line lies at 86. The price is placed from the bottom edge instead, at 97 on a card 130
    // high, so a new card height must leave room between them.
    place(separator, nameLeading, 45 + 38 + 3, nameWidth, 1);
    const int priceWidth = std::min(w - 16, priceLabel->sizeHint().width());
    place(priceLabel, w - 8 - priceWidth, h - 8 - 25, priceWidth, 25);
    bottomSeparator->setGeometry(0, h - 1, w, 1);
}

void VendorCVProductCell::configure() {
    // Without an item the views keep what they showed before.
    if (!item)
        return;
    HomePicture::show(productImage, item->thumbnail);
    faName->setText(item->title);
    enName->setText(item->EN_title);
    // Set before layoutViews(), which reads the price label's size hint.
    priceLabel->setPrice(Setting::shared().attributedPrice(item->regular_price, item->sale_price,
                                                           std::nullopt, item->in_stock,
                                                           PriceText::Alignment::Left, 1));
    layoutViews();
}

void VendorCVProductCell::prepareForReuse() {
    toolkit::CollectionViewCell::prepareForReuse();
    // The picture goes at once, whereas the texts stay until configure() overwrites them.
    HomePicture::reset(productImage);
}

} // namespace korvana
