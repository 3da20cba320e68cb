/*
 * Draws one ordered product with its picture at the right and the name, count and seller button in
 * a column to its left. The constructor builds and styles the views, setItem fills them and
 * measures the seller's name, and layoutViews places everything from the cell's size and that
 * measured width. Layout therefore runs both after a resize and after new content.
 */
#include "profile/ui/OrderHistoryTVProductCell.h"

#include "base/TextTable.h"
#include "toolkit/Button.h"
#include "toolkit/ImageView.h"
#include "toolkit/Label.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"
#include "ui/rows/HomePicture.h"

#include <QFontMetrics>

namespace korvana {

OrderHistoryTVProductCell::OrderHistoryTVProductCell(QWidget* parent)
    : toolkit::TableViewCell(QStringLiteral("OrderHistoryTVProductCell"), parent) {
    setBackgroundColor(Qt::white);
    QWidget* content = contentView();
    productImage = new toolkit::ImageView(content);
    productImage->setContentMode(toolkit::ImageView::ContentMode::ScaleAspectFit);
    faName = new toolkit::Label(content);
    faName->setFont(Fonts::bold(11));
    faName->setTextAlignment(toolkit::TextAlignment::Right);
    faName->setNumberOfLines(2);
    enName = new toolkit::Label(content);
    enName->setFont(Fonts::regular(13));
    enName->setTextColor(appGrayColor());
    enName->setTextAlignment(toolkit::TextAlignment::Right);
    countLabel = new toolkit::Label(content);
    countLabel->setFont(Fonts::bold(11));
    countLabel->setTextColor(appGrayColor());
    countLabel->setTextAlignment(toolkit::TextAlignment::Right);
    sellerButton = new toolkit::Button(content);
    sellerButton->setBackgroundColor(appGrayColor());
    sellerButton->setTitleColor(Qt::white);
    sellerButton->setFont(Fonts::regular(13));
    sellerButton->setCornerRadius(15);
    sellerButton->setClipsToBounds(true);
    separator = new QWidget(content);
    // A plain child widget paints its palette's window color only with this flag on; without it
    // the line would not show.
    separator->setAutoFillBackground(true);
    QPalette p = separator->palette();
    QColor line = appGrayColor();
    line.setAlphaF(0.5);
    p.setColor(QPalette::Window, line);
    separator->setPalette(p);
}

void OrderHistoryTVProductCell::setItem(const OrderHistoryItemLine& line) {
    m_item = line;
    HomePicture::show(productImage, line.image);
    faName->setText(line.title);
    const VendorItem* vendor = line.vendor ? line.vendor->vendorIfAny() : nullptr;
    // A line without a vendor hides the button, and the next line with one shows it again, which
    // matters because cells are reused.
    sellerButton->setVisible(vendor != nullptr);
    if (vendor) {
        // The button measures and elides its title at every paint: it gets the drawn part only.
        const QString storeName = toolkit::Label::layoutPrefix(vendor->storeName);
        sellerButton->setTitle(storeName);
        // The width is measured in the same font the button uses, plus 20 pixels so the text does
        // not touch the rounded ends.
        sellerWidth = QFontMetrics(Fonts::regular(13)).horizontalAdvance(storeName) + 20;
    }
    countLabel->setText(localizedText(QStringLiteral("count")) + QStringLiteral(": ") +
                        QString::number(line.quantity));
    // A new seller name changes sellerWidth without any resize event, so the button has to be
    // placed again here.
    layoutViews();
}

// Only the picture is reset; setItem overwrites the texts and the button's visibility anyway.
void OrderHistoryTVProductCell::prepareForReuse() {
    HomePicture::reset(productImage);
}

void OrderHistoryTVProductCell::resizeEvent(QResizeEvent* event) {
    toolkit::TableViewCell::resizeEvent(event);
    layoutViews();
}

// Left and right are the screen's own sides here, in both layout directions.
void OrderHistoryTVProductCell::layoutViews() {
    const int w = width();
    const int h = height();
    // The picture is a square with 15 pixels above and below. In a cell 360 wide and 140 high its
    // side is 110 and it starts at x 235; the text column then runs from 8 to 227.
    const int side = std::max(0, h - 30);
    productImage->setGeometry(w - 15 - side, 15, side, side);
    const int textRight = w - 15 - side - 8;
    const int textWidth = std::max(0, textRight - 8);
    faName->setGeometry(8, 15, textWidth, 40);
    enName->setGeometry(8, 59, textWidth, 10);
    countLabel->setGeometry(8, 74, textWidth, 20);
    // A long name is cut to the column's width, and the button grows leftward from the column's
    // right edge.
    const int seller = std::min(sellerWidth, textWidth);
    sellerButton->setGeometry(textRight - seller, 99, seller, 30);
    separator->setGeometry(0, h - 1, w, 1);
}

} // namespace korvana
