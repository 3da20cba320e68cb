// The two-shape values, each read as a whole answer and as a field read required and optional.
#include "FuzzProperties.h"
#include "records/JsonReader.h"
#include "records/Quantum.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace korvana {
namespace {

// Gives T two places inside an object: a field that has to be read and one that may stay empty.
template <class T> struct Holder {
    T required{};
    std::optional<T> optional;
};

// Succeeds only when the value opens as an object and both reads do; if "o" fails, "r" is not read
// at all.
template <class T> bool decode(json::Value v, Holder<T>& out) {
    const auto o = json::Object::open(v);
    return o && o->optional("o", out.optional) && o->required("r", out.required);
}

// Puts the same bytes through T as the whole answer, as a field of Holder and as a list element.
template <class T> void decodeAll(const QByteArray& body) {
    fuzz::checkProperties(body,
                          [](const QByteArray& b) { return fuzz::outcomeOf(decodeAnswer<T>(b)); });
    fuzz::checkProperties(
        body, [](const QByteArray& b) { return fuzz::outcomeOf(decodeAnswer<Holder<T>>(b)); });
    fuzz::checkProperties(
        body, [](const QByteArray& b) { return fuzz::outcomeOf(decodeAnswer<std::vector<T>>(b)); });
}

// The same bytes give equal values, and the value has the shape the rule picks: the first shape
// in the value's order that the JSON reads as.
template <class T> const T* decodedTwice(const QByteArray& body, std::optional<T>& keep) {
    const auto first = decodeAnswer<T>(body);
    const auto again = decodeAnswer<T>(body);
    if (first.ok() != again.ok() || (first.ok() && !(first.value() == again.value())))
        std::abort();
    // Copied out because first ends with this call: the returned pointer is good only as long as
    // the caller's keep, and null when neither read succeeded and keep came in empty.
    if (first.ok())
        keep = first.value();
    return keep ? &*keep : nullptr;
}

// A refused read becomes an empty optional, which equals no held value, so the comparisons in
// checkShapes also catch a shape that its plain type refuses.
template <class Leaf> std::optional<Leaf> leaf(const QByteArray& body) {
    auto r = decodeAnswer<Leaf>(body);
    return r.ok() ? std::optional<Leaf>(r.value()) : std::nullopt;
}

void checkShapes(const QByteArray& body) {
    const auto text = leaf<QString>(body);
    const auto integer = leaf<qint64>(body);
    const auto flag = leaf<bool>(body);
    const auto texts = leaf<QStringList>(body);
    std::optional<ISQuantum> is;
    if (const ISQuantum* q = decodedTwice(body, is)) {
        // Exactly one shape must be held, and the integer goes before text: a string shape aborts
        // if the integer read succeeded.
        if (q->isInt() == q->isString() || (q->isInt() && q->intValue() != integer) ||
            (q->isString() && (integer || q->stringValue() != text)))
            std::abort();
    }
    std::optional<LLSQuantum> lls;
    if (const LLSQuantum* q = decodedTwice(body, lls)) {
        // Here text goes first, so a long is accepted only when the text read failed.
        if (q->isLong() == q->isString() || (q->isString() && q->stringValue() != text) ||
            (q->isLong() && (text || q->longPayload() != integer)))
            std::abort();
    }
    std::optional<BSQuantum> bs;
    if (const BSQuantum* q = decodedTwice(body, bs)) {
        // The flag goes before text, as the integer does above.
        if (q->isBool() == q->isString() || (q->isBool() && q->boolValue() != flag) ||
            (q->isString() && (flag || q->stringValue() != text)))
            std::abort();
    }
    std::optional<AddressOptionQuantum> options;
    if (const AddressOptionQuantum* q = decodedTwice(body, options)) {
        // The array is compared only if the plain list read succeeded; a list that QStringList
        // refuses is no mismatch.
        if (q->isArray() == q->isString() || (q->isString() && q->stringValue() != text) ||
            (q->isArray() && texts && q->arrayValue() != *texts))
            std::abort();
    }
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
    checkShapes(body);
    return 0;
}
