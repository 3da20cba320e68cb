#pragma once

#include "platform/Result.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstring>
#include <optional>
#include <simdjson.h>
#include <string_view>
#include <utility>
#include <vector>

// The strict reader every answer record is decoded with.
//
// How a record becomes decodable: declare, in the record's own namespace (korvana), a free
// function
//
//     bool decode(json::Value v, MyRecord& out);
//
// and define it in the record's .cpp file. Only that .cpp includes this header; the record's own
// header needs no more than `namespace korvana::json { class Value; }`. The function opens the
// value as an object and reads each key by its mode, in the order the server writes them:
//
//     bool decode(json::Value v, MyRecord& out) {
//         const auto o = json::Object::open(v);
//         return o && o->required("id", out.id) && o->optional("title", out.title)
//                && (o->tolerant("icon", out.icon), true);
//     }
//
// The reader finds it by argument-dependent lookup, so records nest in records and in lists
// (QList<T>, std::vector<T>) without registering anything. A two-shape value is a record whose
// decode() tries its shapes with json::tryShape() and fails with json::missingValue() when none
// fits.
//
// Modes: required (missing, null or a wrong type fails the record), optional (missing or null
// leaves the field absent without running its decoder; anything else that fails fails the
// record), tolerant (any failure leaves the field absent or gives its default). Types are exact:
// a text is a JSON string only, a bool true/false only, an integer a JSON number with a whole
// value in range (12.0 and 1e3 read, 12.5 does not). Unknown keys are ignored; keys match
// exactly. The first failure ends the record and reports its key path, for example
// "data.home[3].data[0].link.type: missing".
//
// Decoders touch nothing but the value they are handed and its Context. The shared pieces are the
// parser of decodeAnswer() and its input buffer, reused between answers because that is what
// makes parsing cheap; they belong to the first thread that decodes an answer small enough to
// use them (the main thread), and an answer decoded on any other thread gets pieces of its own,
// so any thread may decode. The parser bounds nesting at 1024 levels, validates UTF-8 and rejects
// anything after the document.

namespace korvana {
namespace json {

// The failure of one decode and the path to it. The path is built while a failure unwinds, so a
// successful decode costs nothing for it. Attempts whose failure is dropped anyway (tolerant
// fields, the shapes of a two-shape value) run silent and build no message at all.
class Context {
public:
    // Records the failure at the current value; the enclosing readers add their keys.
    void fail(const char* what);
    void unwindKey(std::string_view key);
    void unwindIndex(size_t index);
    QString message() const;

    // `documentSize` bounds the texts of the document being read: no text converts to more
    // UTF-16 units than its UTF-8 bytes.
    explicit Context(size_t documentSize = 0)
        : m_documentSize(documentSize) {}

    bool silent() const { return m_silent > 0; }

    // The text of a JSON string. Short texts repeat (currencies, types, flags as text), so the
    // last of each is kept and shared, which spares converting and allocating it again; a shared
    // QString is the same value as a fresh one.
    QString text(std::string_view s);

    // While one lives, failures are dropped unrecorded.
    class Silence {
    public:
        explicit Silence(Context& c)
            : m_c(c) {
            ++m_c.m_silent;
        }
        ~Silence() { --m_c.m_silent; }
        Silence(const Silence&) = delete;
        Silence& operator=(const Silence&) = delete;

    private:
        Context& m_c;
    };

private:
    struct Segment {
        std::string key; // empty with isIndex
        size_t index = 0;
        bool isIndex = false;
    };
    struct Text {
        std::string_view bytes; // points into the document, which outlives the Context
        QString text;
    };
    QString convert(std::string_view s);
    static constexpr size_t textSlots = 256;
    static constexpr size_t sharedTextLength = 16;
    // Texts up to blockTextLength bytes are converted side by side into blocks of blockLength
    // UTF-16 units (a small document's block is its own size).
    static constexpr size_t blockTextLength = 512;
    static constexpr size_t blockLength = 16384;
    size_t m_documentSize = 0;
    QString::DataPointer m_block; // holds one reference to the block being filled
    char16_t* m_blockFree = nullptr;
    size_t m_blockLeft = 0;
    int m_silent = 0;
    const char* m_what = nullptr;
    std::vector<Segment> m_reversePath; // innermost first
    Text m_texts[textSlots];
};

// One JSON value inside the document being decoded. Cheap to copy.
class Value {
public:
    Value(simdjson::dom::element e, Context& c)
        : m_e(e)
        , m_c(&c) {}

    simdjson::dom::element element() const { return m_e; }
    Context& context() const { return *m_c; }
    bool isNull() const { return m_e.is_null(); }
    // Records a failure at this value and returns false, for `return v.fail("...")`.
    bool fail(const char* what) const {
        m_c->fail(what);
        return false;
    }

private:
    simdjson::dom::element m_e;
    Context* m_c;
};

// Whether two byte runs of one length are equal. Keys and short texts are a few bytes long, where
// two overlapping word loads beat a loop, whose exit the processor cannot foresee, and a call of
// memcmp alike; nothing outside the two runs is read.
template <class Word> Q_ALWAYS_INLINE bool sameEnds(const char* a, const char* b, size_t length) {
    Word a1, b1, a2, b2;
    std::memcpy(&a1, a, sizeof(Word));
    std::memcpy(&b1, b, sizeof(Word));
    std::memcpy(&a2, a + length - sizeof(Word), sizeof(Word));
    std::memcpy(&b2, b + length - sizeof(Word), sizeof(Word));
    return ((a1 ^ b1) | (a2 ^ b2)) == 0;
}
Q_ALWAYS_INLINE bool sameBytes(const char* a, const char* b, size_t length) {
    if (length >= 8)
        return length <= 16 ? sameEnds<uint64_t>(a, b, length) : std::memcmp(a, b, length) == 0;
    if (length >= 4)
        return sameEnds<uint32_t>(a, b, length);
    if (length >= 2)
        return sameEnds<uint16_t>(a, b, length);
    return length == 0 || *a == *b;
}

// The modes a record reads its keys by, over a Finder that finds a key's value (Object, Fields).
template <class Finder> class Modes {
public:
    // Missing, null or not decodable fails.
    template <class T> bool required(std::string_view key, T& out) const {
        const auto v = self().find(key);
        if (!v || v->isNull()) {
            context().fail(v ? "null" : "missing");
            context().unwindKey(key);
            return false;
        }
        if (!decode(*v, out)) {
            context().unwindKey(key);
            return false;
        }
        return true;
    }

    // Missing or null leaves `out` absent; a present value must decode.
    template <class T> bool optional(std::string_view key, std::optional<T>& out) const {
        const auto v = self().find(key);
        if (!v || v->isNull()) {
            out.reset();
            return true;
        }
        if (!decode(*v, out.emplace())) {
            out.reset();
            context().unwindKey(key);
            return false;
        }
        return true;
    }

    // Never fails: any failure leaves `out` absent.
    template <class T> void tolerant(std::string_view key, std::optional<T>& out) const {
        out.reset();
        const auto v = self().find(key);
        if (!v || v->isNull())
            return;
        Context::Silence quiet(context());
        if (!decode(*v, out.emplace()))
            out.reset();
    }

    // Never fails: any failure gives `fallback`.
    template <class T> void tolerant(std::string_view key, T& out, T fallback) const {
        const auto v = self().find(key);
        if (v && !v->isNull()) {
            Context::Silence quiet(context());
            if (decode(*v, out))
                return;
        }
        out = std::move(fallback);
    }

private:
    const Finder& self() const { return static_cast<const Finder&>(*this); }
    Context& context() const { return self().context(); }
};

template <size_t N> class Fields;

// A JSON object opened for reading a record's keys.
class Object : public Modes<Object> {
public:
    // The value as an object; anything else records "expected an object" and gives nothing.
    static std::optional<Object> open(Value v);

    // The value under the key, or nothing when the key is missing. Exact match; of repeated keys
    // the first after the previous lookup's match wins.
    Q_ALWAYS_INLINE std::optional<Value> find(std::string_view key) const {
        if (m_next != m_end && m_next.key_length() == key.size() &&
            sameBytes(m_next.key_c_str(), key.data(), key.size())) {
            const Value v(m_next.value(), *m_c);
            ++m_next;
            return v;
        }
        return findElsewhere(key);
    }

    Context& context() const { return *m_c; }

private:
    template <size_t N> friend class Fields;
    Object(simdjson::dom::object o, Context& c)
        : m_o(o)
        , m_next(o.begin())
        , m_end(o.end())
        , m_c(&c) {}
    // find() when the key is not the one where the last lookup left off.
    std::optional<Value> findElsewhere(std::string_view key) const;
    simdjson::dom::object m_o;
    // Where the next lookup starts: the server writes a record's keys in the order they are
    // read, so most lookups match the first key they look at.
    mutable simdjson::dom::object::iterator m_next;
    simdjson::dom::object::iterator m_end;
    Context* m_c;
    // One bit per key the object holds, made at the first lookup that misses the next key: a
    // record reads many keys its object lacks, and a clear bit answers "missing" without
    // looking at every key.
    mutable uint64_t m_keys = 0;
    mutable bool m_keysKnown = false;
};

// The keys one record reads, for json::Fields: a small table that tells a key's place among them
// from its length and its first and last bytes, with one comparison to confirm.
template <size_t N> class Keys {
    static_assert(N > 0 && N <= 32, "a record of json::Fields reads 1 to 32 keys");

public:
    constexpr Keys(const char* const (&names)[N]) {
        for (size_t i = 0; i < N; ++i) {
            m_names[i] = names[i];
            size_t slot = slotOf(m_names[i].data(), m_names[i].size());
            while (m_table[slot] != 0)
                slot = (slot + 1) % tableSize;
            m_table[slot] = uint8_t(i + 1);
        }
    }

    std::string_view operator[](size_t i) const { return m_names[i]; }

    // The place of the key among the names, or N when it is none of them.
    size_t indexOf(const char* key, size_t length) const {
        for (size_t slot = slotOf(key, length); m_table[slot] != 0; slot = (slot + 1) % tableSize) {
            const std::string_view name = m_names[m_table[slot] - 1];
            if (name.size() == length && sameBytes(name.data(), key, length))
                return m_table[slot] - 1u;
        }
        return N;
    }

private:
    static constexpr size_t tableSize = 64;
    static constexpr size_t slotOf(const char* key, size_t length) {
        const size_t first = length ? static_cast<unsigned char>(key[0]) : 0;
        const size_t last = length ? static_cast<unsigned char>(key[length - 1]) : 0;
        return (length * 7 + first * 3 + last) % tableSize;
    }
    std::string_view m_names[N] = {};
    uint8_t m_table[tableSize] = {}; // place + 1; 0 is an empty slot
};

// An object whose keys a record reads in one pass. For a record that reads many keys, few of
// which each object holds, or in another order than the server writes them (the home elements
// of every kind): its reads then cost one look at each key the object holds instead of a search
// per key read. Reads as Object does, with the same modes and results; a key not in the table,
// or an object that repeats one of the keys, is read through Object's lookups, whose order
// decides which of repeated keys counts.
template <size_t N> class Fields : public Modes<Fields<N>> {
public:
    static std::optional<Fields> open(Value v, const Keys<N>& keys) {
        const auto o = Object::open(v);
        if (!o)
            return std::nullopt;
        return Fields(*o, keys);
    }

    Q_ALWAYS_INLINE std::optional<Value> find(std::string_view key) const {
        if (!m_repeats) {
            // The decoder's key and the table's are mostly the one literal: equal addresses
            // spare comparing the bytes.
            const std::string_view expected = m_next < N ? (*m_keys)[m_next] : std::string_view();
            const size_t i = expected.size() == key.size() &&
                                     (expected.data() == key.data() ||
                                      sameBytes(expected.data(), key.data(), key.size()))
                                 ? m_next
                                 : m_keys->indexOf(key.data(), key.size());
            if (i < N) {
                m_next = i + 1;
                if (!(m_found >> i & 1))
                    return std::nullopt;
                return Value(m_values[i], m_o.context());
            }
        }
        return m_o.find(key);
    }

    Context& context() const { return m_o.context(); }

private:
    Fields(const Object& o, const Keys<N>& keys)
        : m_o(o)
        , m_keys(&keys) {
        for (auto it = m_o.m_o.begin(); it != m_o.m_end; ++it) {
            const size_t i = keys.indexOf(it.key_c_str(), it.key_length());
            if (i == N)
                continue;
            if (m_found >> i & 1) {
                m_repeats = true;
                return;
            }
            m_found |= uint32_t(1) << i;
            m_values[i] = it.value();
        }
    }
    Object m_o;
    const Keys<N>* m_keys;
    simdjson::dom::element m_values[N];
    uint32_t m_found = 0; // one bit per key of the table the object holds
    bool m_repeats = false;
    mutable size_t m_next = 0; // the table's key the next read most likely asks for
};

// The exact leaf types, inline because records read them by the thousand.

// A JSON string.
inline bool decode(Value v, QString& out) {
    std::string_view s;
    if (v.element().get_string().get(s) != simdjson::SUCCESS)
        return v.fail("expected a text");
    out = v.context().text(s);
    return true;
}

// true or false.
inline bool decode(Value v, bool& out) {
    if (v.element().get_bool().get(out) != simdjson::SUCCESS)
        return v.fail("expected a boolean");
    return true;
}

// The integers the parser holds in another kind than the field's: written with a fraction or an
// exponent, of the other sign range, or not numbers at all.
bool decodeWhole(Value v, qint64& out);
bool decodeWhole(Value v, quint64& out);

// A whole number in -2^63 .. 2^63-1.
inline bool decode(Value v, qint64& out) {
    const simdjson::dom::element e = v.element();
    if (e.type() != simdjson::dom::element_type::INT64)
        return decodeWhole(v, out);
    out = e.get_int64().value_unsafe();
    return true;
}

// A whole number in 0 .. 2^64-1.
inline bool decode(Value v, quint64& out) {
    const simdjson::dom::element e = v.element();
    if (e.type() != simdjson::dom::element_type::UINT64)
        return decodeWhole(v, out);
    out = e.get_uint64().value_unsafe();
    return true;
}

// A JSON array whose every element decodes; one failing element fails the list.
template <class List> bool decodeList(Value v, List& out) {
    simdjson::dom::array a;
    if (v.element().get_array().get(a) != simdjson::SUCCESS)
        return v.fail("expected an array");
    out.clear();
    out.reserve(qsizetype(a.size()));
    size_t i = 0;
    for (simdjson::dom::element e : a) {
        // Decoded in place; a list that fails is dropped whole, so a half-read last element
        // never escapes.
        if (!decode(Value(e, v.context()), out.emplace_back())) {
            v.context().unwindIndex(i);
            return false;
        }
        ++i;
    }
    return true;
}
template <class T> bool decode(Value v, QList<T>& out) {
    return decodeList(v, out);
}
template <class T> bool decode(Value v, std::vector<T>& out) {
    return decodeList(v, out);
}

// One attempt of a two-shape value: decodes `v` as T silently; true and `out` set when it fits.
template <class T> bool tryShape(Value v, T& out) {
    Context::Silence quiet(v.context());
    return decode(v, out);
}

// The failure of a two-shape value none of whose shapes fits.
inline bool missingValue(Value v) {
    return v.fail("missingValue");
}

// Answers up to this size share one parser and one input buffer, kept for the run because that
// is what makes parsing cheap. A larger one gets a parser of its own, freed with it: the shared
// parser keeps about fourteen bytes per byte of the largest document it has read, and one
// oversized answer must not pin that for the rest of the run.
inline constexpr qsizetype largestSharedAnswer = 4 << 20;

// Parses `body` with the shared parser and hands its root to `root`. Returns false with a
// message when the bytes are not one valid JSON document (bad UTF-8, too deep, trailing bytes).
bool parseDocument(const QByteArray& body, QString& error, bool (*root)(Value, void*), void* state);

} // namespace json

// For actions whose records are built later: accepted when the body is any valid JSON document.
struct JsonAnswer {
    QByteArray body;
};
inline bool decode(json::Value, JsonAnswer&) {
    return true;
}

// Decodes a whole answer body into T; failures carry the key path, e.g.
// Failure::decoding("data.home[3].data[0].link.type: missing").
template <class T> Result<T> decodeAnswer(const QByteArray& body) {
    struct State {
        T value{};
    } state;
    QString error;
    const bool ok = json::parseDocument(
        body, error,
        [](json::Value v, void* s) { return decode(v, static_cast<State*>(s)->value); }, &state);
    if (!ok)
        return Failure::decoding(error);
    if constexpr (std::is_same_v<T, JsonAnswer>)
        state.value.body = body;
    return std::move(state.value);
}

// The answer body is a JSON array of records (one action's answer is a list).
template <class T> Result<std::vector<T>> decodeAnswerList(const QByteArray& body) {
    return decodeAnswer<std::vector<T>>(body);
}

// The language-texts answer: a JSON array of strings.
Result<QStringList> decodeTextList(const QByteArray& body);

} // namespace korvana
