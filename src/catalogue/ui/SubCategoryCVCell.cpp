/*
 * Builds the views of a product card once and refills them when the cell gets another product.
 * configure() copies `item` into the views, works out the seller button's width and then calls
 * layoutViews(), which also runs on a resize. The layout depends on the content, since the seller
 * and price widths come from what configure() has set.
 */
#include "catalogue/ui/SubCategoryCVCell.h"

#include "base/Setting.h"
#include "catalogue/ui/CatalogueViews.h"
#include "toolkit/Button.h"
#include "toolkit/ImageView.h"
#include "toolkit/Label.h"
#include "ui/Colors.h"
#include "ui/Direction.h"
#include "ui/Fonts.h"
#include "ui/PriceLabel.h"
#include "ui/rows/HomePicture.h"

#include <QFontMetricsF>
#include <QResizeEvent>

#include <cmath>

namespace korvana {

using catalogueviews::makeLine;
using catalogueviews::withAlpha;

SubCategoryCVCell::SubCategoryCVCell(QWidget* parent)
    : toolkit::CollectionViewCell(QStringLiteral("SubCategoryCVCell"), parent) {
    setupViews();
}

void SubCategoryCVCell::setupViews() {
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

    sellerButton = new toolkit::Button(contentView());
    sellerButton->setBackgroundColor(appGrayColor());
    sellerButton->setTitleColor(Qt::white);
    sellerButton->setFont(Fonts::regular(13));
    sellerButton->setCornerRadius(15);
    sellerButton->setClipsToBounds(true);
    // The card takes the tap; the button only shows the seller.
    sellerButton->setAttribute(Qt::WA_TransparentForMouseEvents);

    separator = makeLine(contentView(), withAlpha(appGrayColor(), 0.6));

    priceLabel = new PriceLabel(contentView());
    priceLabel->setAttribute(Qt::WA_TransparentForMouseEvents);

    bottomSeparator = makeLine(contentView(), withAlpha(appGrayColor(), 0.8));
}

void SubCategoryCVCell::resizeEvent(QResizeEvent* event) {
    toolkit::CollectionViewCell::resizeEvent(event);
    layoutViews();
}

void SubCategoryCVCell::layoutViews() {
    const int w = width();
    const int h = height();
    const Qt::LayoutDirection dir = layoutDirection();
    // Positions are given from the leading edge; directional() turns them into x coordinates for
    // the layout direction.
    auto place = [&](QWidget* v, int leading, int top, int width, int height) {
        v->setGeometry(toolkit::Layout::directional(QRect(leading, top, width, height), w, dir));
    };
    place(productImage, 15, 15, 100, 100);
    // The names start at 125, 10 points after the picture (15 + 100), and stop 8 before the far
    // edge: 242 points on a card 375 wide.
    const int nameWidth = std::max(0, w - 125 - 8);
    place(faName, 125, 15, nameWidth, 20);
    place(enName, 125, 39, nameWidth, 20);
    // 8 points before the names' leading edge, as the card was drawn.
    place(sellerButton, 125 - 8, 59, qRound(sellerWidth), 30);
    place(separator, 125, 92, nameWidth, 1);
    // The price takes its natural width, capped so that 8 points stay free on both sides. With a
    // width of 90 on a card of 375 by 130 it starts at 277 and spans 97 to 122 from the top.
    const int priceWidth = std::min(w - 16, priceLabel->sizeHint().width());
    priceLabel->setGeometry(toolkit::Layout::directional(
        QRect(w - 8 - priceWidth, h - 8 - 25, priceWidth, 25), w, dir));
    bottomSeparator->setGeometry(0, h - 1, w, 1);
}

void SubCategoryCVCell::configure() {
    if (!item)
        return;
    HomePicture::show(productImage, item->thumbnail);
    faName->setText(item->title);
    enName->setText(item->EN_title);

    // A missing vendor field and a null from vendorIfAny() both hide the button.
    const VendorItem* vendor = item->vendor ? item->vendor->vendorIfAny() : nullptr;
    if (vendor) {
        // The button measures and elides its title at every paint: it gets the drawn part only.
        const QString storeName = toolkit::Label::layoutPrefix(vendor->storeName);
        sellerButton->setTitle(storeName);
        // Rounded up, plus 20 points of room: a text 83.4 wide gives 104. The font must stay the
        // one set in setupViews(), or the width would not fit the title.
        sellerWidth =
            std::ceil(QFontMetricsF(Fonts::regular(13)).horizontalAdvance(storeName)) + 20;
        // A reused cell may still have the button hidden from a product without a seller.
        sellerButton->show();
    } else {
        sellerButton->hide();
    }

    priceLabel->setPrice(Setting::shared().attributedPrice(item->regular_price, item->sale_price,
                                                           std::nullopt, item->in_stock,
                                                           PriceText::Alignment::Left, 1));
    // AlignAbsolute keeps Qt from mirroring the left alignment in a right-to-left layout.
    priceLabel->setAlignment(Qt::AlignAbsolute | Qt::AlignLeft | Qt::AlignVCenter);
    // New texts alone bring no resize of the cell, so the layout is run from here.
    layoutViews();
}

void SubCategoryCVCell::prepareForReuse() {
    toolkit::CollectionViewCell::prepareForReuse();
    HomePicture::reset(productImage);
}

} // namespace korvana
