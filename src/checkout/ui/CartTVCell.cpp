/*
 * Shows one cart line and offers the controls for changing its quantity, without acting on them
 * itself. The constructor makes the widgets once and registers a layout callback; `setItem` then
 * fills them for whichever line the cell currently serves. What a tap or an edit does is decided
 * by handlers attached from outside, which recognise the line by the tag `setItem` hands on to the
 * controls.
 */
#include "checkout/ui/CartTVCell.h"

#include "base/Setting.h"
#include "toolkit/Button.h"
#include "toolkit/ImageView.h"
#include "toolkit/Label.h"
#include "toolkit/Layout.h"
#include "toolkit/TextField.h"
#include "toolkit/View.h"
#include "ui/Colors.h"
#include "ui/Direction.h"
#include "ui/Fonts.h"
#include "ui/Images.h"
#include "ui/rows/HomePicture.h"

namespace korvana {

namespace {

// Plus and minus share this look. The corner radius of 15 is half the 30-point side given to the
// buttons in the layout, which makes them round; changing one size means changing the other.
toolkit::Button* quantityButton(const QString& image, QWidget* parent) {
    auto* b = new toolkit::Button(parent);
    b->setBackgroundColor(appBackgroundColor());
    b->setFont(Fonts::bold(16));
    b->setCornerRadius(15);
    b->setClipsToBounds(true);
    b->setTintColor(appGrayColor());
    b->setImage(Images::named(image), toolkit::Button::State::Normal, true);
    b->setContentEdgeInsets(QMargins(8, 8, 8, 8));
    return b;
}

} // namespace

CartTVCell::CartTVCell(QWidget* parent)
    : toolkit::TableViewCell(QStringLiteral("CartTVCell"), parent) {
    QWidget* content = contentView();
    const toolkit::TextAlignment side = leadingTextAlignment(this);

    productImage = new toolkit::ImageView(content);
    productImage->setClipsToBounds(true);
    productImage->setContentMode(toolkit::ImageView::ContentMode::ScaleAspectFit);

    faName = new toolkit::Label(content);
    faName->setTextColor(Qt::black);
    faName->setFont(Fonts::bold(11));
    faName->setNumberOfLines(2);
    faName->setTextAlignment(side);

    enName = new toolkit::Label(content);
    enName->setTextColor(systemGrayColor());
    enName->setFont(Fonts::regular(12));
    enName->setTextAlignment(side);

    // The line is a plain widget painted through its palette, which needs the background fill
    // switched on; without it the colour set below would not be drawn by the widget.
    separator = new QWidget(content);
    separator->setAutoFillBackground(true);
    QPalette p = separator->palette();
    QColor line = appGrayColor();
    line.setAlphaF(0.3f);
    p.setColor(QPalette::Window, line);
    separator->setPalette(p);

    plusButton = quantityButton(QStringLiteral("plus"), content);
    minusButton = quantityButton(QStringLiteral("minus"), content);

    countTextField = new toolkit::TextField(content);
    countTextField->setBackgroundColor(appBackgroundColor());
    countTextField->setTextAlignment(toolkit::TextAlignment::Center);
    countTextField->setKeyboardType(toolkit::TextField::KeyboardType::AsciiCapableNumberPad);
    countTextField->setFont(Fonts::regular(13));
    countTextField->setTextColor(appGrayColor());
    countTextField->setTintColor(appGrayColor());
    toolkit::Layout::setRoundedClip(countTextField, 15);
    countTextField->setPlaceholder(QStringLiteral("1"));

    setupViews();
}

void CartTVCell::setupViews() {
    setSelectionStyle(SelectionStyle::None);
    QWidget* content = contentView();
    // Positions are worked out as if the leading edge were on the left, and `directional` adapts
    // them to the content's layout direction. For a row 130 high the picture is 100 square, the
    // names start at 123 and the controls sit at 92. Plus covers 123 to 153, the count 158 to 228
    // and minus 233 to 263, leaving 5 points between them.
    toolkit::Layout::onLayout(content, [this, content] {
        const int w = content->width();
        const int h = content->height();
        const int side = std::max(0, h - 30);
        productImage->setGeometry(toolkit::Layout::directional(content, QRect(15, 15, side, side)));
        const int nameLeading = 15 + side + 8;
        const int nameWidth = std::max(0, w - 8 - nameLeading);
        faName->setGeometry(
            toolkit::Layout::directional(content, QRect(nameLeading, 15, nameWidth, 40)));
        enName->setGeometry(
            toolkit::Layout::directional(content, QRect(nameLeading, 59, nameWidth, 20)));
        const int buttonTop = h - 8 - 30;
        plusButton->setGeometry(
            toolkit::Layout::directional(content, QRect(nameLeading, buttonTop, 30, 30)));
        countTextField->setGeometry(
            toolkit::Layout::directional(content, QRect(nameLeading + 35, buttonTop, 70, 30)));
        minusButton->setGeometry(
            toolkit::Layout::directional(content, QRect(nameLeading + 110, buttonTop, 30, 30)));
        separator->setGeometry(0, h - 1, w, 1);
    });
}

// Call this after the cell's own tag is set: the tag is read here and copied to the three
// controls. In the other order they would keep the section of the line the cell showed before, and
// a tap would change the wrong quantity.
void CartTVCell::setItem(const CartItemDataItem& line) {
    m_item = line;
    const int section = toolkit::tag(this);
    toolkit::setTag(countTextField, section);
    toolkit::setTag(plusButton, section);
    toolkit::setTag(minusButton, section);
    HomePicture::show(productImage, line.thumbnail);
    faName->setText(line.name);
    enName->setText(line.en_name);
    countTextField->setText(QString::number(line.quantity));
}

// Resets only the picture. The texts and tags need no clearing, because the next `setItem`
// overwrites them all.
void CartTVCell::prepareForReuse() {
    HomePicture::reset(productImage);
}

} // namespace korvana
