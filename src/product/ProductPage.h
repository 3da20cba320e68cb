#pragma once

#include "base/PriceText.h"
#include "records/product/ProductItem.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace korvana {

// What the product page shows and does for a product, decided without any toolkit: its ten
// sections with their rows and heights, the texts and prices of its rows, where the add button
// leads, which product a strip card opens and the offer's countdown.
class ProductPage {
public:
    enum Section {
        Pager = 0,
        Names = 1,
        CommentInfo = 2,
        Seller = 3,
        AddToCart = 4,
        Description = 5,
        Chart = 6,
        Rate = 7,
        Related = 8,
        MostSales = 9,
    };
    static constexpr int sectionCount = 10;

    // The height a text needs wrapped in a width (textHeight in the screens: bold 12, plus 5).
    using TextMeasure = std::function<qreal(const QString& text, qreal width)>;

    static int numberOfRows(const ProductItemData& item, int section);
    // W is the main window's width, not the table's. The excerpt is measured in the width its
    // label has, W - 70.
    static qreal rowHeight(const ProductItemData& item, int section, qreal W,
                           const TextMeasure& measure);
    static qreal headerHeight(const ProductItemData& item, int section);
    // The reuse identifier of the section's row; empty for a section number outside the ten.
    static QString cellIdentifier(int section);

    static bool hasMediaDescription(const ProductItemData& item);
    static bool hasVariationInStock(const ProductItemData& item);
    // The first text block of the introduction, else the "notext" text.
    static QString descriptionText(const ProductItemData& item);
    static bool hasChart(const ProductItemData& item);

    // Where the add button leads, the first match winning: a back-order product to the pre-order
    // form whatever its type; a simple one in stock to the cart; an external one to its address;
    // a variable one to the variation picker.
    enum class CartAction { Nothing, BackOrder, AddToCart, OpenLink, PickVariation };
    static CartAction cartAction(const ProductItemData& item);
    static bool isBackOrder(const ProductItemData& item);
    // An external product's address, only over http or https.
    static std::optional<QUrl> externalAddress(const ProductItemData& item);
    // The variations the picker offers: those in stock, in order.
    static QList<ProductItemDataVariation> inStockVariations(const ProductItemData& item);
    // The attribute table opens when any group has rows to show.
    static bool hasAttributeRows(const ProductItemData& item);

    // The product a strip card opens: a whole number of 0 or more, or a text of decimal digits
    // (an optional plus sign) that fits 64 bits.
    static std::optional<quint64> cardProductId(const LLSQuantum& id);
    // A strip card's record at a strip's tag (0 related, else most sold) and position.
    static const ProductItemDataRelated* card(const ProductItemData& item, int tag, int index);

    // Picture addresses of the product's records: percent-encoded like every other picture, and
    // only over http or https.
    static std::optional<QUrl> pictureURL(const QString& address);

    // The price row's texts. A simple product's price follows the price text of every product
    // card (a regular price that does not read shows the zero-price text, a sale strikes it).
    static PriceText simplePrice(const ProductItemData& item);
    // MIN-MAX of the variations' regular prices that read as integers; none when none does.
    static std::optional<PriceText> variablePrice(const QList<ProductItemDataVariation>& variations,
                                                  const QString& currency);

    // The names row's view count and the rating row's texts.
    static QString viewCountText(qint64 viewCount);
    static QString rateText(const QString& averageRating);
    static QString rateCountText(qint64 ratingCount);
    // The stars a rating text shows: a plain decimal number, else 0.
    static double starValue(const QString& averageRating);

    // The chart series drawn (the first of the answer) and its points: a text that is not a plain
    // number (spaces around it included) is drawn as 0.
    static QList<double> chartPoints(const QStringList& values);

    // The offer's end: `now` plus the years, months, days, hours, minutes and seconds, each added
    // with the calendar to the result of the one before; none when the amounts leave the range of
    // dates.
    static std::optional<QDateTime> offerEnd(const ProductItemDataDifferent& different,
                                             const QDateTime& now);
    // Sets the end once, at the price row's first showing; an end already set stays.
    static void fixOfferEnd(ProductItemData& item, const QDateTime& now);
};

} // namespace korvana
