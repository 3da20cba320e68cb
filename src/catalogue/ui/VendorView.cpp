/*
 * Builds the vendor header and places its parts by hand, without a layout manager. The constructor
 * creates the views empty, and configure later writes the item's pictures and texts into them.
 * Both configure and a resize end in layoutViews, because the address height depends on its text
 * as well as on the width.
 */
#include "catalogue/ui/VendorView.h"

#include "base/Setting.h"
#include "base/TextTable.h"
#include "toolkit/ImageView.h"
#include "toolkit/Label.h"
#include "toolkit/Layout.h"
#include "ui/Direction.h"
#include "ui/Fonts.h"
#include "ui/Images.h"
#include "ui/rows/HomePicture.h"

#include <QResizeEvent>

namespace korvana {

VendorView::VendorView(QWidget* parent)
    : QWidget(parent) {
    // Without auto-fill a plain child widget would not paint the palette's white background.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    const toolkit::TextAlignment align = leadingTextAlignment(this);
    bgImage = new toolkit::ImageView(this);
    bgImage->setContentMode(toolkit::ImageView::ContentMode::ScaleToFill);
    opacityImage = new toolkit::ImageView(this);
    opacityImage->setContentMode(toolkit::ImageView::ContentMode::ScaleToFill);
    opacityImage->setImage(Images::named(QStringLiteral("vendoropacity")));
    sellerImage = new toolkit::ImageView(this);
    sellerImage->setContentMode(toolkit::ImageView::ContentMode::ScaleAspectFill);
    sellerImage->setBackgroundColor(Qt::transparent);
    // Half of the 45 pixel side that layoutViews gives the avatar, so the corners meet in a
    // circle; change the two together.
    sellerImage->setCornerRadius(22.5);
    sellerImage->setClipsToBounds(true);
    auto label = [&](qreal size, int lines) {
        auto* l = new toolkit::Label(this);
        l->setTextColor(Qt::black);
        l->setFont(Fonts::bold(size));
        l->setNumberOfLines(lines);
        l->setTextAlignment(align);
        return l;
    };
    nameLabel = label(13, 1);
    phoneLabel = label(12, 1);
    addressLabel = label(12, 2);
}

void VendorView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutViews();
}

void VendorView::layoutViews() {
    const int w = width();
    const int h = height();
    const Qt::LayoutDirection dir = layoutDirection();
    // Takes x measured from the leading edge; the widget's width and layout direction let
    // Layout::directional turn it into real coordinates.
    auto place = [&](QWidget* v, int leading, int top, int width, int height) {
        v->setGeometry(toolkit::Layout::directional(QRect(leading, top, width, height), w, dir));
    };
    bgImage->setGeometry(rect());
    opacityImage->setGeometry(rect());
    place(sellerImage, 15, (h - 45) / 2, 45, 45);
    const int textLeading = 15 + 45 + 8;
    // The text starts at 68 and keeps 15 free at the far side, so a header 360 wide gives it 277.
    const int textWidth = std::max(0, w - textLeading - 15);
    const int line = 20;
    // The phone line is centred and the other two hang on it: at height 100 the name starts at 20,
    // the phone at 40 and the address at 60.
    place(phoneLabel, textLeading, (h - line) / 2, textWidth, line);
    place(nameLabel, textLeading, (h - line) / 2 - line, textWidth, line);
    // As tall as its text (up to its two lines), so it starts right under the phone.
    const int addressHeight = std::min(2 * line, addressLabel->heightForWidth(textWidth));
    place(addressLabel, textLeading, (h + line) / 2, textWidth, std::max(line, addressHeight));
}

// Without an item the header keeps whatever it showed before.
void VendorView::configure() {
    if (!item)
        return;
    HomePicture::show(bgImage, item->banner);
    HomePicture::show(sellerImage, item->gravatar);
    nameLabel->setText(localizedText(QStringLiteral("vendor")) + QStringLiteral(": ") +
                       item->storeName);
    addressLabel->setText(localizedText(QStringLiteral("address")) + QStringLiteral(": ") +
                          item->address.street1);
    phoneLabel->setText(localizedText(QStringLiteral("phone")) + QStringLiteral(": ") +
                        item->phone);
    layoutViews();
}

} // namespace korvana
