/*
 * Works out from a product record what each section of the page shows and what its button does.
 * The functions keep no state, and only fixOfferEnd() changes the record it is given. The section
 * functions switch on the same Section numbers and answer zero or an empty text for an unknown
 * one. Addresses pass through isWebScheme() before they are handed out, and amounts or texts that
 * cannot be read end as an absent value or 0 instead of an error.
 */
#include "product/ProductPage.h"

#include "base/Countdown.h"
#include "base/LinkTarget.h"
#include "base/MoneyText.h"
#include "base/Setting.h"
#include "base/TextTable.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace korvana {

namespace {

// A relative address has no scheme and is refused, as is one without a host.
bool isWebScheme(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == u"http" || scheme == u"https");
}

// secs seconds added to t, none when the date leaves the range.
std::optional<QDateTime> plusSeconds(const QDateTime& t, qint64 amount, qint64 unit) {
    qint64 secs = 0;
    if (qMulOverflow(amount, unit, &secs))
        return std::nullopt;
    // QDateTime keeps milliseconds in 64 bits; far more than any date it can show.
    constexpr qint64 limit = std::numeric_limits<qint64>::max() / 1000 / 2;
    // Amounts may be negative, so both ends are checked. Using half of the range leaves room for
    // the offset that t already has.
    if (secs > limit || secs < -limit)
        return std::nullopt;
    const QDateTime out = t.addSecs(secs);
    return out.isValid() ? std::optional<QDateTime>(out) : std::nullopt;
}

// QDateTime takes years and months as int; without this check 4294967297 would be cut down to 1.
bool fitsInt(qint64 v) {
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

} // namespace

int ProductPage::numberOfRows(const ProductItemData& item, int section) {
    switch (section) {
    case Pager:
    case Names:
    case CommentInfo:
    case Description:
    case Rate:
        return 1;
    case Seller:
        return item.vendor ? 1 : 0;
    case AddToCart:
        // Every other type gets the row, including those for which cartAction() answers Nothing.
        return item.type != u"simple_catalogue" ? 1 : 0;
    case Chart:
        return hasChart(item) ? 1 : 0;
    case Related:
        return item.related.isEmpty() ? 0 : 1;
    case MostSales:
        return item.mostSales.isEmpty() ? 0 : 1;
    default:
        return 0;
    }
}

// The height does not depend on whether the section has a row: Seller gives 90 even without a
// vendor, so numberOfRows() must be asked as well. The pager is as high as W. For a W of 390 the
// description is measured at 320, and a text 85 high gives a row of 151; without a measure
// function only the fixed 66 remains.
qreal ProductPage::rowHeight(const ProductItemData& item, int section, qreal W,
                             const TextMeasure& measure) {
    switch (section) {
    case Pager:
        return W;
    case Names:
        return item.enName.isEmpty() ? 105 : 150;
    case CommentInfo:
        return 40;
    case Seller:
        return 90;
    case AddToCart:
        return 110;
    case Description:
        // Measured in the label's own width (the box's W - 30 less 20 on each side), so the
        // whole excerpt fits above the read-more line.
        return (measure ? measure(descriptionText(item), W - 70) : 0) + 66;
    case Chart:
        return 200;
    case Rate:
        return 70;
    case Related:
    case MostSales:
        return 295;
    default:
        return 0;
    }
}

qreal ProductPage::headerHeight(const ProductItemData& item, int section) {
    switch (section) {
    case Pager:
        return 0;
    case Names:
        return 8;
    case CommentInfo:
    case Description:
    case Rate:
        return 15;
    case Seller:
    case AddToCart:
    case Chart:
    case Related:
    case MostSales:
        // A section without a row gives up its gap too, so that absent sections leave no empty
        // band between their neighbours.
        return numberOfRows(item, section) ? 15 : 0;
    default:
        return 0;
    }
}

QString ProductPage::cellIdentifier(int section) {
    switch (section) {
    case Pager:
        return QStringLiteral("ProductTVPagerCell");
    case Names:
        return QStringLiteral("ProductTVNameCell");
    case CommentInfo:
        return QStringLiteral("ProductTVCommentInfoCell");
    case Seller:
        return QStringLiteral("ProductTVSellerCell");
    case AddToCart:
        return QStringLiteral("ProductTVAddCell");
    case Description:
        return QStringLiteral("ProductTVDescCell");
    case Chart:
        return QStringLiteral("ProductTVChartCell");
    case Rate:
        return QStringLiteral("ProductTVRateCell");
    case Related:
    case MostSales:
        // Both strips share one identifier, so a reused row may last have shown the other strip
        // and has to be filled completely.
        return QStringLiteral("ProductTVListCell");
    default:
        return {};
    }
}

bool ProductPage::hasMediaDescription(const ProductItemData& item) {
    for (const ProductItemDataDescription& block : item.description)
        if (block.type == u"mp3" || block.type == u"mp4")
            return true;
    return false;
}

bool ProductPage::hasVariationInStock(const ProductItemData& item) {
    if (!item.variations)
        return false;
    for (const ProductItemDataVariation& v : *item.variations)
        if (v.inStock)
            return true;
    return false;
}

// The first text block wins even when its value is empty; the fallback is used only when there is
// no block of that type.
QString ProductPage::descriptionText(const ProductItemData& item) {
    for (const ProductItemDataDescription& block : item.description)
        if (block.type == u"text")
            return block.value;
    return localizedText(QStringLiteral("notext"));
}

bool ProductPage::hasChart(const ProductItemData& item) {
    return item.chart.isValue() && !item.chart.series().isEmpty();
}

bool ProductPage::isBackOrder(const ProductItemData& item) {
    return item.stockStatus && *item.stockStatus == u"onbackorder";
}

ProductPage::CartAction ProductPage::cartAction(const ProductItemData& item) {
    // Asked before the type, so a simple product with inStock false and the status "onbackorder"
    // leads to BackOrder and not to Nothing.
    if (isBackOrder(item))
        return CartAction::BackOrder;
    if (item.type == u"simple")
        return item.inStock ? CartAction::AddToCart : CartAction::Nothing;
    if (item.type == u"external")
        return externalAddress(item) ? CartAction::OpenLink : CartAction::Nothing;
    // Stock is not looked at here; inStockVariations() may still return an empty list for the
    // picker.
    if (item.type == u"variable")
        return CartAction::PickVariation;
    return CartAction::Nothing;
}

std::optional<QUrl> ProductPage::externalAddress(const ProductItemData& item) {
    // Strict parsing makes a malformed address invalid instead of repairing it, and isWebScheme()
    // then refuses it.
    const QUrl url(item.url, QUrl::StrictMode);
    if (!isWebScheme(url))
        return std::nullopt;
    return url;
}

QList<ProductItemDataVariation> ProductPage::inStockVariations(const ProductItemData& item) {
    QList<ProductItemDataVariation> out;
    for (const ProductItemDataVariation& v :
         item.variations.value_or(QList<ProductItemDataVariation>()))
        if (v.inStock)
            out.append(v);
    return out;
}

bool ProductPage::hasAttributeRows(const ProductItemData& item) {
    for (const ProductItemDataAttribute& group : item.attributes)
        if (group.subAttributes && !group.subAttributes->isEmpty())
            return true;
    return false;
}

std::optional<quint64> ProductPage::cardProductId(const LLSQuantum& id) {
    // A negative number is refused before the cast, which would turn -1 into 18446744073709551615.
    if (id.isLong())
        return id.longPayload() >= 0 ? std::optional<quint64>(quint64(id.longPayload()))
                                     : std::nullopt;
    // The reader allows the one optional plus sign itself.
    return parseDecimalId(id.stringValue());
}

// The result points into the item's own list, so it holds only while the item lives and that list
// is unchanged. An index outside the list gives nullptr.
const ProductItemDataRelated* ProductPage::card(const ProductItemData& item, int tag, int index) {
    const QList<ProductItemDataRelated>& list = tag != 0 ? item.mostSales : item.related;
    if (index < 0 || index >= list.size())
        return nullptr;
    return &list.at(index);
}

std::optional<QUrl> ProductPage::pictureURL(const QString& address) {
    const auto url = pictureAddress(address);
    if (!url || !isWebScheme(*url))
        return std::nullopt;
    return url;
}

PriceText ProductPage::simplePrice(const ProductItemData& item) {
    // The button tells whether the product can be bought; the price shows either way.
    return Setting::shared().attributedPrice(item.regularPrice, item.salePrice, item.currency, true,
                                             PriceText::Alignment::Left, 1);
}

std::optional<PriceText>
ProductPage::variablePrice(const QList<ProductItemDataVariation>& variations,
                           const QString& currency) {
    std::optional<qint64> low;
    std::optional<qint64> high;
    // Sale prices and stock play no part here. Regular prices of 1500, an unreadable text and 900
    // leave low at 900 and high at 1500; a single readable price stands on both sides of the dash.
    for (const ProductItemDataVariation& v : variations) {
        const auto price = v.regularPrice ? integerAmount(*v.regularPrice) : std::nullopt;
        if (!price)
            continue;
        low = low ? std::min(*low, *price) : *price;
        high = high ? std::max(*high, *price) : *price;
    }
    // Both bounds are set by the same price, so testing one is enough before both are read below.
    if (!low)
        return std::nullopt;
    PriceText out;
    out.alignment = PriceText::Alignment::Left;
    out.first.text = decimalText(*low) + u'-' + decimalText(*high) + u' ' + currency;
    out.first.color = PriceText::ColorRole::Green;
    return out;
}

QString ProductPage::viewCountText(qint64 viewCount) {
    return localizedText(QStringLiteral("view")) + QStringLiteral(": ") +
           QString::number(viewCount);
}

// The rating is shown exactly as received, even where starValue() would read it as 0.
QString ProductPage::rateText(const QString& averageRating) {
    return averageRating + localizedText(QStringLiteral("from5"));
}

QString ProductPage::rateCountText(qint64 ratingCount) {
    return localizedText(QStringLiteral("fromtotal")) + QString::number(ratingCount) +
           localizedText(QStringLiteral("commentscount"));
}

// Accepts "4", "4.5", ".5" and "4."; "-1", "1e3" and an empty text give 0. The value is not
// capped, so "7.5" comes back as 7.5.
double ProductPage::starValue(const QString& averageRating) {
    // Digits with at most one point; no sign, exponent or spaces.
    static const QRegularExpression plain(QStringLiteral("^[0-9]*\\.?[0-9]+$|^[0-9]+\\.$"));
    if (!plain.match(averageRating).hasMatch())
        return 0;
    bool ok = false;
    const double value = averageRating.toDouble(&ok);
    // Digits alone do not guarantee a value: a number too large for a double matches the pattern
    // but fails to convert.
    return ok ? value : 0;
}

// Each text yields exactly one point, so positions stay aligned with the series: "12", " 7" and
// "inf" become 12, 0 and 0.
QList<double> ProductPage::chartPoints(const QStringList& values) {
    QList<double> out;
    out.reserve(values.size());
    for (const QString& text : values) {
        bool ok = false;
        double value = 0;
        if (!text.isEmpty() && !text.front().isSpace() && !text.back().isSpace())
            value = text.toDouble(&ok);
        out.append(ok && std::isfinite(value) ? value : 0);
    }
    return out;
}

std::optional<QDateTime> ProductPage::offerEnd(const ProductItemDataDifferent& d,
                                               const QDateTime& now) {
    if (!now.isValid() || !fitsInt(d.years) || !fitsInt(d.months))
        return std::nullopt;
    // The order matters, as adding months shortens the day to fit. From 30 January 2026, one month
    // and one day give 28 February and then 1 March; taking the day first would end on 28
    // February.
    QDateTime t = now.addYears(int(d.years)).addMonths(int(d.months));
    if (!t.isValid())
        return std::nullopt;
    // A day counts as 86400 seconds. Once a step leaves the range, the later ones are skipped and
    // the empty result is returned.
    std::optional<QDateTime> step = plusSeconds(t, d.days, 86400);
    if (step)
        step = plusSeconds(*step, d.hours, 3600);
    if (step)
        step = plusSeconds(*step, d.minutes, 60);
    if (step)
        step = plusSeconds(*step, d.seconds, 1);
    return step;
}

void ProductPage::fixOfferEnd(ProductItemData& item, const QDateTime& now) {
    // Only a missing end is computed; doing it again with a later now would push the offer's end
    // back at each showing.
    if (item.different && !item.different->targetDate) {
        // An interval beyond the range of dates ends the offer now rather than never.
        item.different->targetDate = offerEnd(*item.different, now).value_or(now);
    }
}

} // namespace korvana
