// The records a home block's elements are drawn as, each decoded from the input with its own
// keys: a slide, an ad, a category, an offer with its countdown and a product box.
#include "FuzzProperties.h"
#include "records/JsonReader.h"
#include "records/home/IndexItem.h"

#include <cstddef>
#include <cstdint>

namespace {

template <class Record> void decodeAs(const QByteArray& body) {
    using namespace korvana;
    fuzz::checkProperties(
        body, [](const QByteArray& b) { return fuzz::outcomeOf(decodeAnswer<Record>(b)); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace korvana;
    const QByteArray body(reinterpret_cast<const char*>(data), qsizetype(size));
    decodeAs<IndexItemSlider>(body);
    decodeAs<IndexItemAds>(body);
    decodeAs<IndexItemCategory>(body);
    decodeAs<IndexItemFeatured>(body);
    decodeAs<IndexItemProductBox>(body);
    return 0;
}
