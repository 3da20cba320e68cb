/*
 * Writes settings through a file-backed store, ends it, and opens a second store on the same path
 * to see what survived with which type. Damaged files go through the same path: the store has to
 * open empty, accept a value and write a file the next store can read. The in-memory store is held
 * to the same rule for text, that a stored value of another type gives no string. The file tests
 * share a fixture whose temporary directory lasts for one test.
 */
#include "platform/UserDefaults.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using korvana::platform::FileUserDefaults;
using korvana::platform::MemoryUserDefaults;

namespace {

class FileUserDefaultsTest : public ::testing::Test {
protected:
    QString path() const { return dir.filePath(QStringLiteral("defaults.json")); }
    QTemporaryDir dir;
};

} // namespace

// A value read back in a later run has the type it was written with: the "not a text" rules of
// the settings depend on it.
TEST_F(FileUserDefaultsTest, ValuesKeepTheirTypeAcrossRuns) {
    ASSERT_TRUE(dir.isValid());
    {
        // The inner scope destroys this store before the file is touched below.
        FileUserDefaults first(path());
        first.setValue(QStringLiteral("Language"), QStringLiteral("fa"));
        first.setValue(QStringLiteral("digits"), QStringLiteral("42"));
        first.setValue(QStringLiteral("number"), 42);
        first.setValue(QStringLiteral("flag"), true);
        first.setValue(QStringLiteral("list"), QStringList{QStringLiteral("a")});
        first.setValue(QStringLiteral("gone"), QStringLiteral("x"));
        // Set and removed before synchronize(), so the second store must not find the key.
        first.remove(QStringLiteral("gone"));
        first.synchronize();
    }
    // QSettings keeps the files it parsed in a process-wide cache; a changed size makes the next
    // store parse the file as a new run would.
    {
        // A newline after the JSON root is plain whitespace, so the file grows by one byte while
        // its values stay the same.
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("\n");
    }
    FileUserDefaults second(path());
    EXPECT_EQ(second.string(QStringLiteral("Language")), QStringLiteral("fa"));
    EXPECT_EQ(second.string(QStringLiteral("digits")), QStringLiteral("42"));
    // The number 42 gives no string although the text "42" above does; value() still hands it out
    // as a number.
    EXPECT_EQ(second.string(QStringLiteral("number")), std::nullopt);
    EXPECT_EQ(second.value(QStringLiteral("number")).toLongLong(), 42);
    // The type is compared, not toBool(), because a QVariant holding the text "true" would convert
    // to true as well.
    EXPECT_EQ(second.value(QStringLiteral("flag")).typeId(), QMetaType::Bool);
    EXPECT_EQ(second.string(QStringLiteral("list")), std::nullopt);
    EXPECT_FALSE(second.contains(QStringLiteral("gone")));
    EXPECT_FALSE(second.contains(QStringLiteral("language"))); // keys are case-sensitive
}

TEST_F(FileUserDefaultsTest, UnreadableFileStartsEmptyAndIsWrittenAfresh) {
    ASSERT_TRUE(dir.isValid());
    // An object cut off before its brace, valid JSON whose root is an array, and bytes that are no
    // JSON at all. The last needs its length of 3 given, as the constructor would otherwise stop
    // at the zero byte and keep 2.
    for (const QByteArray& content : {QByteArray("{\"Language\": \"fa\""), QByteArray("[1, 2]"),
                                      QByteArray("\xff\xfe\x00", 3)}) {
        SCOPED_TRACE(content.toStdString());
        QFile file(path());
        // Truncate discards what the previous round's store wrote; close() then flushes the
        // content before the store opens the file.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        {
            FileUserDefaults broken(path());
            EXPECT_FALSE(broken.contains(QStringLiteral("Language")));
            broken.setValue(QStringLiteral("Direction"), QStringLiteral("ltr"));
            broken.synchronize();
        }
        EXPECT_EQ(FileUserDefaults(path()).string(QStringLiteral("Direction")),
                  QStringLiteral("ltr"));
    }
}

TEST(MemoryUserDefaultsTest, StringAnswersOnlyForATextValue) {
    MemoryUserDefaults defaults;
    // A null QString still counts as text: the answer is an optional holding an empty string,
    // which differs from nullopt.
    defaults.setValue(QStringLiteral("text"), QString());
    defaults.setValue(QStringLiteral("number"), 7);
    // QVariant can convert a QByteArray to a QString, so this case fails if string() asks for
    // convertibility instead of the stored type.
    defaults.setValue(QStringLiteral("bytes"), QByteArray("ltr"));
    EXPECT_EQ(defaults.string(QStringLiteral("text")), QString());
    EXPECT_EQ(defaults.string(QStringLiteral("number")), std::nullopt);
    EXPECT_EQ(defaults.string(QStringLiteral("bytes")), std::nullopt);
    EXPECT_EQ(defaults.string(QStringLiteral("absent")), std::nullopt);
}
