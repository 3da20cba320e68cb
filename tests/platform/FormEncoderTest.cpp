/*
 * Checks the form body text: how each kind of value is written and escaped, and in which order the
 * fields appear.
 */
#include "platform/FormEncoder.h"

#include <gtest/gtest.h>
#include <limits>

using namespace korvana::platform;

TEST(FormEncoder, WritesEachValueKindPercentEncoded) {
    struct Case {
        FormEncoder::Value value;
        const char* wire;
    };
    // Text is escaped byte by byte as UTF-8, so four Arabic letters become eight escapes. A null
    // string still writes its field, as "f=" with nothing after it.
    const Case cases[] = {
        {QStringLiteral("a+b"), "a%2Bb"}, // never a raw "+", which the server reads as a space
        {QStringLiteral("a b"), "a%20b"},
        {QStringLiteral("x=1&y=2"), "x%3D1%26y%3D2"},
        {QStringLiteral("AZaz09-._~"), "AZaz09-._~"},
        {QStringLiteral("{\"1\":2}"), "%7B%221%22%3A2%7D"},
        {QString::fromUtf8("سلام"), "%D8%B3%D9%84%D8%A7%D9%85"},
        {QStringLiteral("%/?#[]@!$'()*,;\n"), "%25%2F%3F%23%5B%5D%40%21%24%27%28%29%2A%2C%3B%0A"},
        {QString(), ""},
        {qint64(-42), "-42"},
        {std::numeric_limits<quint64>::max(), "18446744073709551615"},
        {std::numeric_limits<qint64>::min(), "-9223372036854775808"},
        {true, "1"},
        {false, "0"},
    };
    for (const Case& c : cases) {
        Form form;
        form.set(QStringLiteral("f"), c.value);
        EXPECT_EQ(FormEncoder::encode(form), QByteArray("f=") + c.wire) << c.wire;
    }
}

TEST(FormEncoder, KeepsFieldOrderAndReplacesARepeatedNameInPlace) {
    Form form;
    // The second page value takes the place of the first, between action and exist, so four calls
    // leave three fields.
    form.setText("action", "index").setInt("page", 2).setBool("exist", true).setInt("page", 3);
    EXPECT_EQ(FormEncoder::encode(form), "action=index&page=3&exist=1");
    EXPECT_EQ(form.fields().size(), 3u);
    EXPECT_EQ(form.value(u"page"), FormEncoder::Value(qint64(3)));
    EXPECT_FALSE(form.contains(u"missing"));
    EXPECT_EQ(FormEncoder::encode(Form{}), "");
}
