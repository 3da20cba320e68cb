#include "records/JsonReader.h"

#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace korvana;

namespace {

// Probe records: one field "v" read in one mode.
template <class T> struct Req { T v{}; };
template <class T> bool decode(json::Value v, Req<T>& out) {
    const auto o = json::Object::open(v);
    return o && o->required("v", out.v);
}

template <class T> struct Opt { std::optional<T> v; };
template <class T> bool decode(json::Value v, Opt<T>& out) {
    const auto o = json::Object::open(v);
    return o && o->optional("v", out.v);
}

// A tolerant field followed by a required one, so a dropped failure can be told from a real one.
struct TolThenReq {
    std::optional<qint64> t;
    qint64 withDefault = 0;
    QString r;
};
bool decode(json::Value v, TolThenReq& out) {
    const auto o = json::Object::open(v);
    if (!o)
        return false;
    o->tolerant("t", out.t);
    o->tolerant("d", out.withDefault, qint64(7));
    return o->required("r", out.r);
}

// A record that carries a second JSON document as a text, decoded while the first is read.
struct Embedded {
    qint64 inner = 0;
    qint64 after = 0;
};
bool decode(json::Value v, Embedded& out) {
    const auto o = json::Object::open(v);
    QString text;
    if (!o || !o->required("doc", text))
        return false;
    const auto inner = decodeAnswer<Req<qint64>>(text.toUtf8());
    if (!inner)
        return v.fail("bad inner document");
    out.inner = inner->v;
    return o->required("after", out.after);
}

QByteArray wrap(const std::string& raw) {
    return QByteArray::fromStdString("{\"v\":" + raw + "}");
}

template <class T> std::optional<T> readRequired(const std::string& raw) {
    const auto r = decodeAnswer<Req<T>>(wrap(raw));
    if (!r)
        return std::nullopt;
    return r.value().v;
}

} // namespace

TEST(JsonReaderTest, SignedIntegersAreWholeNumbersInRange) {
    const struct {
        std::string raw;
        std::optional<qint64> expected;
    } cases[] = {
        {"12", 12},
        {"-3", -3},
        {"12.0", 12},
        {"1e3", 1000},
        {"-0.0", 0},
        {"9223372036854775807", std::numeric_limits<qint64>::max()},
        {"-9223372036854775808", std::numeric_limits<qint64>::min()},
        {"9223372036854775808", std::nullopt},
        {"9.3e18", std::nullopt},
        {"-9223372036854775809", std::nullopt},
        {"1e400", std::nullopt},
        {"12.5", std::nullopt},
        {"\"12\"", std::nullopt},
        {"true", std::nullopt},
        {"[]", std::nullopt},
        {"null", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readRequired<qint64>(c.raw), c.expected) << c.raw;
}

TEST(JsonReaderTest, UnsignedIntegersReachTwoToTheSixtyFourMinusOneExactly) {
    const struct {
        std::string raw;
        std::optional<quint64> expected;
    } cases[] = {
        {"0", 0},
        {"18446744073709551615", std::numeric_limits<quint64>::max()},
        {"18446744073709551614", std::numeric_limits<quint64>::max() - 1},
        {"9223372036854775808", quint64(1) << 63},
        {"15.0", 15},
        {"18446744073709551616", std::nullopt},
        {"-1", std::nullopt},
        {"1.5", std::nullopt},
        {"\"15\"", std::nullopt},
        {"false", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readRequired<quint64>(c.raw), c.expected) << c.raw;
}

TEST(JsonReaderTest, NumbersBeyondWhatTheParserHoldsFailOnlyTheFieldsThatReadThem) {
    // Valid JSON the parser cannot hold: under a key nothing reads they change nothing.
    for (const char* body : {R"({"x":18446744073709551616,"v":1})",
                             R"({"x":[-9223372036854775809, 1e400,-2E+999],"v":1})",
                             R"({"x":{"y":123456789012345678901234567890},"v":1})"}) {
        const auto r = decodeAnswer<Req<qint64>>(body);
        ASSERT_TRUE(r) << body << ": " << r.failure().message.toStdString();
        EXPECT_EQ(r->v, 1) << body;
    }
    // Read as an integer they fail like any number out of range, and texts stay untouched.
    const auto huge = decodeAnswer<Req<quint64>>(R"({"v":18446744073709551616})");
    ASSERT_FALSE(huge);
    EXPECT_EQ(huge.failure().message, QStringLiteral("v: expected a whole number in range"));
    const auto text = decodeAnswer<Req<QString>>(R"({"x":1e999,"v":"18446744073709551616"})");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->v, QStringLiteral("18446744073709551616"));
}

TEST(JsonReaderTest, TextsAndBooleansAreExact) {
    EXPECT_EQ(readRequired<QString>("\"\""), QString());
    EXPECT_EQ(readRequired<QString>("\"\\u0645\\u0627 a\\\"b\""), QStringLiteral("ما a\"b"));
    EXPECT_EQ(readRequired<QString>("\"سلام\""), QStringLiteral("سلام"));
    for (const char* raw : {"1", "true", "null", "{}", "[\"a\"]"})
        EXPECT_FALSE(readRequired<QString>(raw)) << raw;

    EXPECT_EQ(readRequired<bool>("true"), true);
    EXPECT_EQ(readRequired<bool>("false"), false);
    for (const char* raw : {"1", "0", "\"true\"", "null"})
        EXPECT_FALSE(readRequired<bool>(raw)) << raw;
}

TEST(JsonReaderTest, ModesTreatMissingNullAndWrongTypes) {
    // required: only a fitting value passes
    EXPECT_FALSE(decodeAnswer<Req<qint64>>("{}"));
    EXPECT_FALSE(decodeAnswer<Req<qint64>>("{\"v\":null}"));

    // optional: missing and null are absent, a wrong type fails
    const auto missing = decodeAnswer<Opt<qint64>>("{}");
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->v);
    const auto null = decodeAnswer<Opt<qint64>>("{\"v\":null}");
    ASSERT_TRUE(null);
    EXPECT_FALSE(null->v);
    EXPECT_EQ(decodeAnswer<Opt<qint64>>("{\"v\":4}")->v, 4);
    EXPECT_FALSE(decodeAnswer<Opt<qint64>>("{\"v\":\"4\"}"));

    // tolerant: anything unusable is absent or the default, and the record goes on
    const struct {
        const char* body;
        std::optional<qint64> t;
        qint64 withDefault;
    } tolerant[] = {
        {R"({"r":""})", std::nullopt, 7},
        {R"({"t":null,"d":null,"r":""})", std::nullopt, 7},
        {R"({"t":"x","d":1.5,"r":""})", std::nullopt, 7},
        {R"({"t":5,"d":6,"r":""})", 5, 6},
    };
    for (const auto& c : tolerant) {
        const auto r = decodeAnswer<TolThenReq>(c.body);
        ASSERT_TRUE(r) << c.body;
        EXPECT_EQ(r->t, c.t) << c.body;
        EXPECT_EQ(r->withDefault, c.withDefault) << c.body;
    }
}

TEST(JsonReaderTest, KeysAreExactAndUnknownKeysIgnored) {
    EXPECT_FALSE(decodeAnswer<Req<qint64>>(R"({"V":1})"));
    EXPECT_FALSE(decodeAnswer<Req<qint64>>(R"({"v ":1})"));
    EXPECT_EQ(decodeAnswer<Req<qint64>>(R"({"x":[1,{"y":2}],"v":3,"z":null})")->v, 3);
    EXPECT_EQ(decodeAnswer<Req<qint64>>(R"({"v":1,"v":"two"})")->v, 1) << "a repeated key";
}

// Objects with many keys, so that every key the reader might look up shares its quick "absent"
// check with some key that is there: the key is found, or reported missing, all the same.
TEST(JsonReaderTest, KeysAreFoundAndMissedAmongManyOthers) {
    std::string keys;
    for (int i = 0; i < 300; ++i)
        keys += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    EXPECT_EQ(decodeAnswer<Req<qint64>>(QByteArray::fromStdString("{" + keys + "\"v\":5}"))->v, 5);
    EXPECT_EQ(
        decodeAnswer<Req<qint64>>(QByteArray::fromStdString("{\"v\":6," + keys + "\"z\":0}"))->v,
        6);
    const auto missing =
        decodeAnswer<Req<qint64>>(QByteArray::fromStdString("{" + keys + "\"w\":1}"));
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.failure().message, QStringLiteral("v: missing"));
    const auto optional =
        decodeAnswer<Opt<qint64>>(QByteArray::fromStdString("{" + keys + "\"w\":1}"));
    ASSERT_TRUE(optional);
    EXPECT_FALSE(optional->v);
}

// The same record read by Object's lookups and by one pass of json::Fields.
struct ByLookups {
    std::optional<qint64> a;
    qint64 b = 0;
    std::optional<QString> c;
};
struct ByOnePass : ByLookups {};
template <class O> bool readProbe(const O& o, ByLookups& out) {
    return o->optional("a", out.a) && o->required("b", out.b) && o->optional("c", out.c);
}
bool decode(json::Value v, ByLookups& out) {
    const auto o = json::Object::open(v);
    return o && readProbe(o, out);
}
bool decode(json::Value v, ByOnePass& out) {
    static constexpr json::Keys<3> keys({"a", "b", "c"});
    const auto o = json::Fields<3>::open(v, keys);
    return o && readProbe(o, out);
}

// Reading a record's keys in one pass changes nothing it reads: keys in any order, missing,
// null, unknown, repeated (where the order of the reads decides which one counts), and the
// failures with their paths.
TEST(JsonReaderTest, KeysReadInOnePassReadAsLookupsDo) {
    const char* const bodies[] = {
        R"({"a":1,"b":2,"c":"x"})",
        R"({"c":"x","b":2,"a":1})",
        R"({"b":2})",
        R"({"z":[1],"a":null,"b":2,"y":{},"c":null})",
        R"({"b":1,"a":2,"b":3})",
        R"({"a":1,"b":2,"a":"no"})",
        R"({"c":"x","c":5,"b":2})",
        R"({"a":1,"c":"x"})",
        R"({"a":"1","b":2})",
        R"({"a":1,"b":null})",
        R"({"a":1,"b":2,"c":3})",
        R"([{"b":2}])",
    };
    for (const char* body : bodies) {
        const auto lookups = decodeAnswer<ByLookups>(body);
        const auto onePass = decodeAnswer<ByOnePass>(body);
        ASSERT_EQ(onePass.ok(), lookups.ok()) << body;
        if (!lookups) {
            EXPECT_EQ(onePass.failure().message, lookups.failure().message) << body;
            continue;
        }
        EXPECT_EQ(onePass->a, lookups->a) << body;
        EXPECT_EQ(onePass->b, lookups->b) << body;
        EXPECT_EQ(onePass->c, lookups->c) << body;
    }
    EXPECT_EQ(decodeAnswer<ByOnePass>(R"({"b":1,"a":2,"b":3})")->b, 3);
}

// Short texts that repeat are shared between fields; every field still reads its own text, also
// where many different short texts come between two equal ones.
TEST(JsonReaderTest, EveryTextReadsAsWrittenWhereShortTextsRepeat) {
    QStringList expected;
    std::string list;
    for (int i = 0; i < 2000; ++i) {
        const std::string t =
            i % 3 ? "t" + std::to_string(i % 700) : "تومان" + std::to_string(i % 5);
        expected.append(QString::fromStdString(t));
        list += (i ? ",\"" : "\"") + t + "\"";
    }
    const auto texts = decodeTextList(QByteArray::fromStdString("[" + list + "]"));
    ASSERT_TRUE(texts);
    EXPECT_EQ(texts.value(), expected);
}

// The texts of one answer share their storage; each one still lives, ends and changes alone:
// it outlives the list it came in, reads as 0-terminated UTF-16, and a change to one (also the
// last one left of its storage, growing) touches no other.
TEST(JsonReaderTest, TextsOfOneAnswerLiveAndChangeOnTheirOwn) {
    QStringList expected;
    std::string list;
    for (int i = 0; i < 3000; ++i) {
        const std::string t = "https://shop.example/p/" + std::to_string(i) + "/نام-بلند.jpg";
        expected.append(QString::fromStdString(t));
        list += (i ? ",\"" : "\"") + t + "\"";
    }
    QString kept, grown, changed;
    {
        auto texts = decodeTextList(QByteArray::fromStdString("[" + list + "]"));
        ASSERT_TRUE(texts);
        QStringList& all = texts.value();
        ASSERT_EQ(all, expected);
        for (const QString& t : all)
            ASSERT_EQ(t.utf16()[t.size()], 0) << t.toStdString();
        all[10].append(u'!');
        all[11][0] = u'H';
        EXPECT_EQ(all[9], expected[9]);
        EXPECT_EQ(all[12], expected[12]);
        EXPECT_EQ(all[10], expected[10] + u'!');
        kept = all[100];
        grown = all[2999];
        changed = all[1500];
    }
    EXPECT_EQ(kept, expected[100]);
    changed.chop(4);
    EXPECT_EQ(changed, expected[1500].chopped(4));
    for (int i = 0; i < 200; ++i)
        grown += QStringLiteral("-more");
    EXPECT_TRUE(grown.startsWith(expected[2999]));
    EXPECT_EQ(grown.size(), expected[2999].size() + 1000);
    EXPECT_EQ(kept, expected[100]);
}

TEST(JsonReaderTest, AnAnswerTooLargeToShareTheParserDecodesOnItsOwn) {
    const QByteArray big =
        "{\"pad\":\"" + QByteArray(json::largestSharedAnswer, 'a') + "\",\"v\":3}";
    EXPECT_EQ(decodeAnswer<Req<qint64>>(big)->v, 3);
    EXPECT_EQ(decodeAnswer<Req<qint64>>(R"({"v":4})")->v, 4);
}

// Bodies from the network keep room after their end and are parsed where they lie. Whatever that
// room holds, each decodes as a bare copy of itself would, large or small, and stays unchanged:
// a number beyond the parser's range is mended in a copy, never in the caller's bytes.
TEST(JsonReaderTest, ABodyWithRoomAfterItsEndDecodesAsItsBareCopyAndStaysUnchanged) {
    const QByteArray bodies[] = {
        R"({"v":12})",
        "\xEF\xBB\xBF{\"v\":13}",
        R"({"x":18446744073709551616,"v":14})",
        R"({"x":[1e400,-9223372036854775809],"v":15})",
        R"({"v":18446744073709551616})",
        "{\"pad\":\"" + QByteArray(5 << 20, 'a') + "\",\"x\":1e999,\"v\":16}",
        "{\"v\":17",
        "{\"v\":1} x",
        "{\"v\":\"\xff\"}",
        "",
    };
    for (const QByteArray& bare : bodies) {
        SCOPED_TRACE(bare.left(40).toStdString());
        // Room after the end that would continue the document if the parser took it for input.
        QByteArray roomy(bare.size() + 200, '9');
        roomy.truncate(bare.size());
        std::memcpy(roomy.data(), bare.constData(), size_t(bare.size()));
        ASSERT_GE(roomy.capacity() - roomy.size(), 64);
        const QByteArray tight(bare.constData(), bare.size());
        ASSERT_LT(tight.capacity() - tight.size(), 64);
        const auto expected = decodeAnswer<Req<qint64>>(tight);
        const auto got = decodeAnswer<Req<qint64>>(roomy);
        ASSERT_EQ(bool(got), bool(expected));
        if (expected)
            EXPECT_EQ(got->v, expected->v);
        else
            EXPECT_EQ(got.failure().message, expected.failure().message);
        EXPECT_EQ(roomy, bare);
    }
}

TEST(JsonReaderTest, FailureCarriesTheKeyPath) {
    using Deep = Req<QList<Req<QList<Req<qint64>>>>>;
    const struct {
        const char* body;
        const char* message;
    } cases[] = {
        {R"({"v":[{"v":[]},{"v":[{"v":1},{"v":"2"}]}]})", "v[1].v[1].v: expected a number"},
        {R"({"v":[{"v":[{}]}]})", "v[0].v[0].v: missing"},
        {R"({"v":[{"v":null}]})", "v[0].v: null"},
        {R"({"v":[3]})", "v[0]: expected an object"},
        {R"([])", "expected an object"},
    };
    for (const auto& c : cases) {
        const auto r = decodeAnswer<Deep>(c.body);
        ASSERT_FALSE(r) << c.body;
        EXPECT_EQ(r.failure().kind, Failure::Kind::Decoding);
        EXPECT_EQ(r.failure().message, QString::fromLatin1(c.message)) << c.body;
    }

    // A failure dropped by a tolerant field leaves no trace in the one reported later.
    const auto r = decodeAnswer<TolThenReq>(R"({"t":{"deep":[1]},"d":"x","r":1})");
    ASSERT_FALSE(r);
    EXPECT_EQ(r.failure().message, QStringLiteral("r: expected a text"));
}

TEST(JsonReaderTest, BodiesThatAreNotOneJsonDocumentFail) {
    const QByteArray deep = QByteArray(2000, '[') + QByteArray(2000, ']');
    const QByteArray shallow = QByteArray(200, '[') + QByteArray(200, ']');
    const QByteArray bodies[] = {
        "",
        "   ",
        "{\"v\":1} x",
        "{\"v\":1}{}",
        "{\"v\":1",
        "{\"v\":\"\xff\"}",           // not UTF-8
        "{\"v\":\"\xed\xa0\x80\"}",   // an encoded surrogate
        QByteArray("{\"v\":1}\0", 8), // a NUL after the document
        deep,
        // Broken numbers stay broken, however long.
        "{\"v\":--123456789012345678901}",
        "{\"v\":0123456789012345678901}",
        "{\"v\":123456789012345678901x}",
        "{\"v\":1e400.5}",
    };
    for (const QByteArray& body : bodies) {
        const auto r = decodeAnswer<JsonAnswer>(body);
        ASSERT_FALSE(r) << body.left(40).toStdString();
        EXPECT_EQ(r.failure().kind, Failure::Kind::Decoding);
    }
    EXPECT_TRUE(decodeAnswer<JsonAnswer>(shallow));
}

TEST(JsonReaderTest, JsonAnswerKeepsTheBody) {
    const QByteArray body = " [1, {\"a\": null}] ";
    const auto r = decodeAnswer<JsonAnswer>(body);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->body, body);
}

TEST(JsonReaderTest, ListAnswersFailOnOneBadElement) {
    const auto list = decodeAnswerList<Req<qint64>>(R"([{"v":1},{"v":2}])");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ(list.value()[1].v, 2);

    const auto bad = decodeAnswerList<Req<qint64>>(R"([{"v":1},{"v":true}])");
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.failure().message, QStringLiteral("[1].v: expected a number"));
    EXPECT_FALSE(decodeAnswerList<Req<qint64>>(R"({"v":1})"));

    const auto texts = decodeTextList(R"(["خانه","", "a"])");
    ASSERT_TRUE(texts);
    EXPECT_EQ(texts.value(), (QStringList{QStringLiteral("خانه"), QString(), QStringLiteral("a")}));
    const auto badTexts = decodeTextList(R"(["a",1])");
    ASSERT_FALSE(badTexts);
    EXPECT_EQ(badTexts.failure().message, QStringLiteral("[1]: expected a text"));
}

TEST(JsonReaderTest, ADocumentDecodedInsideAnotherLeavesTheOuterIntact) {
    const auto r = decodeAnswer<Embedded>(R"({"doc":"{\"v\":41}","after":42})");
    ASSERT_TRUE(r) << r.failure().message.toStdString();
    EXPECT_EQ(r->inner, 41);
    EXPECT_EQ(r->after, 42);
    // The shared parser is free again afterwards.
    EXPECT_EQ(decodeAnswer<Req<qint64>>(R"({"v":7})")->v, 7);
}

// Answers decode on any thread while the main thread decodes its own: each thread's answers come
// out as written, small ones (which on the main thread share its parser) and nested ones alike.
TEST(JsonReaderTest, AnswersDecodeOnOtherThreadsBesideTheMainOne) {
    EXPECT_EQ(decodeAnswer<Req<qint64>>(R"({"v":1})")->v, 1); // the main thread decodes first
    const auto decodeMany = [](qint64 base, int& wrong) {
        for (qint64 i = 0; i < 2000; ++i) {
            const qint64 n = base + i;
            const QByteArray nested = "{\"doc\":\"{\\\"v\\\":" + QByteArray::number(n) +
                                      "}\",\"after\":" + QByteArray::number(-n) + "}";
            const auto plain = decodeAnswer<Req<qint64>>(wrap(std::to_string(n)));
            const auto inner = decodeAnswer<Embedded>(nested);
            if (!plain || plain->v != n || !inner || inner->inner != n || inner->after != -n)
                ++wrong;
        }
    };
    std::vector<int> wrong(4, 0);
    std::vector<std::thread> threads;
    for (int t = 1; t < 4; ++t)
        threads.emplace_back(decodeMany, qint64(t) * 1'000'000, std::ref(wrong[size_t(t)]));
    decodeMany(0, wrong[0]);
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(wrong, std::vector<int>(4, 0));
}
