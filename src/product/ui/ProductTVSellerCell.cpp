/*
 * Shows the seller in a row whose white box is itself the button. The picture and labels are
 * children of that button and ignore the mouse, so a click on them reaches it. configure changes
 * only texts and picture, while resizeEvent places everything from the row's size alone, so the
 * two can run in either order.
 */
#include "product/ui/ProductTVSellerCell.h"

#include "base/Setting.h"
#include "base/TextTable.h"
#include "product/ProductPage.h"
#include "product/ui/ProductIcons.h"
#include "toolkit/Button.h"
#include "toolkit/ImageView.h"
#include "toolkit/Label.h"
#include "toolkit/Layout.h"
#include "ui/Colors.h"
#include "ui/Direction.h"
#include "ui/Fonts.h"
#include "ui/Images.h"

namespace korvana {

ProductTVSellerCell::ProductTVSellerCell(QWidget* parent)
    : toolkit::TableViewCell(QStringLiteral("ProductTVSellerCell"), parent) {
    setBackgroundColor(Qt::transparent);
    setSelectionStyle(SelectionStyle::None);
    bgView = new toolkit::Button(contentView());
    bgView->setBackgroundColor(Qt::white);
    bgView->setAccessibleName(QStringLiteral("seller"));
    sellerImage = new toolkit::ImageView(bgView);
    sellerImage->setContentMode(toolkit::ImageView::ContentMode::ScaleAspectFill);
    sellerImage->setClipsToBounds(true);
    sellerImage->setCornerRadius(30);
    // Without this the picture would take the click itself and the box under it would not act as
    // one button.
    sellerImage->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Read once, when the cell is made; configure does not set the alignment again.
    const auto alignment = leadingTextAlignment(this);
    sellerNameLabel = new toolkit::Label(bgView);
    sellerAddressLabel = new toolkit::Label(bgView);
    sellerAddressLabel->setNumberOfLines(2);
    for (toolkit::Label* label : {sellerNameLabel, sellerAddressLabel}) {
        label->setTextColor(systemGrayColor());
        label->setFont(Fonts::bold(11));
        label->setTextAlignment(alignment);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

void ProductTVSellerCell::configure(const QString& storeName, const QString& street,
                                    const QString& gravatar) {
    sellerAddressLabel->setText(localizedText(QStringLiteral("address")) + QStringLiteral(": ") +
                                street);
    sellerNameLabel->setText(localizedText(QStringLiteral("vendor")) + QStringLiteral(": ") +
                             storeName);
    const QPixmap placeholder = Images::named(QStringLiteral("no_pic_korvana"));
    // A gravatar text that gives no address still sets the placeholder, so a reused row does not
    // keep the previous seller's picture.
    if (const auto url = ProductPage::pictureURL(gravatar))
        sellerImage->setImageUrl(*url, placeholder);
    else
        sellerImage->setImage(placeholder);
}

void ProductTVSellerCell::resizeEvent(QResizeEvent* event) {
    toolkit::TableViewCell::resizeEvent(event);
    QWidget* content = contentView();
    const int w = std::max(0, content->width() - 30);
    const int h = content->height();
    bgView->setGeometry(toolkit::Layout::directional(content, QRect(15, 0, w, h)));
    productBoxShadow(bgView, QSizeF(w, h));
    // The picture is a square with 15 above and below it. The corner radius stays 30, which makes
    // a full circle only at a side of 60, that is a row height of 90.
    const int side = std::max(0, h - 30);
    sellerImage->setGeometry(toolkit::Layout::directional(bgView, QRect(15, 15, side, side)));
    const int textLeading = 15 + side + 10;
    const int textWidth = std::max(0, w - textLeading - 10);
    // The name and address are placed around the middle of the box. With h = 120 the picture's
    // side is 90, the text starts at 115, the name covers 38 to 63 and the address 63 to 99.
    const int nameTop = h / 2 - 10 - 25 / 2;
    sellerNameLabel->setGeometry(
        toolkit::Layout::directional(bgView, QRect(textLeading, nameTop, textWidth, 25)));
    // The address starts where the 25 high name ends, and its 36 leave room for the two lines
    // allowed in the constructor.
    sellerAddressLabel->setGeometry(
        toolkit::Layout::directional(bgView, QRect(textLeading, nameTop + 25, textWidth, 36)));
}

} // namespace korvana
