/*
 * Lays out a band with the view count, the heart and the share button, and the two product names
 * below it. The constructor makes the fixed parts; configure() then fills in the texts and the
 * heart and runs the layout itself, because the count label is sized by its text. Positions are
 * given from the leading side and mirrored through Layout::directional(). showHeart() needs
 * nothing but a button, so the heart can be changed without configuring the row again.
 */
#include "product/ui/ProductTVNameCell.h"

#include "base/Setting.h"
#include "product/ProductPage.h"
#include "product/ui/ProductIcons.h"
#include "toolkit/Button.h"
#include "toolkit/ImageView.h"
#include "toolkit/Label.h"
#include "toolkit/Layout.h"
#include "ui/Colors.h"
#include "ui/Direction.h"
#include "ui/Fonts.h"
#include "ui/InsetLabel.h"

namespace korvana {

namespace {

QWidget* separator(QWidget* parent) {
    auto* v = new QWidget(parent);
    // Needed for the palette colour to be painted, as a plain child widget has no background of
    // its own.
    v->setAutoFillBackground(true);
    QPalette p = v->palette();
    p.setColor(QPalette::Window, appGrayColor());
    v->setPalette(p);
    return v;
}

toolkit::Button* iconButton(QWidget* parent) {
    auto* b = new toolkit::Button(parent);
    // The icons are black; the tint supplies the visible colour, and showHeart() later replaces it
    // on the wishlist button.
    b->setTintColor(appGrayColor());
    b->setContentEdgeInsets(QMargins(2, 2, 2, 2));
    return b;
}

} // namespace

ProductTVNameCell::ProductTVNameCell(QWidget* parent)
    : toolkit::TableViewCell(QStringLiteral("ProductTVNameCell"), parent) {
    setSelectionStyle(SelectionStyle::None);
    QWidget* content = contentView();
    topSeparator = separator(content);
    shareButton = iconButton(content);
    shareButton->setImage(ProductIcons::named(QStringLiteral("share")),
                          toolkit::Button::State::Normal, true);
    shareButton->setAccessibleName(QStringLiteral("share"));
    // No picture is set here: the heart first appears when configure() calls showHeart().
    favButton = iconButton(content);
    favButton->setAccessibleName(QStringLiteral("wishlist"));
    viewCountBg = new QWidget(content);
    viewImage = new toolkit::ImageView(viewCountBg);
    viewImage->setContentMode(toolkit::ImageView::ContentMode::ScaleAspectFit);
    viewImage->setClipsToBounds(true);
    // This goes to an image view, not to a tinted button, so the gray is put into the pixmap
    // itself.
    viewImage->setImage(
        toolkit::Layout::tinted(ProductIcons::named(QStringLiteral("view")), systemGrayColor()));
    countLabel = new InsetLabel(viewCountBg);
    countLabel->setTopInset(2);
    countLabel->setLeftInset(3);
    countLabel->setBottomInset(2);
    countLabel->setRightInset(3);
    countLabel->setFont(Fonts::bold(12));
    QPalette cp = countLabel->palette();
    cp.setColor(QPalette::WindowText, systemGrayColor());
    countLabel->setPalette(cp);
    bottomSeparator = separator(content);

    const auto alignment = leadingTextAlignment(this);
    enNameLabel = new toolkit::Label(content);
    enNameLabel->setTextColor(systemGrayColor());
    faNameLabel = new toolkit::Label(content);
    faNameLabel->setTextColor(Qt::black);
    for (toolkit::Label* label : {enNameLabel, faNameLabel}) {
        label->setFont(Fonts::bold(13));
        label->setNumberOfLines(2);
        label->setTextAlignment(alignment);
    }
}

void ProductTVNameCell::configure(const QString& enName, const QString& name, qint64 viewCount,
                                  bool inWishlist) {
    enNameLabel->setText(enName);
    faNameLabel->setText(name);
    countLabel->setText(ProductPage::viewCountText(viewCount));
    showHeart(favButton, inWishlist);
    // A new count can have another width without the row being resized, so the layout is run by
    // hand. The null event tells resizeEvent() that there is no real event to pass on.
    resizeEvent(nullptr);
}

void ProductTVNameCell::showHeart(toolkit::Button* button, bool inWishlist) {
    // Colour and shape change together; setting just one would leave a red outline or a gray
    // filled heart.
    button->setTintColor(inWishlist ? appRedColor() : appGrayColor());
    button->setImage(ProductIcons::named(inWishlist ? QStringLiteral("heart_fill")
                                                    : QStringLiteral("heart_empty")),
                     toolkit::Button::State::Normal, true);
}

void ProductTVNameCell::resizeEvent(QResizeEvent* event) {
    // configure() calls with null, and the base class is given real events only.
    if (event)
        toolkit::TableViewCell::resizeEvent(event);
    QWidget* content = contentView();
    const int w = content->width();
    // Despite its name this is 30 percent of the width; the count area gets the remaining 40. At
    // 360 that is 108 for share from x = 252, 108 for the heart from 144, and 144 for the count
    // from 0.
    const int third = int(w * 0.3);
    auto place = [content](QWidget* v, const QRect& fromLeading) {
        v->setGeometry(toolkit::Layout::directional(content, fromLeading));
    };
    topSeparator->setGeometry(0, 0, w, 0);
    place(shareButton, QRect(w - third, 5, third, 40));
    place(favButton, QRect(w - 2 * third, 5, third, 40));
    place(viewCountBg, QRect(0, 5, std::max(0, w - 2 * third), 40));
    // The count sits 12.5 towards the leading side of the middle, the eye right after it.
    const QSize count = countLabel->intrinsicContentSize();
    const int bgWidth = viewCountBg->width();
    // Half of the eye's width of 25 is taken off, so count and eye are centred as a pair. In an
    // area of 144 the centre is int(72 - 12.5) = 59; a count 30 wide then covers 44 to 74 and the
    // eye 74 to 99.
    const int countCentre = int(bgWidth / 2.0 - 12.5);
    const QRect countRect(countCentre - count.width() / 2, (40 - count.height()) / 2, count.width(),
                          count.height());
    countLabel->setGeometry(toolkit::Layout::directional(viewCountBg, countRect));
    // QRect::right() is x + width - 1, hence the added 1 to start just past the count.
    viewImage->setGeometry(
        toolkit::Layout::directional(viewCountBg, QRect(countRect.right() + 1, 7, 25, 25)));
    // The names have fixed places, 50 to 95 and 100 to 145, so the row must be at least 145 high
    // to show both in full.
    place(faNameLabel, QRect(15, 50, std::max(0, w - 30), 45));
    place(enNameLabel, QRect(15, 100, std::max(0, w - 30), 45));
    bottomSeparator->setGeometry(0, content->height(), w, 0);
}

} // namespace korvana
