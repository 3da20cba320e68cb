// Runs against the real Secret Service: scripts/test starts it inside a private D-Bus session with
// an unlocked keyring.

#include "Wait.h"
#include "base/Setting.h"
#include "platform/SecureStore.h"
#include "platform/UserDefaults.h"
#include "platform/VirtualClock.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>

#include <gtest/gtest.h>
#include <signal.h>

using korvana::Setting;
using korvana::platform::KeychainSecureStore;

namespace {

const QString kName = QStringLiteral("UserToken");
const char* kChildFlag = "KORVANA_KEYCHAIN_NO_BUS_CHILD";
// The next start of a signed-out run: "paused" or "resumed", with its service and settings file.
const char* kNextStartFlag = "KORVANA_KEYCHAIN_NEXT_START";
const char* kServiceVar = "KORVANA_KEYCHAIN_SERVICE";
const char* kSettingsVar = "KORVANA_KEYCHAIN_SETTINGS";
const QString kSignedOut = QStringLiteral("SignedOut");

// Each run uses a service of its own, so it never meets entries of another run or of the app.
QString freshService() {
    return QStringLiteral("KorvanaTest-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// The process of the secret service on this bus, so a test can pause it.
pid_t secretServicePid() {
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    if (!bus)
        return 0;
    const QDBusReply<uint> pid = bus->servicePid(QStringLiteral("org.freedesktop.secrets"));
    return pid.isValid() ? static_cast<pid_t>(pid.value()) : 0;
}

// Pauses the secret service until the end of the scope (or resume()). Never signals a pid of 0
// or less: that would stop this process group or every process.
class PausedService {
public:
    explicit PausedService(pid_t pid)
        : m_pid(pid > 0 ? pid : 0) {
        if (m_pid > 0)
            ::kill(m_pid, SIGSTOP);
    }
    PausedService(const PausedService&) = delete;
    PausedService& operator=(const PausedService&) = delete;
    ~PausedService() { resume(); }
    void resume() {
        if (m_pid > 0)
            ::kill(m_pid, SIGCONT);
        m_pid = 0;
    }

private:
    pid_t m_pid;
};

// A secret as the Secret Service passes it: session, parameters, value, content type.
struct Secret {
    QDBusObjectPath session;
    QByteArray parameters;
    QByteArray value;
    QString contentType;
};

QDBusArgument& operator<<(QDBusArgument& out, const Secret& secret) {
    out.beginStructure();
    out << secret.session << secret.parameters << secret.value << secret.contentType;
    out.endStructure();
    return out;
}

const QDBusArgument& operator>>(const QDBusArgument& in, Secret& secret) {
    in.beginStructure();
    in >> secret.session >> secret.parameters >> secret.value >> secret.contentType;
    in.endStructure();
    return in;
}

const QString kSecrets = QStringLiteral("org.freedesktop.secrets");
const QString kLogin = QStringLiteral("/org/freedesktop/secrets/collection/login");

QDBusMessage callSecrets(const QString& interface, const QString& method,
                         const QVariantList& arguments) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        kSecrets, QStringLiteral("/org/freedesktop/secrets"), interface, method);
    call.setArguments(arguments);
    return QDBusConnection::sessionBus().call(call);
}

// Locks the keyring, so the keychain answers writes with an error.
bool lockKeyring() {
    const QDBusMessage reply =
        callSecrets(QStringLiteral("org.freedesktop.Secret.Service"), QStringLiteral("Lock"),
                    {QVariant::fromValue(QList<QDBusObjectPath>{QDBusObjectPath(kLogin)})});
    return reply.type() == QDBusMessage::ReplyMessage;
}

// Unlocks it again with the password scripts/test gave it, without a prompt.
bool unlockKeyring() {
    qDBusRegisterMetaType<Secret>();
    const QDBusMessage opened =
        callSecrets(QStringLiteral("org.freedesktop.Secret.Service"), QStringLiteral("OpenSession"),
                    {QStringLiteral("plain"), QVariant::fromValue(QDBusVariant(QString()))});
    if (opened.type() != QDBusMessage::ReplyMessage || opened.arguments().size() < 2) {
        ADD_FAILURE() << opened.errorMessage().toStdString();
        return false;
    }
    Secret secret{opened.arguments().at(1).value<QDBusObjectPath>(),
                  {},
                  "korvana-test\n",
                  QStringLiteral("text/plain")};
    const QDBusMessage reply =
        callSecrets(QStringLiteral("org.gnome.keyring.InternalUnsupportedGuiltRiddenInterface"),
                    QStringLiteral("UnlockWithMasterPassword"),
                    {QVariant::fromValue(QDBusObjectPath(kLogin)), QVariant::fromValue(secret)});
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    return reply.type() == QDBusMessage::ReplyMessage;
}

// Loads the name and waits for the store's answer; false when it failed or timed out.
bool loadNow(KeychainSecureStore& store, int timeoutMs = 15000) {
    auto answer = std::make_shared<std::optional<bool>>();
    store.load(kName, [answer](bool answered) { *answer = answered; });
    EXPECT_TRUE(korvana::test::waitUntil([&] { return answer->has_value(); }, timeoutMs));
    return answer->value_or(false);
}

// What a fresh start would find in the keychain.
std::optional<QString> readBack(KeychainSecureStore& store) {
    EXPECT_TRUE(loadNow(store));
    return store.read(kName);
}

// Runs this test program again as a new process with the given tests and environment; its output
// is what gtest printed. A new process is a new start: nothing of this one's keychain calls.
struct Child {
    int exitCode = -1;
    QString output;
};
Child runChild(const QString& filter, const QProcessEnvironment& env) {
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=") + filter});
    EXPECT_TRUE(child.waitForFinished(60000));
    return {child.exitCode(), QString::fromUtf8(child.readAll())};
}

void expectPassedOne(const Child& child) {
    EXPECT_EQ(child.exitCode, 0) << child.output.toStdString();
    EXPECT_TRUE(child.output.contains(QStringLiteral("[  PASSED  ] 1 test")))
        << child.output.toStdString();
}

// One run of the app as far as sign-in goes: its settings file and the real keychain under
// service, installed for the whole process until the end of the scope.
class AppRun {
public:
    AppRun(const QString& settingsFile, const QString& service,
           int removeAttempts = KeychainSecureStore::defaultRemoveAttempts)
        : defaults(settingsFile)
        , store(service, 3000, removeAttempts) {
        korvana::platform::UserDefaults::setStandard(&defaults);
        korvana::platform::SecureStore::setShared(&store);
        Setting::shared().resetForTesting();
    }
    ~AppRun() {
        Setting::shared().resetForTesting();
        korvana::platform::SecureStore::setShared(nullptr);
        korvana::platform::UserDefaults::setStandard(nullptr);
    }
    korvana::platform::FileUserDefaults defaults;
    KeychainSecureStore store;
};

} // namespace

Q_DECLARE_METATYPE(Secret)

// A keychain that is slow to answer once must not turn the later sign-out into a memory-only one:
// the next start would find the old token and be signed in again.
TEST(KeychainIntegration, SignOutAfterASlowReadStillReachesTheKeychain) {
    const QString service = freshService();
    {
        KeychainSecureStore writer(service);
        writer.write(kName, QStringLiteral("tok-A"));
        ASSERT_TRUE(writer.waitForPendingJobs(10000));
    }
    const pid_t pid = secretServicePid();
    ASSERT_GT(pid, 0);
    KeychainSecureStore store(service, 300);
    bool removed = false;
    {
        PausedService paused(pid);
        EXPECT_FALSE(loadNow(store)); // no answer in time
        EXPECT_FALSE(store.known(kName).has_value());
        store.remove(kName, [&](bool stored) { removed = stored; });
        EXPECT_TRUE(store.known(kName).has_value()); // signed out in memory at once
        korvana::test::processEvents();
        EXPECT_FALSE(removed); // not reported done while the keychain holds the token
    }
    ASSERT_TRUE(store.waitForPendingJobs(30000));
    EXPECT_TRUE(removed);
    EXPECT_TRUE(store.isReachable());
    KeychainSecureStore after(service);
    EXPECT_EQ(readBack(after), std::nullopt);
}

// A read that timed out is asked again at the next load, and a sign-in made after it still
// reaches the keychain.
TEST(KeychainIntegration, ReadAfterASlowReadAsksAgainAndWritesReachTheKeychain) {
    const QString service = freshService();
    {
        KeychainSecureStore writer(service);
        writer.write(kName, QStringLiteral("tok-A"));
        ASSERT_TRUE(writer.waitForPendingJobs(10000));
    }
    const pid_t pid = secretServicePid();
    ASSERT_GT(pid, 0);
    KeychainSecureStore store(service, 300);
    {
        PausedService paused(pid);
        EXPECT_FALSE(loadNow(store));
    }
    EXPECT_EQ(readBack(store), std::optional<QString>(QStringLiteral("tok-A")));
    store.write(kName, QStringLiteral("tok-B"));
    ASSERT_TRUE(store.waitForPendingJobs(10000));
    KeychainSecureStore after(service);
    EXPECT_EQ(readBack(after), std::optional<QString>(QStringLiteral("tok-B")));
}

// A keychain that answers one write with an error (here: locked) stays in use: the sign-in made
// after it reaches the keychain, so the next start finds that token and not an older one.
TEST(KeychainIntegration, AWriteErrorLeavesLaterWritesGoingToTheKeychain) {
    const QString service = freshService();
    KeychainSecureStore store(service);
    EXPECT_EQ(readBack(store), std::nullopt);
    ASSERT_TRUE(lockKeyring());
    std::optional<bool> first;
    store.write(kName, QStringLiteral("tok-A"), [&](bool stored) { first = stored; });
    ASSERT_TRUE(store.waitForPendingJobs(10000));
    EXPECT_EQ(first, false); // an error, reported as one
    EXPECT_TRUE(store.isReachable());
    EXPECT_EQ(store.read(kName), std::optional<QString>(QStringLiteral("tok-A"))); // this run

    ASSERT_TRUE(unlockKeyring());
    std::optional<bool> second;
    store.write(kName, QStringLiteral("tok-B"), [&](bool stored) { second = stored; });
    ASSERT_TRUE(store.waitForPendingJobs(10000));
    EXPECT_EQ(second, true);
    KeychainSecureStore after(service);
    EXPECT_EQ(readBack(after), std::optional<QString>(QStringLiteral("tok-B")));
}

// Reading the token must never run other events in the middle of the caller's code.
TEST(KeychainIntegration, ReadingRunsNoOtherEvents) {
    KeychainSecureStore store(freshService());
    bool ranMeanwhile = false;
    QTimer::singleShot(0, [&] { ranMeanwhile = true; });
    store.load(kName, [](bool) {});
    (void)store.read(kName);
    EXPECT_FALSE(ranMeanwhile);
    EXPECT_TRUE(loadNow(store));
}

TEST(KeychainIntegration, ValueSurvivesIntoAFreshStoreUntilRemoved) {
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        << "needs a D-Bus session with an unlocked keyring (scripts/test starts one)";
    const QString service = freshService();

    // An empty token is still a token (a signed-in user), so it must come back as a text.
    for (const QString& token : {QStringLiteral("tok-\u0645-1"), QString()}) {
        SCOPED_TRACE(token.toStdString());
        {
            KeychainSecureStore writer(service);
            EXPECT_EQ(readBack(writer), std::nullopt);
            writer.write(kName, token);
            ASSERT_TRUE(writer.waitForPendingJobs(10000));
            ASSERT_TRUE(writer.isReachable());
        }
        {
            KeychainSecureStore reader(service);
            EXPECT_EQ(readBack(reader), std::optional<QString>(token));
            EXPECT_TRUE(reader.isReachable());
            reader.remove(kName);
            EXPECT_EQ(reader.read(kName), std::nullopt);
            ASSERT_TRUE(reader.waitForPendingJobs(10000));
        }
        KeychainSecureStore after(service);
        EXPECT_EQ(readBack(after), std::nullopt);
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

    expectPassedOne(runChild(QStringLiteral("KeychainNoBus.*"), env));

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
    EXPECT_FALSE(loadNow(store));
    EXPECT_EQ(store.known(kName), std::make_optional(std::optional<QString>())); // known absent
    EXPECT_FALSE(store.isReachable());
    store.write(kName, QStringLiteral("no-bus-token"));
    EXPECT_EQ(store.read(kName), std::optional<QString>(QStringLiteral("no-bus-token")));
    EXPECT_TRUE(store.waitForPendingJobs(1000));
    store.remove(kName);
    EXPECT_EQ(store.read(kName), std::nullopt);
}

// A sign-out while the keychain is stuck: every removal of the token times out and the run gives
// up, yet the next starts are signed out, whether the keychain is still stuck or answers again,
// and the one it answers removes the token and the sign-out mark. Each send to the stuck keychain
// fails only when its bus call times out (about 25 s), so this run sends two, not the app's six;
// the delay between them passes on the virtual clock.
TEST(KeychainIntegration, SignOutTheKeychainNeverTookStaysSignedOutAtTheNextStarts) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString settingsFile = dir.filePath(QStringLiteral("settings.json"));
    const QString service = freshService();
    std::unique_ptr<PausedService> paused;
    {
        korvana::platform::ScopedVirtualClock clock;
        AppRun run(settingsFile, service, 2);
        std::optional<bool> signedIn;
        Setting::shared().signIn(QStringLiteral("tok-A"), QStringLiteral("ali"),
                                 [&](bool stored) { signedIn = stored; });
        ASSERT_TRUE(korvana::test::waitUntil([&] { return signedIn.has_value(); }, 15000));
        ASSERT_EQ(signedIn, true);

        const pid_t pid = secretServicePid();
        ASSERT_GT(pid, 0);
        paused = std::make_unique<PausedService>(pid);
        std::optional<bool> signedOut;
        Setting::shared().logout([&](bool stored) { signedOut = stored; });
        EXPECT_FALSE(Setting::shared().isLoggedIn());
        // On disk before the keychain has been asked anything: a run that ends now is signed out.
        EXPECT_TRUE(korvana::platform::FileUserDefaults(settingsFile).contains(kSignedOut));
        ASSERT_TRUE(korvana::test::waitUntil(
            clock.clock, [&] { return signedOut.has_value(); }, 120000));
        EXPECT_EQ(signedOut, false);                  // every send failed
        EXPECT_TRUE(run.store.waitForPendingJobs(0)); // and the run has given up
        EXPECT_EQ(clock.clock.elapsedMs(), KeychainSecureStore::removeRetryMs); // one retry
    }

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kServiceVar), service);
    env.insert(QString::fromLatin1(kSettingsVar), settingsFile);
    for (const QString& phase : {QStringLiteral("paused"), QStringLiteral("resumed")}) {
        SCOPED_TRACE(phase.toStdString());
        if (phase == QStringLiteral("resumed")) {
            paused.reset();
            // The keychain still holds the token: the start after this is the one that must not
            // be signed in by it.
            KeychainSecureStore keychain(service);
            ASSERT_EQ(readBack(keychain), std::optional<QString>(QStringLiteral("tok-A")));
        }
        env.insert(QString::fromLatin1(kNextStartFlag), phase);
        expectPassedOne(runChild(QStringLiteral("KeychainNextStart.*"), env));
    }
    KeychainSecureStore after(service);
    EXPECT_EQ(readBack(after), std::nullopt);
    EXPECT_FALSE(korvana::platform::FileUserDefaults(settingsFile).contains(kSignedOut));
}

// Starts as the splash screen does, reading the token before anything else, on the settings and
// keychain of the signed-out run above.
TEST(KeychainNextStart, IsSignedOut) {
    const QString phase = qEnvironmentVariable(kNextStartFlag);
    if (phase.isEmpty())
        GTEST_SKIP()
            << "runs as the child of SignOutTheKeychainNeverTookStaysSignedOutAtTheNextStarts";
    AppRun run(qEnvironmentVariable(kSettingsVar), qEnvironmentVariable(kServiceVar));
    bool loaded = false;
    Setting::shared().loadToken([&] { loaded = true; });
    korvana::test::processEvents();
    // Known at once, without waiting for the keychain: the first screen is not held up by it.
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(Setting::shared().tokenKnown());
    EXPECT_FALSE(Setting::shared().isLoggedIn());
    EXPECT_NE(Setting::shared().userKey(), QStringLiteral("ali"));
    if (phase == QStringLiteral("resumed")) {
        // Still signed out once the keychain has answered, and the removal the first run could not
        // finish is sent again now, the mark going with it.
        EXPECT_TRUE(loadNow(run.store));
        EXPECT_FALSE(Setting::shared().isLoggedIn());
        EXPECT_TRUE(
            korvana::test::waitUntil([&] { return !run.defaults.contains(kSignedOut); }, 15000));
        EXPECT_TRUE(run.store.waitForPendingJobs(10000));
    }
}
