// The check every answer passes first: one valid JSON document, nothing else.
#include "records/JsonReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray body(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto answer = korvana::decodeAnswer<korvana::JsonAnswer>(body);
    // An accepted answer keeps its body as it came.
    if (answer.ok() && answer.value().body != body)
        __builtin_trap();
    return 0;
}
