#include "ui/rows/HomeFeatureCVCell.h"

#include "base/Countdown.h"
#include "base/Setting.h"
#include "toolkit/ImageView.h"
#include "toolkit/Label.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"
#include "ui/PriceLabel.h"
#include "ui/rows/HomePicture.h"
#include "ui/rows/HomeStripCell.h"

#include <QFontMetricsF>

#include <algorithm>

namespace korvana {

namespace {

// A run cut to the width of its label, ending in an ellipsis: a long sale price would otherwise
// run into the struck price beside it, or lose its end without a sign.
std::optional<PriceText::Run> fitted(const std::optional<PriceText::Run>& run,
                                     const PriceLabel* label) {
    if (!run)
        return run;
    QFont font = label->font();
    font.setBold(run->bold);
    PriceText::Run out = *run;
    out.text =
        QFontMetricsF(font).elidedText(toolkit::Label::layoutPrefix(run->text), Qt::ElideRight,
                                       std::max(0, label->contentsRect().width()));
    return out;
}

toolkit::Label* timeLabel(QWidget* parent, const QString& text, bool digits) {
    auto* label = new toolkit::Label(text, parent);
    label->setTextAlignment(toolkit::TextAlignment::Center);
    label->setFont(Fonts::regular(14));
    if (digits)
        label->setBackgroundColor(Qt::white);
    return label;
}

} // namespace

HomeFeatureCVCell::HomeFeatureCVCell(QWidget* parent)
    : toolkit::CollectionViewCell(QString(), parent) {
    setBackgroundColor(Qt::white);
    QWidget* content = contentView();

    imageView = new toolkit::ImageView(content);
    imageView->setContentMode(toolkit::ImageView::ContentMode::ScaleAspectFit);

    nameLabel = new toolkit::Label(content);
    nameLabel->setTextAlignment(toolkit::TextAlignment::Center);
    nameLabel->setNumberOfLines(2);
    nameLabel->setFont(Fonts::bold(13));
    nameLabel->setTextColor(Qt::black);

    lineView = new QWidget(content);
    lineView->setAutoFillBackground(true);
    QPalette linePalette = lineView->palette();
    linePalette.setColor(QPalette::Window, Qt::black);
    lineView->setPalette(linePalette);

    oldPrice = new PriceLabel(content);
    oldPrice->setAlignment(PriceLabel::qtAlignment(PriceText::Alignment::Left));
    newPrice = new PriceLabel(content);
    newPrice->setAlignment(PriceLabel::qtAlignment(PriceText::Alignment::Right));

    hourLabel = timeLabel(content, QStringLiteral("00"), true);
    firstColon = timeLabel(content, QStringLiteral(":"), false);
    minuteLabel = timeLabel(content, QStringLiteral("00"), true);
    secondColon = timeLabel(content, QStringLiteral(":"), false);
    secondLabel = timeLabel(content, QStringLiteral("00"), true);
}

void HomeFeatureCVCell::setItem(const IndexItemFeatured& offer) {
    item = offer;
    HomePicture::show(imageView, offer.thumbnail);
    nameLabel->setText(offer.title);

    m_price = Setting::shared().attributedPrice(offer.regularPrice, offer.salePrice, std::nullopt,
                                                offer.inStock, PriceText::Alignment::Center, 1);
    layoutViews();

    updateCountdown();
    timer.stop();
    // Through the shared clock, so it ticks while the lists scroll and stops with the card.
    timer = platform::Clock::shared().every(1000, this, [this] { timerAction(); });
}

void HomeFeatureCVCell::timerAction() {
    updateCountdown();
}

void HomeFeatureCVCell::updateCountdown() {
    const auto left = Countdown::until(platform::Clock::shared().now(),
                                       item ? item->different.targetDate : std::nullopt);
    showTime(left.hours, left.minutes, left.seconds);
}

void HomeFeatureCVCell::showTime(qint64 hours, qint64 minutes, qint64 seconds) {
    const QString h = Countdown::twoDigits(hours);
    const bool widthChanged = h.size() != hourLabel->text().size();
    hourLabel->setText(h);
    minuteLabel->setText(Countdown::twoDigits(minutes));
    secondLabel->setText(Countdown::twoDigits(seconds));
    if (widthChanged)
        layoutCountdown();
    if (hours == 0 && minutes == 0 && seconds == 0)
        timer.stop();
}

void HomeFeatureCVCell::prepareForReuse() {
    HomePicture::reset(imageView);
}

void HomeFeatureCVCell::resizeEvent(QResizeEvent* event) {
    toolkit::CollectionViewCell::resizeEvent(event);
    layoutViews();
    HomeStripCell::dropCardShadow(this, QSizeF(size()));
}

void HomeFeatureCVCell::layoutViews() {
    const int w = width();
    imageView->setGeometry(10, 8, std::max(0, w - 20), 150);
    nameLabel->setGeometry(8, 158, std::max(0, w - 16), 45);
    // A half-point line: one device pixel at most, never nothing.
    lineView->setGeometry(5, 203, std::max(0, w - 10), 1);
    // Without a sale the one price keeps the whole line rather than the narrow column of a
    // struck price: a long price with its currency label would be cut off there, and a price
    // cut off is a wrong price.
    const bool sale = m_price.second.has_value();
    const int oldWidth = sale ? int(w * 0.4) : std::max(0, w - 16);
    oldPrice->setGeometry(8, 204, oldWidth, 25);
    newPrice->setGeometry(8 + oldWidth, 204, std::max(0, w - 8 - (8 + oldWidth)), 25);
    showPrices();
    layoutCountdown();
}

void HomeFeatureCVCell::showPrices() {
    // The price text brings its own alignment, centred for the home cards: each price sits in
    // the middle of its own part of the line.
    oldPrice->setRun(fitted(m_price.first, oldPrice), m_price.alignment);
    newPrice->setRun(fitted(m_price.second, newPrice), m_price.alignment);
}

void HomeFeatureCVCell::layoutCountdown() {
    // Hours, minutes, seconds from left to right in either direction, the minutes centred.
    const int top = 229;
    const int minuteX = (width() - 20) / 2;
    minuteLabel->setGeometry(minuteX, top, 20, 30);
    firstColon->setGeometry(minuteX - 5, top, 5, 30);
    // More than 99 hours need a third digit: the hour label grows to the left.
    const int hourWidth = std::max(20, hourLabel->sizeThatFits().width() + 2);
    hourLabel->setGeometry(minuteX - 5 - hourWidth, top, hourWidth, 30);
    secondColon->setGeometry(minuteX + 20, top, 5, 30);
    secondLabel->setGeometry(minuteX + 25, top, 20, 30);
}

} // namespace korvana
