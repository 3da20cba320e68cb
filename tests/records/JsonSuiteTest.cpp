#include "records/JsonReader.h"
#include "records/home/IndexItem.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace korvana;

// The public JSON parsing suite: y_ files are valid documents, n_ files are not, i_ files are
// left to the parser. Every file also goes through the store-index decoder, which must fail or
// pass cleanly on all of them.
TEST(JsonSuiteTest, EveryParsingCaseIsJudgedRightAndNothingCrashes) {
    const QDir dir(QStringLiteral(KORVANA_SHARED_TESTDATA "/json-test-suite/test_parsing"));
    if (!dir.exists())
        GTEST_SKIP() << "JSON parsing suite not found at " << dir.path().toStdString();

    const QStringList files = dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty());
    int valid = 0, invalid = 0;
    for (const QString& name : files) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray bytes = file.readAll();

        const auto any = decodeAnswer<JsonAnswer>(bytes);
        const auto index = decodeAnswer<IndexItem>(bytes);
        if (!any) {
            EXPECT_EQ(any.failure().kind, Failure::Kind::Decoding);
        }
        if (!index) {
            EXPECT_EQ(index.failure().kind, Failure::Kind::Decoding);
        }

        if (name.startsWith(u"y_")) {
            EXPECT_TRUE(any) << name.toStdString();
            ++valid;
        } else if (name.startsWith(u"n_")) {
            EXPECT_FALSE(any) << name.toStdString() << " accepted";
            EXPECT_FALSE(index) << name.toStdString() << " accepted as a store index";
            ++invalid;
        }
    }
    EXPECT_GT(valid, 0);
    EXPECT_GT(invalid, 0);
}
