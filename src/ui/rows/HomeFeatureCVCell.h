#pragma once

#include "base/PriceText.h"
#include "platform/Clock.h"
#include "records/home/IndexItem.h"
#include "toolkit/CollectionViewCell.h"

#include <optional>

namespace korvana {

class PriceLabel;

namespace toolkit {
class ImageView;
class Label;
} // namespace toolkit

// A timed-offer card: picture, name, old and new price, and a countdown of hours, minutes and
// seconds to the offer's end that ticks once a second. The hours count whole days in, so an offer
// two days and five hours away reads 53; the countdown stops when no time remains.
class HomeFeatureCVCell : public toolkit::CollectionViewCell {
    Q_OBJECT
public:
    explicit HomeFeatureCVCell(QWidget* parent = nullptr);

    std::optional<IndexItemFeatured> item;
    // The running one-second countdown; inactive when stopped. It ends with the card.
    platform::Timer timer;
    toolkit::ImageView* imageView = nullptr;
    toolkit::Label* nameLabel = nullptr;
    QWidget* lineView = nullptr;
    PriceLabel* oldPrice = nullptr;
    PriceLabel* newPrice = nullptr;
    toolkit::Label* hourLabel = nullptr;
    toolkit::Label* firstColon = nullptr;
    toolkit::Label* minuteLabel = nullptr;
    toolkit::Label* secondColon = nullptr;
    toolkit::Label* secondLabel = nullptr;

    // Shows the offer and starts its countdown afresh (a card never runs two).
    void setItem(const IndexItemFeatured& offer);
    void timerAction();
    void updateCountdown();
    void showTime(qint64 hours, qint64 minutes, qint64 seconds);

    // The picture goes back to the placeholder; the labels and the countdown stay until the
    // next offer is set.
    void prepareForReuse() override;
    // Places the views in the card's present bounds.
    void layoutViews();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutCountdown();
    void showPrices();

    // The card's price as computed; the labels show it cut to their widths.
    PriceText m_price;
};

} // namespace korvana
