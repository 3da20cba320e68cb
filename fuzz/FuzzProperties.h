// Properties every decoder of an answer keeps, checked on each fuzz input besides "no crash":
//
// - decoding is deterministic: the same bytes decode twice to the same outcome and, for a
//   failure, the same key path and reason;
// - whitespace around the document changes nothing;
// - the order of an object's keys changes nothing (the document is written out again with every
//   object's keys reversed);
// - a success carries every required field: with any one key of a decoded document removed, the
//   answer either still decodes (the key was optional, tolerant or unknown) or fails at that key
//   or at a value that holds it, never somewhere unrelated, and never succeeds by accident when
//   the key was read as required.
//
// A broken property prints both outcomes and traps, so libFuzzer keeps the input.
#pragma once

#include "platform/Result.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <simdjson.h>
#include <string>
#include <string_view>
#include <vector>

namespace korvana::fuzz {

// What a decode gave: success, or failure with its message ("data.items[0].id: missing").
struct Outcome {
    bool ok = false;
    QString message;

    bool operator==(const Outcome&) const = default;
};

template <class T> Outcome outcomeOf(const Result<T>& result) {
    return result.ok() ? Outcome{true, {}} : Outcome{false, result.failure().message};
}

[[noreturn]] inline void broken(const char* property, const Outcome& expected, const Outcome& got,
                                const std::string& detail = {}) {
    std::fprintf(stderr, "property broken: %s %s\n  first:  %s %s\n  then:   %s %s\n", property,
                 detail.c_str(), expected.ok ? "ok" : "failed",
                 expected.message.toUtf8().constData(), got.ok ? "ok" : "failed",
                 got.message.toUtf8().constData());
    std::abort();
}

// Writes a parsed document out again: keys reversed and/or one object member (counted in
// document order) left out.
class Rewriter {
public:
    struct Member {
        std::string path; // as the reader's failure messages write it
    };

    // Walks the document once: its members in order and whether any object repeats a key (the
    // reader takes the first of repeated keys after the previous match, so a document with
    // repeats may rightly decode differently when reordered).
    explicit Rewriter(simdjson::dom::element root) { list(root, std::string()); }

    const std::vector<Member>& members() const { return m_members; }
    bool repeatsKeys() const { return m_repeats; }

    static std::string write(simdjson::dom::element root, bool reverse, long drop) {
        std::string out;
        long counter = 0;
        writeValue(root, reverse, drop, counter, out);
        return out;
    }

private:
    void list(simdjson::dom::element e, const std::string& path) {
        simdjson::dom::object o;
        simdjson::dom::array a;
        if (e.get_object().get(o) == simdjson::SUCCESS) {
            std::set<std::string_view> seen;
            for (auto field : o) {
                if (!seen.insert(field.key).second)
                    m_repeats = true;
                std::string child =
                    path.empty() ? std::string(field.key) : path + '.' + std::string(field.key);
                m_members.push_back({child});
                list(field.value, child);
            }
        } else if (e.get_array().get(a) == simdjson::SUCCESS) {
            size_t i = 0;
            for (simdjson::dom::element v : a)
                list(v, path + '[' + std::to_string(i++) + ']');
        }
    }

    static void writeString(std::string_view s, std::string& out) {
        out += '"';
        for (const char c : s) {
            const auto u = static_cast<unsigned char>(c);
            if (c == '"' || c == '\\') {
                out += '\\';
                out += c;
            } else if (u < 0x20) {
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "\\u%04x", u);
                out += buffer;
            } else {
                out += c;
            }
        }
        out += '"';
    }

    static void writeValue(simdjson::dom::element e, bool reverse, long drop, long& counter,
                           std::string& out) {
        switch (e.type()) {
        case simdjson::dom::element_type::OBJECT: {
            // Members are numbered in document order (as list() numbers them), each before the
            // members inside it, whatever the order they are written in.
            struct Field {
                std::string_view key;
                long number;
                std::string text;
            };
            std::vector<Field> fields;
            simdjson::dom::object object;
            if (e.get_object().get(object) != simdjson::SUCCESS)
                return;
            for (auto field : object) {
                Field f{field.key, counter++, {}};
                writeValue(field.value, reverse, drop, counter, f.text);
                fields.push_back(std::move(f));
            }
            if (reverse)
                std::reverse(fields.begin(), fields.end());
            out += '{';
            bool first = true;
            for (const Field& f : fields) {
                if (f.number == drop)
                    continue;
                if (!first)
                    out += ',';
                first = false;
                writeString(f.key, out);
                out += ':';
                out += f.text;
            }
            out += '}';
            return;
        }
        case simdjson::dom::element_type::ARRAY: {
            out += '[';
            bool first = true;
            simdjson::dom::array array;
            if (e.get_array().get(array) != simdjson::SUCCESS)
                return;
            for (simdjson::dom::element v : array) {
                if (!first)
                    out += ',';
                first = false;
                writeValue(v, reverse, drop, counter, out);
            }
            out += ']';
            return;
        }
        case simdjson::dom::element_type::STRING:
            writeString(e.get_string().value_unsafe(), out);
            return;
        case simdjson::dom::element_type::INT64:
            out += std::to_string(e.get_int64().value_unsafe());
            return;
        case simdjson::dom::element_type::UINT64:
            out += std::to_string(e.get_uint64().value_unsafe());
            return;
        case simdjson::dom::element_type::DOUBLE: {
            char buffer[40];
            std::snprintf(buffer, sizeof buffer, "%.17g", e.get_double().value_unsafe());
            std::string text(buffer);
            // Stays a fraction when read again, as it was.
            if (text.find_first_of(".eEn") == std::string::npos)
                text += ".0";
            out += text;
            return;
        }
        case simdjson::dom::element_type::BOOL:
            out += e.get_bool().value_unsafe() ? "true" : "false";
            return;
        case simdjson::dom::element_type::NULL_VALUE:
            out += "null";
            return;
        }
    }

    std::vector<Member> m_members;
    bool m_repeats = false;
};

// The key path of a failure message: what comes before its last ": ", or nothing.
inline std::string failurePath(const QString& message) {
    const qsizetype colon = message.lastIndexOf(QStringLiteral(": "));
    return colon < 0 ? std::string() : message.left(colon).toStdString();
}

// True when `ancestor` is `path` itself or a value on the way to it.
inline bool onTheWay(const std::string& ancestor, const std::string& path) {
    if (ancestor.empty())
        return true;
    if (path.compare(0, ancestor.size(), ancestor) != 0)
        return false;
    return path.size() == ancestor.size() || path[ancestor.size()] == '.' ||
           path[ancestor.size()] == '[';
}

// Checks the properties for one input; decode(bytes) gives the Outcome of the decoder under test.
// At most `probes` keys are removed one at a time (spread over the document) to keep each input
// quick.
template <class Decode>
void checkProperties(const QByteArray& body, Decode decode, size_t probes = 24) {
    const Outcome first = decode(body);
    const Outcome again = decode(body);
    if (again != first)
        broken("deterministic", first, again);

    const QByteArray bom("\xEF\xBB\xBF");
    const qsizetype start = body.startsWith(bom) ? 3 : 0;
    QByteArray spaced =
        body.left(start) + QByteArray(" \n\t\r ") + body.mid(start) + QByteArray("\r\n \t");
    const Outcome padded = decode(spaced);
    const bool notJson = !first.ok && first.message.startsWith(QStringLiteral("not valid JSON"));
    // The parser may name another reason for a broken document once it is padded; it must still
    // be refused as not JSON.
    if (notJson ? padded.ok || !padded.message.startsWith(QStringLiteral("not valid JSON"))
                : padded != first)
        broken("whitespace", first, padded);
    if (notJson)
        return;

    simdjson::dom::parser parser;
    simdjson::dom::element root;
    const std::string_view text(body.constData() + start, size_t(body.size() - start));
    if (parser.parse(text.data(), text.size()).get(root) != simdjson::SUCCESS)
        return; // numbers past 64 bits, which the reader blanks itself; nothing to rewrite
    const Rewriter rewriter(root);
    if (rewriter.repeatsKeys())
        return;

    const std::string reversed = Rewriter::write(root, true, -1);
    const Outcome reordered = decode(QByteArray(reversed.data(), qsizetype(reversed.size())));
    if (reordered != first)
        broken("key order", first, reordered, reversed.substr(0, 200));

    if (!first.ok)
        return;
    const auto& members = rewriter.members();
    const size_t step = std::max<size_t>(1, members.size() / std::max<size_t>(1, probes));
    for (size_t i = 0; i < members.size(); i += step) {
        const std::string without = Rewriter::write(root, false, long(i));
        const Outcome probed = decode(QByteArray(without.data(), qsizetype(without.size())));
        if (!probed.ok && !onTheWay(failurePath(probed.message), members[i].path))
            broken("required fields", first, probed, "removed " + members[i].path);
    }
}

} // namespace korvana::fuzz
