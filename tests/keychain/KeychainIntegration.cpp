// Runs against the real Secret Service: scripts/test starts it inside a private D-Bus session with
// an unlocked keyring.

#include "platform/SecureStore.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

using korvana::platform::KeychainSecureStore;

namespace {

const QString kName = QStringLiteral("UserToken");
const char* kChildFlag = "KORVANA_KEYCHAIN_NO_BUS_CHILD";

// Each run uses a service of its own, so it never meets entries of another run or of the app.
QString freshService() {
    return QStringLiteral("KorvanaTest-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace

TEST(KeychainIntegration, ValueSurvivesIntoAFreshStoreUntilRemoved) {
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        << "needs a D-Bus session with an unlocked keyring (scripts/test starts one)";
    const QString service = freshService();

    // An empty token is still a token (a signed-in user), so it must come back as a text.
    for (const QString& token : {QStringLiteral("tok-\u0645-1"), QString()}) {
        SCOPED_TRACE(token.toStdString());
        {
            KeychainSecureStore writer(service);
            EXPECT_EQ(writer.read(kName), std::nullopt);
            writer.write(kName, token);
            ASSERT_TRUE(writer.waitForPendingJobs(10000));
            ASSERT_TRUE(writer.isReachable());
        }
        {
            KeychainSecureStore reader(service);
            EXPECT_EQ(reader.read(kName), std::optional<QString>(token));
            EXPECT_TRUE(reader.isReachable());
            reader.remove(kName);
            EXPECT_EQ(reader.read(kName), std::nullopt);
            ASSERT_TRUE(reader.waitForPendingJobs(10000));
        }
        KeychainSecureStore after(service);
        EXPECT_EQ(after.read(kName), std::nullopt);
        EXPECT_TRUE(after.isReachable());
    }
}

// The other half runs in a child process whose bus address leads nowhere: the D-Bus connection of
// a process is made once, so this process could not lose its bus for one test.
TEST(KeychainIntegration, WithoutABusValuesStayInMemoryOnly) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildFlag), QStringLiteral("1"));
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
               QStringLiteral("unix:path=") + home.path() + QStringLiteral("/no-bus"));
    env.remove(QStringLiteral("DISPLAY")); // no bus may be started on an X display either
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data"));

    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=KeychainNoBus.*")});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString output = QString::fromUtf8(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();

    // Nothing of the token may have landed in a file instead.
    QDirIterator files(home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_FALSE(file.readAll().contains("no-bus-token")) << file.fileName().toStdString();
    }
}

TEST(KeychainNoBus, ReadFallsBackToMemoryForTheRun) {
    if (!qEnvironmentVariableIsSet(kChildFlag))
        GTEST_SKIP() << "runs as the child of WithoutABusValuesStayInMemoryOnly";
    KeychainSecureStore store(freshService(), 3000);
    EXPECT_EQ(store.read(kName), std::nullopt);
    EXPECT_FALSE(store.isReachable());
    store.write(kName, QStringLiteral("no-bus-token"));
    EXPECT_EQ(store.read(kName), std::optional<QString>(QStringLiteral("no-bus-token")));
    EXPECT_TRUE(store.waitForPendingJobs(1000));
    store.remove(kName);
    EXPECT_EQ(store.read(kName), std::nullopt);
}
