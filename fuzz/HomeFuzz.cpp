// The home page's records: the store index decoded, then every block's elements built into the
// records its row draws, with the offers' end dates and countdowns.
#include "home/HomeElements.h"
#include "records/JsonReader.h"

#include <QTimeZone>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace korvana;
    const QByteArray body(reinterpret_cast<const char*>(data), qsizetype(size));
    auto index = decodeAnswer<IndexItem>(body);
    if (!index.ok() || !index.value().data.home)
        return 0;
    const QDateTime now(QDate(2026, 3, 1), QTime(12, 0), QTimeZone::utc());
    for (IndexItemDataHome& block : *index.value().data.home) {
        (void)HomeElements::canBuild(block);
        (void)HomeElements::sliders(block);
        (void)HomeElements::categories(block);
        (void)HomeElements::adsList(block);
        (void)HomeElements::productBoxes(block);
        if (const auto offers = HomeElements::featuredRecords(block, now)) {
            for (const IndexItemFeatured& offer : *offers) {
                const auto target = HomeElements::targetDate(offer.different, now);
                (void)HomeElements::countdown(now, target);
            }
        }
    }
    return 0;
}
