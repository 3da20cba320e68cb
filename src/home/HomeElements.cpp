/*
 * Converts loosely filled home elements into records whose required fields are known to be
 * present. A single-element function checks the fields it needs, and buildAll() runs one such
 * function over a whole block. Timed offers take a longer path: featuredRecords() first works out
 * missing end dates with targetDate(), then builds. canBuild() runs the same builders and discards
 * their records, so its answer follows their rules. The class keeps no state, and
 * featuredRecords() is the one function that writes to its block.
 */
#include "home/HomeElements.h"

#include "base/HomeLayout.h"
#include "platform/Clock.h"
#include "platform/DecimalInteger.h"

#include <limits>

namespace korvana {

namespace {

// A parent id sent as decimal digits in a text; the whole text must be a signed 64-bit number.
std::optional<qint64> parentId(const LLSQuantum& parent) {
    if (parent.isLong())
        return parent.longPayload();
    return platform::readDecimalInteger(parent.stringValue());
}

// `Record` is named by the caller and `Build` is deduced. A missing list and an empty one both
// give nothing, so a returned list has at least one record, and record i comes from element i.
template <class Record, class Build>
std::optional<QList<Record>> buildAll(const IndexItemDataHome& block, Build build) {
    if (!block.data || block.data->isEmpty())
        return std::nullopt;
    QList<Record> out;
    out.reserve(block.data->size());
    for (const IndexItemDataHomeData& e : *block.data) {
        auto record = build(e);
        if (!record)
            return std::nullopt;
        out.append(std::move(*record));
    }
    return out;
}

// QDateTime::addYears() and addMonths() take an int. An amount such as 3000000000 would change its
// value in the cast, so it is refused instead.
bool fitsInt(qint64 v) {
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

std::optional<QDateTime> addSecs(const QDateTime& from, qint64 amount, qint64 unit) {
    qint64 secs = 0;
    // Signed overflow is undefined in C++, so the builtin multiplies and reports it. Two hours
    // with a unit of 3600 give 7200 seconds; a product beyond 64 bits gives nothing.
    if (__builtin_mul_overflow(amount, unit, &secs))
        return std::nullopt;
    const QDateTime to = from.addSecs(secs);
    if (!to.isValid())
        return std::nullopt;
    return to;
}

} // namespace

std::optional<IndexItemSlider> HomeElements::slider(const IndexItemDataHomeData& e) {
    if (!e.image || !e.link)
        return std::nullopt;
    return IndexItemSlider{*e.image, *e.link};
}

std::optional<IndexItemCategory> HomeElements::category(const IndexItemDataHomeData& e) {
    if (!e.id || !e.archiveBrowse || !e.parent)
        return std::nullopt;
    const auto parent = parentId(*e.parent);
    if (!parent)
        return std::nullopt;
    // A missing title becomes an empty text and a missing image is passed on, so neither makes the
    // whole block fail.
    return IndexItemCategory{*e.id, e.title.value_or(QString()), *e.archiveBrowse, *parent,
                             e.image};
}

std::optional<IndexItemAds> HomeElements::ads(const IndexItemDataHomeData& e) {
    if (!e.banner || !e.link)
        return std::nullopt;
    return IndexItemAds{*e.banner, *e.link};
}

std::optional<IndexItemFeatured> HomeElements::featured(const IndexItemDataHomeData& e) {
    // The order matters: `different` is tested before its `targetDate` is read. The two prices are
    // not tested and may be absent in the record.
    if (!e.id || !e.title || !e.thumbnail || !e.inStock || !e.different || !e.currency ||
        !e.different->targetDate)
        return std::nullopt;
    return IndexItemFeatured{*e.id,       *e.title,   *e.thumbnail, e.regularPrice,
                             e.salePrice, *e.inStock, *e.different, *e.currency};
}

std::optional<IndexItemProductBox> HomeElements::productBox(const IndexItemDataHomeData& e) {
    if (!e.id || !e.title || !e.thumbnail || !e.inStock || !e.currency)
        return std::nullopt;
    return IndexItemProductBox{*e.id,  *e.title,       *e.thumbnail, *e.inStock,
                               e.type, e.regularPrice, e.salePrice,  *e.currency};
}

std::optional<QList<IndexItemSlider>> HomeElements::sliders(const IndexItemDataHome& block) {
    return buildAll<IndexItemSlider>(block, &HomeElements::slider);
}

std::optional<QList<IndexItemCategory>> HomeElements::categories(const IndexItemDataHome& block) {
    return buildAll<IndexItemCategory>(block, &HomeElements::category);
}

std::optional<QList<IndexItemAds>> HomeElements::adsList(const IndexItemDataHome& block) {
    return buildAll<IndexItemAds>(block, &HomeElements::ads);
}

std::optional<QList<IndexItemProductBox>>
HomeElements::productBoxes(const IndexItemDataHome& block) {
    return buildAll<IndexItemProductBox>(block, &HomeElements::productBox);
}

std::optional<QList<IndexItemFeatured>> HomeElements::featuredRecords(IndexItemDataHome& block,
                                                                      const QDateTime& now) {
    if (!block.data || block.data->isEmpty())
        return std::nullopt;
    // Work out every date first, so a block that cannot be built is left as it was.
    QList<IndexItemDataHomeData> elements = *block.data;
    // All offers count from the same `now`. An element without `different` is passed over here and
    // then makes featured() fail below.
    for (IndexItemDataHomeData& e : elements) {
        if (e.different && !e.different->targetDate) {
            e.different->targetDate = targetDate(*e.different, now);
            if (!e.different->targetDate)
                return std::nullopt;
        }
    }
    IndexItemDataHome dated = block;
    dated.data = std::move(elements);
    auto records = buildAll<IndexItemFeatured>(dated, &HomeElements::featured);
    // Dates are written back only when every record was built. If the third offer lacks a title,
    // the dates found for the first two are dropped with the copy.
    if (records)
        block = std::move(dated);
    return records;
}

bool HomeElements::canBuild(const IndexItemDataHome& block) {
    switch (HomeLayout::kind(block)) {
    case HomeLayout::Kind::Slider:
        return sliders(block).has_value();
    case HomeLayout::Kind::CategoryButtons:
    case HomeLayout::Kind::CategoryThumbStrip:
    case HomeLayout::Kind::CategoryThumbGrid:
        return categories(block).has_value();
    case HomeLayout::Kind::Ads:
    case HomeLayout::Kind::ScrollAds:
        return adsList(block).has_value();
    case HomeLayout::Kind::Featured: {
        // The dates are not kept here; the real build stores them.
        IndexItemDataHome copy = block;
        return featuredRecords(copy, platform::Clock::shared().now()).has_value();
    }
    case HomeLayout::Kind::ProductBox:
        return productBoxes(block).has_value();
    // Listed by name rather than as a default, so a compiler that checks enum switches can point
    // out a newly added kind.
    case HomeLayout::Kind::Other:
        break;
    }
    return false;
}

// The order affects the result. From 30 January in a common year, one month gives 28 February and
// one day more gives 1 March; adding the day first would end on 28 February.
std::optional<QDateTime> HomeElements::targetDate(const IndexItemFeaturedDifferent& d,
                                                  const QDateTime& now) {
    if (!now.isValid() || !fitsInt(d.years) || !fitsInt(d.months))
        return std::nullopt;
    QDateTime t = now.addYears(int(d.years));
    if (!t.isValid())
        return std::nullopt;
    t = t.addMonths(int(d.months));
    if (!t.isValid())
        return std::nullopt;
    // addDays() takes a 64-bit count, so the days need no fitsInt() test; the validity check
    // catches a date out of range.
    t = t.addDays(d.days);
    if (!t.isValid())
        return std::nullopt;
    // Once a step gives nothing, the later ones are skipped and nothing is returned.
    auto step = addSecs(t, d.hours, 3600);
    if (step)
        step = addSecs(*step, d.minutes, 60);
    if (step)
        step = addSecs(*step, d.seconds, 1);
    return step;
}

} // namespace korvana
