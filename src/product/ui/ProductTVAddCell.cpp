/*
 * Builds the price row, fills it and runs the countdown of an offer. The constructor makes the
 * widgets once and ends in prepareForReuse(), so new and recycled rows start alike. The price
 * methods set the button and the text and then lay out again, because the price label is as wide
 * as its text. The countdown rests on `different` and `timer`: the page sets `different` first,
 * startCountdown() shows the label, and the timer calls updateCountdown() until the time is up or
 * the offer is gone.
 */
#include "product/ui/ProductTVAddCell.h"

#include "base/Countdown.h"
#include "base/TextTable.h"
#include "product/ProductPage.h"
#include "product/ui/ProductIcons.h"
#include "toolkit/Button.h"
#include "toolkit/Layout.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"
#include "ui/InsetLabel.h"
#include "ui/PriceLabel.h"

namespace korvana {

ProductTVAddCell::ProductTVAddCell(QWidget* parent)
    : toolkit::TableViewCell(QStringLiteral("ProductTVAddCell"), parent) {
    setBackgroundColor(Qt::transparent);
    setSelectionStyle(SelectionStyle::None);
    bgView = new QWidget(contentView());
    // A plain child widget paints no background by itself; with this set, it fills itself with the
    // palette's Window colour.
    bgView->setAutoFillBackground(true);
    QPalette p = bgView->palette();
    p.setColor(QPalette::Window, Qt::white);
    bgView->setPalette(p);

    addButton = new toolkit::Button(bgView);
    addButton->setTitleColor(Qt::white);
    addButton->setFont(Fonts::regular(15));
    addButton->setCornerRadius(3);
    addButton->setClipsToBounds(true);
    priceLabel = new PriceLabel(bgView);
    timerLabel = new InsetLabel(bgView);
    timerLabel->setLeftInset(5);
    timerLabel->setRightInset(5);
    timerLabel->setFont(Fonts::bold(12));
    timerLabel->setAlignment(Qt::AlignCenter);
    timerLabel->setAutoFillBackground(true);
    QPalette tp = timerLabel->palette();
    tp.setColor(QPalette::Window, Qt::white);
    tp.setColor(QPalette::WindowText, appGrayColor());
    timerLabel->setPalette(tp);
    // Virtual calls in a constructor do not reach a subclass; the qualified name makes that plain.
    ProductTVAddCell::prepareForReuse();
}

void ProductTVAddCell::prepareForReuse() {
    // Without these two steps the previous product's countdown would run on in a row that now
    // shows another.
    timer.stop();
    different.reset();
    addButton->setBackgroundColor(appRedColor());
    addButton->setTitle(localizedText(QStringLiteral("addtocart")));
    priceLabel->clear();
    timerLabel->hide();
}

void ProductTVAddCell::setButtonState(bool inStock) {
    addButton->setBackgroundColor(inStock ? appGreenColor() : appRedColor());
    addButton->setTitle(
        localizedText(inStock ? QStringLiteral("addtocart") : QStringLiteral("notfound")));
}

void ProductTVAddCell::setButtonTitle(const QString& key) {
    // No new layout is needed after a title change: the button's width comes from the box, not
    // from its text.
    addButton->setBackgroundColor(appGreenColor());
    addButton->setTitle(localizedText(key));
}

void ProductTVAddCell::setSimplePrice(const ProductItemData& item) {
    setButtonState(item.inStock);
    priceLabel->setPrice(ProductPage::simplePrice(item));
    layoutViews();
}

void ProductTVAddCell::setVariablePrice(const QList<ProductItemDataVariation>& variations,
                                        const QString& currency, bool inStock) {
    setButtonState(inStock);
    // When there is no price to show, the label keeps what it had, which is nothing right after
    // prepareForReuse().
    if (const auto price = ProductPage::variablePrice(variations, currency))
        priceLabel->setPrice(*price);
    layoutViews();
}

void ProductTVAddCell::startCountdown() {
    timer.stop();
    if (!different) {
        timerLabel->hide();
        return;
    }
    timerLabel->show();
    updateCountdown();
    // The offer may be over already. The call above has then written the final text, and no timer
    // is started.
    if (!timer.isActive() &&
        !Countdown::until(platform::Clock::shared().now(), different->targetDate).finished())
        timer = platform::Clock::shared().every(1000, this, [this] { updateCountdown(); });
}

void ProductTVAddCell::updateCountdown() {
    if (!different) {
        timer.stop();
        return;
    }
    // The remainder is worked out from the clock on each tick, not counted down, so a late tick
    // causes no drift.
    const auto left = Countdown::until(platform::Clock::shared().now(), different->targetDate);
    timerLabel->setText(left.text());
    // Two digits for hours of whole days too: the label grows to fit rather than clip.
    layoutViews();
    // The text is set before this test, so the finished reading stays on show after the timer
    // stops.
    if (left.finished())
        timer.stop();
}

void ProductTVAddCell::resizeEvent(QResizeEvent* event) {
    toolkit::TableViewCell::resizeEvent(event);
    layoutViews();
}

// Places everything from the content view's size. With a content view of 360 by 120 the box is 330
// wide, and the button is int(330 * 0.8) = 264 wide at x = 33, y = 70. The button is centred, so
// it needs no mirroring.
void ProductTVAddCell::layoutViews() {
    QWidget* content = contentView();
    const int w = std::max(0, content->width() - 30);
    const int h = content->height();
    bgView->setGeometry(toolkit::Layout::directional(content, QRect(15, 0, w, h)));
    productBoxShadow(bgView, QSizeF(w, h));
    const int buttonWidth = int(w * 0.8);
    addButton->setGeometry((w - buttonWidth) / 2, h - 15 - 35, buttonWidth, 35);
    // The price takes its natural width, up to the box less 8 on either side. In a 330-wide box a
    // 100-wide price starts at 330 - 8 - 100 = 222.
    const int priceWidth = std::min(priceLabel->sizeHint().width(), std::max(0, w - 16));
    priceLabel->setGeometry(
        toolkit::Layout::directional(bgView, QRect(w - 8 - priceWidth, 20, priceWidth, 25)));
    const int timerWidth = std::max(80, timerLabel->intrinsicContentSize().width());
    timerLabel->setGeometry(toolkit::Layout::directional(bgView, QRect(15, 15, timerWidth, 30)));
    productBoxShadow(timerLabel, QSizeF(timerWidth, 30));
}

} // namespace korvana
