/*
 * Draws a product's rating as a centred white box with a star row, the rating text beside it and
 * the count below. configure turns the raw rating and count into texts and a star value through
 * ProductPage, then runs the layout itself. The layout reads the labels' fitted sizes, so it has
 * to follow any change of text as well as any change of size.
 */
#include "product/ui/ProductTVRateCell.h"

#include "product/ProductPage.h"
#include "product/ui/ProductIcons.h"
#include "toolkit/Label.h"
#include "toolkit/Layout.h"
#include "toolkit/StarRatingView.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"

namespace korvana {

ProductTVRateCell::ProductTVRateCell(QWidget* parent)
    : toolkit::TableViewCell(QStringLiteral("ProductTVRateCell"), parent) {
    setBackgroundColor(Qt::transparent);
    setSelectionStyle(SelectionStyle::None);
    bgView = new QWidget(contentView());
    bgView->setAutoFillBackground(true);
    QPalette p = bgView->palette();
    p.setColor(QPalette::Window, Qt::white);
    bgView->setPalette(p);
    rateView = new toolkit::StarRatingView(bgView);
    // The stars only display a rating, so clicks pass through them.
    rateView->setAttribute(Qt::WA_TransparentForMouseEvents);
    rateView->setStarCount(5);
    rateView->setStarSize(22);
    rateView->setStarMargin(1);
    rateView->setFilledColor(systemRedColor());
    rateView->setEmptyColor(systemGrayColor());
    rateLabel = new toolkit::Label(bgView);
    rateLabel->setTextColor(Qt::black);
    rateLabel->setFont(Fonts::bold(12));
    countLabel = new toolkit::Label(bgView);
    countLabel->setTextColor(systemGrayColor());
    countLabel->setFont(Fonts::regular(12));
    // The rating text starts right after the stars; the count is centred under them.
    rateLabel->setTextAlignment(toolkit::TextAlignment::Left);
    countLabel->setTextAlignment(toolkit::TextAlignment::Center);
}

void ProductTVRateCell::configure(const QString& averageRating, qint64 ratingCount) {
    rateLabel->setText(ProductPage::rateText(averageRating));
    countLabel->setText(ProductPage::rateCountText(ratingCount));
    rateView->setRating(ProductPage::starValue(averageRating));
    // New text can need a new height while the cell keeps its size, and then no resize event would
    // come. The null event marks this call as layout only.
    resizeEvent(nullptr);
}

void ProductTVRateCell::resizeEvent(QResizeEvent* event) {
    // Only a real event goes on to the base class; configure passes null.
    if (event)
        toolkit::TableViewCell::resizeEvent(event);
    QWidget* content = contentView();
    const int w = std::max(0, content->width() - 30);
    const int h = content->height();
    bgView->setGeometry(toolkit::Layout::directional(content, QRect(15, 0, w, h)));
    productBoxShadow(bgView, QSizeF(w, h));
    // Absolute sides: the stars a little left of the middle, their text right of them.
    const int starsLeft = w / 2 - 30 - 113 / 2;
    // With a content width of 375, w is 345 and starsLeft is 172 - 30 - 56 = 86, so the stars
    // cover 86 to 199.
    rateView->setGeometry(starsLeft, 10, 113, 22);
    const QSize rate = rateLabel->sizeThatFits();
    // The text takes what is left up to the box's right edge: at w = 345 it starts at 204 and is
    // 141 wide. In a very narrow box the difference turns negative and is held at 0.
    rateLabel->setGeometry(starsLeft + 113 + 5, 10, std::max(0, w - starsLeft - 118),
                           std::max(22, rate.height()));
    const QSize count = countLabel->sizeThatFits();
    countLabel->setGeometry(0, 42, w, count.height());
}

} // namespace korvana
