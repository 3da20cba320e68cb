#include "records/JsonReader.h"

#include "platform/RequestManager.h"

#include <QStringDecoder>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <system_error>
#include <thread>

namespace korvana {
namespace json {

void Context::fail(const char* what) {
    if (silent())
        return;
    m_what = what;
    m_reversePath.clear();
}

void Context::unwindKey(std::string_view key) {
    if (silent())
        return;
    m_reversePath.push_back({std::string(key), 0, false});
}

void Context::unwindIndex(size_t index) {
    if (silent())
        return;
    m_reversePath.push_back({std::string(), index, true});
}

QString Context::message() const {
    QString path;
    for (auto it = m_reversePath.rbegin(); it != m_reversePath.rend(); ++it) {
        if (it->isIndex) {
            path += u'[' + QString::number(it->index) + u']';
        } else {
            if (!path.isEmpty())
                path += u'.';
            path += QString::fromUtf8(it->key.data(), qsizetype(it->key.size()));
        }
    }
    const QString what = QString::fromLatin1(m_what ? m_what : "failed");
    return path.isEmpty() ? what : path + QStringLiteral(": ") + what;
}

namespace {

// The slot of a text of 1 to 16 bytes, from two word loads that between them cover every byte.
size_t shortTextSlot(const char* s, size_t length) {
    uint64_t first = 0, last = 0;
    if (length >= 8) {
        std::memcpy(&first, s, 8);
        std::memcpy(&last, s + length - 8, 8);
    } else if (length >= 4) {
        uint32_t a = 0, b = 0;
        std::memcpy(&a, s, 4);
        std::memcpy(&b, s + length - 4, 4);
        first = a;
        last = b;
    } else {
        first = uint64_t(static_cast<unsigned char>(s[0])) |
                uint64_t(static_cast<unsigned char>(s[length / 2])) << 8 |
                uint64_t(static_cast<unsigned char>(s[length - 1])) << 16;
    }
    const uint64_t mixed = (first * 0x9E3779B97F4A7C15u) ^ ((last ^ length) * 0xC2B2AE3D27D4EB4Fu);
    return size_t((mixed ^ (mixed >> 29)) * 0x9E3779B97F4A7C15u >> 56);
}

} // namespace

// A document holds thousands of texts, and allocating each one apiece, then freeing each one
// again with its record, cost as much as parsing the whole document. So the texts are converted
// one after another into a shared block, each QString pointing at its own part of it; the block
// counts its QStrings and goes when the last one does. A QString that is changed copies itself out
// first, as any shared QString does, and the last one left may grow in place over the parts
// nobody holds any more. Each text ends in a 0, as every QString's data does. The cost: one text
// kept alive keeps its whole block (at most blockLength units). A long text gets its own
// allocation, so that it never pins a block, nor a block it.
QString Context::convert(std::string_view s) {
    if (s.size() > blockTextLength)
        return QString::fromUtf8(s.data(), qsizetype(s.size()));
    const size_t needed = s.size() + 1;
    if (m_blockLeft < needed) {
        const size_t length = std::clamp(m_documentSize + 1, needed, blockLength);
        m_block = QString::DataPointer(QTypedArrayData<char16_t>::allocate(qsizetype(length)));
        if (!m_block.data())
            throw std::bad_alloc();
        m_blockFree = m_block.data();
        m_blockLeft = length;
    }
    char16_t* const begin = m_blockFree;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    char16_t* const end = reinterpret_cast<char16_t*>(utf8.appendToBuffer(
        reinterpret_cast<QChar*>(begin), QByteArrayView(s.data(), qsizetype(s.size()))));
    *end = 0;
    m_blockFree = end + 1;
    m_blockLeft -= size_t(m_blockFree - begin);
    m_block.d_ptr()->ref();
    return QString(QString::DataPointer(m_block.d_ptr(), begin, end - begin));
}

QString Context::text(std::string_view s) {
    if (s.empty())
        return QString::fromUtf8(s.data(), 0);
    if (s.size() > sharedTextLength)
        return convert(s);
    Text& slot = m_texts[shortTextSlot(s.data(), s.size())];
    if (slot.bytes.size() != s.size() || !sameBytes(slot.bytes.data(), s.data(), s.size())) {
        slot.bytes = s;
        slot.text = convert(s);
    }
    return slot.text;
}

std::optional<Object> Object::open(Value v) {
    simdjson::dom::object o;
    if (v.element().get_object().get(o) != simdjson::SUCCESS) {
        v.fail("expected an object");
        return std::nullopt;
    }
    return Object(o, v.context());
}

namespace {

uint64_t keyBit(const char* key, size_t length) {
    const unsigned first = length ? static_cast<unsigned char>(key[0]) : 0;
    const unsigned last = length ? static_cast<unsigned char>(key[length - 1]) : 0;
    return uint64_t(1) << ((size_t(length) * 7 + size_t(first) * 3 + last) & 63);
}

} // namespace

std::optional<Value> Object::findElsewhere(std::string_view key) const {
    if (!m_keysKnown) {
        for (auto it = m_o.begin(); it != m_end; ++it)
            m_keys |= keyBit(it.key_c_str(), it.key_length());
        m_keysKnown = true;
    }
    if (!(m_keys & keyBit(key.data(), key.size())))
        return std::nullopt;
    const auto matches = [&](const simdjson::dom::object::iterator& it) {
        return it.key_length() == key.size() && sameBytes(it.key_c_str(), key.data(), key.size());
    };
    // find() has looked at the key under m_next already.
    const auto first = m_next;
    for (auto it = first == m_end ? first : std::next(first); it != m_end; ++it) {
        if (matches(it)) {
            m_next = it;
            ++m_next;
            return Value(it.value(), *m_c);
        }
    }
    for (auto it = m_o.begin(); it != first; ++it) {
        if (matches(it)) {
            m_next = it;
            ++m_next;
            return Value(it.value(), *m_c);
        }
    }
    return std::nullopt;
}

// The parser keeps integers exact in their own types; a number written with a fraction or an
// exponent arrives as a double and still counts when its value is whole and in range (12.0, 1e3).
bool decodeWhole(Value v, qint64& out) {
    const simdjson::dom::element e = v.element();
    switch (e.type()) {
    case simdjson::dom::element_type::INT64:
        out = e.get_int64().value_unsafe();
        return true;
    case simdjson::dom::element_type::DOUBLE: {
        const double d = e.get_double().value_unsafe();
        // 2^63 is exact as a double; the range is [-2^63, 2^63).
        if (d == std::trunc(d) && d >= -9223372036854775808.0 && d < 9223372036854775808.0) {
            out = qint64(d);
            return true;
        }
        return v.fail("expected a whole number in range");
    }
    case simdjson::dom::element_type::UINT64:
        return v.fail("number out of range");
    default:
        return v.fail("expected a number");
    }
}

bool decodeWhole(Value v, quint64& out) {
    const simdjson::dom::element e = v.element();
    switch (e.type()) {
    case simdjson::dom::element_type::UINT64:
        out = e.get_uint64().value_unsafe();
        return true;
    case simdjson::dom::element_type::INT64: {
        const int64_t i = e.get_int64().value_unsafe();
        if (i < 0)
            return v.fail("number out of range");
        out = quint64(i);
        return true;
    }
    case simdjson::dom::element_type::DOUBLE: {
        const double d = e.get_double().value_unsafe();
        if (d == std::trunc(d) && d >= 0.0 && d < 18446744073709551616.0) {
            out = quint64(d);
            return true;
        }
        return v.fail("expected a whole number in range");
    }
    default:
        return v.fail("expected a number");
    }
}

namespace {

// Its default depth bound (1024 levels) stops hostile nesting before it costs memory; no answer
// of the store comes near it.
simdjson::dom::parser& sharedParser() {
    static simdjson::dom::parser parser;
    return parser;
}

// The parser reads a little past the end of its input; an answer that arrives without room for
// that is copied into a padded buffer (the shared one only ever grows, up to largestSharedAnswer).
char* sharedBuffer(size_t needed) {
    static std::unique_ptr<char[]> buffer;
    static size_t capacity = 0;
    if (needed > capacity) {
        buffer.reset(new (std::nothrow) char[needed]);
        capacity = buffer ? needed : 0;
    }
    return buffer.get();
}

// The shared parser and buffer are the first thread's that decodes an answer small enough for
// them; any other thread's answers are read with pieces of their own.
bool ownsSharedPieces() {
    static const std::thread::id owner = std::this_thread::get_id();
    return std::this_thread::get_id() == owner;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A number may only stand after these and before these (or at either end of the text).
bool opensValue(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ':' || c == ',' || c == '[';
}
bool closesValue(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ',' || c == ']' || c == '}';
}

// Whether the number token that starts at text[begin] is valid JSON yet beyond what the parser
// holds: an integer outside both 64-bit ranges, or a number past the largest double. `end` is set
// past what was read, at least one character (also for tokens that are not numbers at all).
bool isHugeNumber(const char* text, size_t begin, size_t size, size_t& end) {
    size_t i = begin;
    const bool negative = text[i] == '-';
    if (negative)
        ++i;
    const size_t intBegin = i;
    while (i < size && isDigit(text[i]))
        ++i;
    const std::string_view digits(text + intBegin, i - intBegin);
    end = i;
    if (digits.empty() || (digits.size() > 1 && digits[0] == '0'))
        return false;
    bool integer = true;
    size_t fractionZeros = 0; // leading zeros of the fraction, while the integer part is 0
    bool fractionNonZero = false;
    if (i < size && text[i] == '.') {
        integer = false;
        const size_t fracBegin = ++i;
        while (i < size && isDigit(text[i])) {
            if (text[i] != '0')
                fractionNonZero = true;
            else if (!fractionNonZero)
                ++fractionZeros;
            ++i;
        }
        end = i;
        if (i == fracBegin)
            return false;
    }
    long exponent = 0;
    if (i < size && (text[i] == 'e' || text[i] == 'E')) {
        integer = false;
        ++i;
        bool negativeExponent = false;
        if (i < size && (text[i] == '+' || text[i] == '-'))
            negativeExponent = text[i++] == '-';
        const size_t expBegin = i;
        while (i < size && isDigit(text[i])) {
            exponent = std::min(exponent * 10 + (text[i] - '0'), 100000L);
            ++i;
        }
        end = i;
        if (i == expBegin)
            return false;
        if (negativeExponent)
            exponent = -exponent;
    }
    if (end < size && !closesValue(text[end]))
        return false;
    if (integer) {
        // Compared as decimal texts: longer is larger, equal lengths compare by their digits.
        const std::string_view limit =
            negative ? std::string_view("9223372036854775808") : "18446744073709551615";
        return digits.size() != limit.size() ? digits.size() > limit.size() : digits > limit;
    }
    // The decimal position of the first significant digit; a zero is never huge.
    long magnitude = 0;
    if (digits != "0")
        magnitude = long(digits.size()) - 1;
    else if (fractionNonZero)
        magnitude = -long(fractionZeros) - 1;
    else
        return false;
    if (magnitude + exponent < 308)
        return false;
    double value = 0;
    return std::from_chars(text + begin, text + end, value).ec == std::errc::result_out_of_range;
}

// The parser refuses a whole document over one number beyond the 64-bit integers or the doubles
// (2^64, 1e400), although the text is valid JSON and the number may sit under a key no record
// reads. No field can take such a number either, so each one is overwritten in place with a
// fraction (0.5, padded with spaces), which every integer field refuses as it would the number
// itself, and the caller parses again. Tokens that break the grammar are left as they are and
// still fail. Returns whether anything was overwritten.
bool blankHugeNumbers(char* text, size_t size) {
    bool changed = false;
    bool inString = false;
    for (size_t i = 0; i < size; ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
            continue;
        }
        if (c != '-' && !isDigit(c))
            continue;
        size_t end = i + 1;
        if ((i == 0 || opensValue(text[i - 1])) && isHugeNumber(text, i, size, end)) {
            std::memset(text + i, ' ', end - i);
            std::memcpy(text + i, "0.5", 3);
            changed = true;
        }
        i = end - 1; // the loop goes on after the token
    }
    return changed;
}

} // namespace

bool parseDocument(const QByteArray& body, QString& error, bool (*root)(Value, void*),
                   void* state) {
    // A decoder that decodes a second document while the first is still being read (a JSON
    // text inside a field, say) must not reuse the shared parser, whose next parse would pull
    // the first document out from under it; that rare case gets a parser of its own.
    thread_local bool busy = false;
    // Some servers write a UTF-8 byte-order mark before the document; one is skipped, as common
    // decoders do. Nothing else before the document is.
    const qsizetype skip = body.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const bool shared = !busy && body.size() - skip <= largestSharedAnswer && ownsSharedPieces();
    const size_t size = size_t(body.size() - skip);
    const size_t needed = size + simdjson::SIMDJSON_PADDING;
    // The parser reads a little past the end of its input, whatever those bytes hold. A body
    // with that much room left in its allocation is read where it is: copying a large answer
    // into a padded buffer first costs the copy and as many fresh pages again.
    // The request manager leaves that room after every answer it reads.
    static_assert(platform::RequestManager::spareBytesAfterAnswer >= simdjson::SIMDJSON_PADDING);
    const bool inPlace = size_t(body.capacity() - body.size()) >= simdjson::SIMDJSON_PADDING;
    std::unique_ptr<char[]> ownBuffer;
    char* copy = nullptr;
    // A copy to parse, and to mend in place should numbers beyond the parser's range need it.
    const auto copyInput = [&]() -> char* {
        if (shared) {
            copy = sharedBuffer(needed);
        } else {
            ownBuffer.reset(new (std::nothrow) char[needed]);
            copy = ownBuffer.get();
        }
        if (copy) {
            std::memcpy(copy, body.constData() + skip, size);
            std::memset(copy + size, 0, simdjson::SIMDJSON_PADDING);
        }
        return copy;
    };
    const char* input = inPlace ? body.constData() + skip : copyInput();
    if (!input) {
        error = QStringLiteral("answer too large to hold");
        return false;
    }

    std::optional<simdjson::dom::parser> ownParser;
    simdjson::dom::parser& parser = shared ? sharedParser() : ownParser.emplace();
    simdjson::dom::element doc;
    simdjson::error_code code = parser.parse(input, size, false).get(doc);
    if (code == simdjson::NUMBER_ERROR) {
        if (!copy && !copyInput()) {
            error = QStringLiteral("answer too large to hold");
            return false;
        }
        if (blankHugeNumbers(copy, size))
            code = parser.parse(copy, size, false).get(doc);
    }
    if (code != simdjson::SUCCESS) {
        error =
            QStringLiteral("not valid JSON: ") + QString::fromLatin1(simdjson::error_message(code));
        return false;
    }
    Context ctx(size);
    const bool outer = !busy;
    busy = true;
    bool ok = false;
    try {
        ok = root(Value(doc, ctx), state);
        if (!ok)
            error = ctx.message();
    } catch (const std::exception& e) {
        // Only allocation can throw here; an answer that cannot be held is a failed answer.
        error = QStringLiteral("decoding aborted: ") + QString::fromLocal8Bit(e.what());
    }
    if (outer)
        busy = false;
    return ok;
}

} // namespace json

Result<QStringList> decodeTextList(const QByteArray& body) {
    return decodeAnswer<QStringList>(body);
}

} // namespace korvana
