/*
 * Turns one recently viewed product into a filled card: setItem keeps a copy for item() and writes
 * picture, title and price into the views that the base card creates and lays out.
 */
#include "profile/ui/LastViewTVCell.h"

#include "base/Setting.h"
#include "toolkit/Label.h"
#include "ui/PriceLabel.h"
#include "ui/rows/HomePicture.h"

namespace korvana {

LastViewTVCell::LastViewTVCell(QWidget* parent)
    : ProductCardCell(QStringLiteral("LastViewTVCell"), parent) {
    setSelectionStyle(SelectionStyle::None);
}

void LastViewTVCell::setItem(const LastViewItemProduct& product) {
    m_item = product;
    HomePicture::show(productImage, product.image);
    faName->setText(product.title);
    // The second name line stays blank but keeps its strip in the card.
    enName->setText(QString());
    priceLabel->setPrice(Setting::shared().attributedPrice(product.price, product.sale_price,
                                                           product.currency, product.in_stock,
                                                           PriceText::Alignment::Left, 1));
}

} // namespace korvana
