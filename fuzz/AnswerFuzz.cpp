// The check every answer passes first: one valid JSON document, nothing else.
#include "FuzzProperties.h"
#include "records/JsonReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace korvana;
    const QByteArray body(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto answer = decodeAnswer<JsonAnswer>(body);
    // An accepted answer keeps its body as it came.
    if (answer.ok() && answer.value().body != body)
        __builtin_trap();
    fuzz::checkProperties(body, [](const QByteArray& bytes) {
        return fuzz::outcomeOf(decodeAnswer<JsonAnswer>(bytes));
    });
    return 0;
}
