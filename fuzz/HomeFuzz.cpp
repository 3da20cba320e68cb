// The home page's records: the store index decoded (with the properties every answer keeps),
// then every block's elements built into the records its row draws, with the offers' end dates
// and countdowns, and the page's first currency.
#include "FuzzProperties.h"
#include "base/Countdown.h"
#include "home/HomeElements.h"
#include "records/JsonReader.h"

#include <QTimeZone>

#include <cstddef>
#include <cstdint>

namespace {

// Building a block's elements is as deterministic as decoding: the same block gives the same
// number of elements (or none) each time.
template <class List> void sameTwice(const List& first, const List& again) {
    if (first.has_value() != again.has_value() || (first && first->size() != again->size()))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace korvana;
    const QByteArray body(reinterpret_cast<const char*>(data), qsizetype(size));
    fuzz::checkProperties(body, [](const QByteArray& bytes) {
        return fuzz::outcomeOf(decodeAnswer<IndexItem>(bytes));
    });
    auto index = decodeAnswer<IndexItem>(body);
    if (!index.ok() || !index.value().data.home)
        return 0;
    (void)firstCurrency(*index.value().data.home);
    const QDateTime now(QDate(2026, 3, 1), QTime(12, 0), QTimeZone::utc());
    for (IndexItemDataHome& block : *index.value().data.home) {
        (void)HomeElements::canBuild(block);
        sameTwice(HomeElements::sliders(block), HomeElements::sliders(block));
        sameTwice(HomeElements::categories(block), HomeElements::categories(block));
        sameTwice(HomeElements::adsList(block), HomeElements::adsList(block));
        sameTwice(HomeElements::productBoxes(block), HomeElements::productBoxes(block));
        if (const auto offers = HomeElements::featuredRecords(block, now)) {
            for (const IndexItemFeatured& offer : *offers) {
                const auto target = HomeElements::targetDate(offer.different, now);
                (void)Countdown::until(now, target);
            }
        }
    }
    return 0;
}
