/*
 * Fills a product card and adds a delete button and a line to what ProductCardCell lays out.
 * setItem keeps the product as well as showing it, so a tap handler can ask item() which product
 * the card holds at that moment. resizeEvent lets the base class go first, then places the two
 * added widgets.
 */
#include "profile/ui/WishlistTVProductCell.h"

#include "base/MoneyText.h"
#include "base/Setting.h"
#include "base/TextTable.h"
#include "toolkit/Button.h"
#include "toolkit/Label.h"
#include "toolkit/Layout.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"
#include "ui/PriceLabel.h"
#include "ui/rows/HomePicture.h"

namespace korvana {

WishlistTVProductCell::WishlistTVProductCell(QWidget* parent)
    : ProductCardCell(QStringLiteral("WishlistTVProductCell"), parent) {
    removeButton = new toolkit::Button(localizedText(QStringLiteral("delete")), contentView());
    removeButton->setFont(Fonts::bold(13));
    removeButton->setTitleColor(appRedColor());
    removeSeparator = makeLine(contentView());
}

void WishlistTVProductCell::setItem(const WishlistItemData& product) {
    m_item = product;
    HomePicture::show(productImage, product.thumbnail);
    faName->setText(product.title);
    enName->setText(product.EN_title);
    // The entry's own currency, since the price is the entry's; the stored label when it has none.
    const QString currency = product.currency.isEmpty() ? storedCurrency() : product.currency;
    priceLabel->setPrice(Setting::shared().attributedPrice(
        product.regular_price, std::nullopt, currency, true, PriceText::Alignment::Left, 1));
}

void WishlistTVProductCell::resizeEvent(QResizeEvent* event) {
    ProductCardCell::resizeEvent(event);
    const int w = width();
    const int h = height();
    using toolkit::Layout;
    // With w 360 and h 143 the box starts at x 282 and y 112, before directional applies the
    // layout direction.
    removeButton->setGeometry(
        Layout::directional(QRect(w - 8 - 70, h - 6 - 25, 70, 25), w, layoutDirection()));
    // In the same card the line is at y 106, which leaves 5 free pixels above the button.
    removeSeparator->setGeometry(Layout::directional(
        QRect(textLeading(), h - 6 - 25 - 5 - 1, textWidth(), 1), w, layoutDirection()));
}

} // namespace korvana
