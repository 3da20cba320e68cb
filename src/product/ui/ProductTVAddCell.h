#pragma once

#include "platform/Clock.h"
#include "records/product/ProductItem.h"
#include "toolkit/TableViewCell.h"

#include <optional>

namespace korvana {

class InsetLabel;
class PriceLabel;

namespace toolkit {
class Button;
}

// The price row: the price text, the add button whose colour and title say whether the product
// can be bought, and a special offer's countdown. The page decides which price operation to call.
class ProductTVAddCell : public toolkit::TableViewCell {
    Q_OBJECT
public:
    explicit ProductTVAddCell(QWidget* parent = nullptr);

    QWidget* bgView = nullptr;
    toolkit::Button* addButton = nullptr;
    PriceLabel* priceLabel = nullptr;
    InsetLabel* timerLabel = nullptr;
    // The offer with its end already set by the page; none without an offer.
    std::optional<ProductItemDataDifferent> different;
    // The one-second countdown; it stops at zero and dies with the row.
    platform::Timer timer;

    // The button's state: green "addtocart" in stock, red "notfound" otherwise.
    void setButtonState(bool inStock);
    // A green button with the text of `key` ("backorder", "openlink").
    void setButtonTitle(const QString& key);
    void setSimplePrice(const ProductItemData& item);
    void setVariablePrice(const QList<ProductItemDataVariation>& variations,
                          const QString& currency, bool inStock);
    // Hides the countdown without an offer; otherwise shows it now and every second until no
    // time remains.
    void startCountdown();
    void updateCountdown();

    // A reused row starts from the made state: red "addtocart", no price, no countdown.
    void prepareForReuse() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutViews();
};

} // namespace korvana
