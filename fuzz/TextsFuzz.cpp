// The language texts: a JSON array of strings.
#include "FuzzProperties.h"
#include "records/JsonReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace korvana;
    const QByteArray body(reinterpret_cast<const char*>(data), qsizetype(size));
    fuzz::checkProperties(body, [](const QByteArray& bytes) {
        const auto texts = decodeTextList(bytes);
        // The texts themselves are part of the outcome: padding must not change one of them.
        fuzz::Outcome out = fuzz::outcomeOf(texts);
        if (texts.ok())
            out.message = texts.value().join(QChar(0));
        return out;
    });
    return 0;
}
