#include "client/JsonReader.h"

#include <cmath>
#include <cstring>
#include <exception>
#include <memory>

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

std::optional<Object> Object::open(Value v) {
    simdjson::dom::object o;
    if (v.element().get_object().get(o) != simdjson::SUCCESS) {
        v.fail("expected an object");
        return std::nullopt;
    }
    return Object(o, v.context());
}

std::optional<Value> Object::find(std::string_view key) const {
    const auto matches = [&](const simdjson::dom::object::iterator& it) {
        return it.key_length() == key.size() &&
               std::memcmp(it.key_c_str(), key.data(), key.size()) == 0;
    };
    const auto end = m_o.end();
    for (auto it = m_next; it != end; ++it) {
        if (matches(it)) {
            m_next = it;
            ++m_next;
            return Value(it.value(), *m_c);
        }
    }
    for (auto it = m_o.begin(); it != m_next; ++it) {
        if (matches(it)) {
            m_next = it;
            ++m_next;
            return Value(it.value(), *m_c);
        }
    }
    return std::nullopt;
}

bool decode(Value v, QString& out) {
    std::string_view s;
    if (v.element().get_string().get(s) != simdjson::SUCCESS)
        return v.fail("expected a text");
    out = QString::fromUtf8(s.data(), qsizetype(s.size()));
    return true;
}

bool decode(Value v, bool& out) {
    if (v.element().get_bool().get(out) != simdjson::SUCCESS)
        return v.fail("expected a boolean");
    return true;
}

// The parser keeps integers exact in their own types; a number written with a fraction or an
// exponent arrives as a double and still counts when its value is whole and in range (12.0, 1e3).
bool decode(Value v, qint64& out) {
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

bool decode(Value v, quint64& out) {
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

// One parser for every answer: it keeps its buffers between documents, which is what makes
// parsing cheap. Its default depth bound (1024 levels) stops hostile nesting before it costs
// memory; no answer of the store comes near it.
simdjson::dom::parser& sharedParser() {
    static simdjson::dom::parser parser;
    return parser;
}

// The parser reads a little past the end of its input; answers arrive without that padding, so
// each is copied into one buffer kept for the run, which only ever grows.
std::string_view padded(const QByteArray& body) {
    static std::unique_ptr<char[]> buffer;
    static size_t capacity = 0;
    const size_t needed = size_t(body.size()) + simdjson::SIMDJSON_PADDING;
    if (needed > capacity) {
        buffer.reset(new char[needed]);
        capacity = needed;
    }
    std::memcpy(buffer.get(), body.constData(), size_t(body.size()));
    std::memset(buffer.get() + body.size(), 0, simdjson::SIMDJSON_PADDING);
    return {buffer.get(), size_t(body.size())};
}

} // namespace

bool parseDocument(const QByteArray& body, QString& error, bool (*root)(Value, void*),
                   void* state) {
    // A decoder that decodes a second document while the first is still being read (a JSON
    // text inside a field, say) must not reuse the shared parser, whose next parse would pull
    // the first document out from under it; that rare case gets a parser of its own.
    static bool busy = false;
    std::optional<simdjson::dom::parser> ownParser;
    simdjson::padded_string ownInput;
    simdjson::dom::element doc;
    simdjson::error_code code;
    if (!busy) {
        const std::string_view input = padded(body);
        code = sharedParser().parse(input.data(), input.size(), false).get(doc);
    } else {
        ownParser.emplace();
        ownInput = simdjson::padded_string(body.constData(), size_t(body.size()));
        code = ownParser->parse(ownInput).get(doc);
    }
    if (code != simdjson::SUCCESS) {
        error =
            QStringLiteral("not valid JSON: ") + QString::fromLatin1(simdjson::error_message(code));
        return false;
    }
    Context ctx;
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
