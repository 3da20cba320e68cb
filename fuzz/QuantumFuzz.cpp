// The two-shape values, each read as a whole answer and as a field read required and optional.
#include "records/JsonReader.h"
#include "records/Quantum.h"

#include <cstddef>
#include <cstdint>

namespace korvana {
namespace {

template <class T> struct Holder {
    T required{};
    std::optional<T> optional;
};

template <class T> bool decode(json::Value v, Holder<T>& out) {
    const auto o = json::Object::open(v);
    return o && o->optional("o", out.optional) && o->required("r", out.required);
}

template <class T> void decodeAll(const QByteArray& body) {
    (void)decodeAnswer<T>(body);
    (void)decodeAnswer<Holder<T>>(body);
    (void)decodeAnswer<std::vector<T>>(body);
}

} // namespace
} // namespace korvana

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace korvana;
    const QByteArray body(reinterpret_cast<const char*>(data), qsizetype(size));
    decodeAll<ISQuantum>(body);
    decodeAll<LLSQuantum>(body);
    decodeAll<BSQuantum>(body);
    decodeAll<AddressOptionQuantum>(body);
    decodeAll<AddressOptionQuantumKeyValue>(body);
    return 0;
}
