#include "base/Setting.h"

#include "Wait.h"
#include "base/AppValues.h"
#include "base/SettingValue.h"
#include "base/TextTable.h"
#include "platform/SecureStore.h"
#include "platform/UserDefaults.h"
#include "platform/VirtualClock.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace korvana;

namespace {

const QString kToken = QStringLiteral("UserToken");
const QString kUserName = QStringLiteral("Username");
const QString kUnique = QStringLiteral("unique");

// A secure store that holds every load and change until the test answers it, as a slow keychain
// would.
class HeldSecureStore : public platform::SecureStore {
public:
    Known known(const QString& name) const override {
        const auto it = values.constFind(name);
        return it == values.constEnd() ? Known() : Known(*it);
    }
    void load(const QString&, Done done) override { loads.append(std::move(done)); }
    void store(const QString& name, const std::optional<QString>& value, Done done) override {
        values.insert(name, value);
        changes.append({value, std::move(done)});
    }
    // Answers the oldest change held.
    void finishChange(bool stored) {
        ASSERT_FALSE(changes.isEmpty());
        const Done done = changes.takeFirst().second;
        if (done)
            done(stored);
    }
    void answerLoads(std::optional<QString> value) {
        values.insert(kToken, value);
        const QList<Done> waiting = std::exchange(loads, {});
        for (const Done& done : waiting)
            if (done)
                done(true);
    }

    QHash<QString, std::optional<QString>> values;
    QList<Done> loads;
    QList<std::pair<std::optional<QString>, Done>> changes;
};

// Every test starts from a fresh install: empty stores, no server texts, no store index.
class SettingTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::UserDefaults::setStandard(&defaults);
        platform::SecureStore::setShared(&secure);
        Setting::shared().texts.clear();
        AppValues::resetForTesting();
    }
    void TearDown() override {
        Setting::shared().resetForTesting();
        platform::UserDefaults::setStandard(nullptr);
        platform::SecureStore::setShared(nullptr);
        Setting::shared().texts.clear();
        AppValues::resetForTesting();
    }

    static IndexItemDataAppSetting settings(const QString& registerType,
                                            std::optional<QString> loginVerifyType) {
        IndexItemDataAppSetting s;
        s.registerType = registerType;
        s.loginVerifyType = std::move(loginVerifyType);
        return s;
    }

    platform::MemoryUserDefaults defaults;
    platform::MemorySecureStore secure;
};

class SlowKeychainTest : public SettingTest {
protected:
    void SetUp() override {
        SettingTest::SetUp();
        platform::SecureStore::setShared(&held);
    }
    HeldSecureStore held;
};

} // namespace

TEST_F(SettingTest, DirectionIsRightToLeftUnlessExactlyLtr) {
    struct Case {
        QVariant stored; // invalid: nothing stored
        bool rtl;
    };
    const Case cases[] = {
        {QVariant(), true},
        {QStringLiteral("rtl"), true},
        {QStringLiteral("ltr"), false},
        {QStringLiteral("LTR"), true},
        {QStringLiteral(" ltr"), true},
        {QString(), true},
        {QByteArray("ltr"), true}, // not a text
    };
    for (const Case& c : cases) {
        if (c.stored.isValid())
            defaults.setValue(QStringLiteral("Direction"), c.stored);
        else
            defaults.remove(QStringLiteral("Direction"));
        EXPECT_EQ(isRTL(), c.rtl) << c.stored.toString().toStdString();
    }
}

TEST_F(SettingTest, LanguageIsTheStoredTextElsePersian) {
    EXPECT_EQ(currentLanguage(), QStringLiteral("fa"));
    defaults.setValue(QStringLiteral("Language"), QStringLiteral("en"));
    EXPECT_EQ(currentLanguage(), QStringLiteral("en"));
    defaults.setValue(QStringLiteral("Language"), 5);
    EXPECT_EQ(currentLanguage(), QStringLiteral("fa"));
}

TEST_F(SettingTest, TypedKeysReadOnlyTheirTypeAndWriteThrough) {
    EXPECT_EQ(settings::currency.get(), std::nullopt);
    EXPECT_EQ(storedCurrency(), QString());
    settings::currency.set(QStringLiteral("تومان"));
    EXPECT_EQ(defaults.string(QStringLiteral("Currency")), QStringLiteral("تومان"));
    EXPECT_EQ(storedCurrency(), QStringLiteral("تومان"));
    EXPECT_EQ(defaults.syncCount, 1);

    // Another type under the key reads as absent, but the key is there.
    defaults.setValue(QStringLiteral("MasterColor"), 42);
    EXPECT_EQ(settings::masterColor.get(), std::nullopt);
    EXPECT_EQ(settings::masterColor.get(QStringLiteral("#FFFFFF")), QStringLiteral("#FFFFFF"));
    EXPECT_TRUE(settings::masterColor.exists());

    settings::splashLogo.set(QStringLiteral("a.png"), false);
    EXPECT_EQ(defaults.syncCount, 1); // left to a later call
    settings::splashLogo.remove();
    EXPECT_FALSE(settings::splashLogo.exists());
    EXPECT_EQ(defaults.syncCount, 2);
}

TEST_F(SettingTest, UserKeyIsMadeOncePerInstallAndKeptAcrossSignOut) {
    const QString made = Setting::shared().userKey();
    static const QRegularExpression uuid(
        QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    EXPECT_TRUE(uuid.match(made).hasMatch()) << made.toStdString();
    EXPECT_EQ(defaults.string(kUnique), made);
    EXPECT_EQ(defaults.syncCount, 1);

    EXPECT_EQ(Setting::shared().userKey(), made);
    EXPECT_EQ(defaults.syncCount, 1); // not stored again

    Setting::shared().signIn(QStringLiteral("t"), QStringLiteral("ali@example.com"));
    EXPECT_EQ(Setting::shared().userKey(), QStringLiteral("ali@example.com"));
    Setting::shared().logout();
    EXPECT_EQ(Setting::shared().userKey(), made);
}

TEST_F(SettingTest, UserKeyTreatsStoredValuesThatAreNotTextsAsAbsent) {
    defaults.setValue(kUserName, 42);
    defaults.setValue(kUnique, QStringLiteral("ABC"));
    EXPECT_EQ(Setting::shared().userKey(), QStringLiteral("ABC"));

    defaults.setValue(kUnique, 7);
    const QString made = Setting::shared().userKey();
    EXPECT_EQ(made.size(), 36);
    EXPECT_EQ(defaults.string(kUnique), made);
}

TEST_F(SettingTest, SignInAndLogout) {
    EXPECT_FALSE(Setting::shared().isLoggedIn());

    // An empty token is still a stored token.
    Setting::shared().signIn(QString(), QStringLiteral("ali"));
    EXPECT_TRUE(Setting::shared().isLoggedIn());
    EXPECT_EQ(Setting::shared().token(), QString());

    Setting::shared().signIn(QStringLiteral("secret"), QStringLiteral("ali"));
    EXPECT_EQ(secure.read(kToken), QStringLiteral("secret"));
    EXPECT_FALSE(defaults.contains(kToken)); // the token never goes to the plain store
    EXPECT_EQ(defaults.string(kUserName), QStringLiteral("ali"));

    defaults.setValue(QStringLiteral("Language"), QStringLiteral("en"));
    const QString unique = QStringLiteral("11111111-2222-3333-4444-555555555555");
    defaults.setValue(kUnique, unique);
    Setting::shared().texts = {QStringLiteral("v1")};
    AppValues::shared().setCartCount(3);
    IndexItemDataAppInfo info;
    info.creditBalance = 250000;
    AppValues::shared().setAppInfo(info);
    const int syncs = defaults.syncCount;

    Setting::shared().logout();
    EXPECT_FALSE(Setting::shared().isLoggedIn());
    // The wallet credit and the cart count were the user's: the next user to sign in does not
    // see them.
    EXPECT_EQ(appInfo()->creditBalance, 0);
    EXPECT_EQ(cartCount(), 0);
    EXPECT_FALSE(defaults.contains(kUserName));
    EXPECT_GT(defaults.syncCount, syncs);
    // Everything else stays.
    EXPECT_EQ(defaults.string(QStringLiteral("Language")), QStringLiteral("en"));
    EXPECT_EQ(defaults.string(kUnique), unique);
    EXPECT_EQ(Setting::shared().texts, QStringList{QStringLiteral("v1")});
}

TEST_F(SettingTest, OldTokenInTheUserDefaultsMovesToTheSecureStore) {
    defaults.setValue(kToken, QStringLiteral("old-token"));
    EXPECT_TRUE(Setting::shared().isLoggedIn());
    EXPECT_EQ(secure.read(kToken), QStringLiteral("old-token"));
    EXPECT_FALSE(defaults.contains(kToken));
    EXPECT_GE(defaults.syncCount, 1);
    EXPECT_EQ(Setting::shared().token(), QStringLiteral("old-token"));
}

TEST_F(SettingTest, OldValueThatIsNotATextIsNoTokenAndIsDropped) {
    defaults.setValue(kToken, 12345);
    EXPECT_FALSE(Setting::shared().isLoggedIn());
    EXPECT_FALSE(defaults.contains(kToken));
    EXPECT_EQ(secure.read(kToken), std::nullopt);
}

TEST_F(SettingTest, OldTokenNeverOutlivesALaterSignInOrLogout) {
    defaults.setValue(kToken, QStringLiteral("old-token"));
    Setting::shared().logout();
    EXPECT_FALSE(Setting::shared().isLoggedIn());

    defaults.setValue(kToken, QStringLiteral("old-token"));
    Setting::shared().signIn(QStringLiteral("new-token"), QStringLiteral("ali"));
    EXPECT_EQ(Setting::shared().token(), QStringLiteral("new-token"));
}

TEST_F(SettingTest, SignInFormsFollowTheStoreSettings) {
    struct Case {
        std::optional<IndexItemDataAppSetting> appSetting;
        const char* title; // key of the identity field's caption
        bool password;
    };
    const Case cases[] = {
        {std::nullopt, "emailormobile", true},
        {settings(QStringLiteral("email"), std::nullopt), "email", true},
        {settings(QStringLiteral("email"), QStringLiteral("sms")), "email", true},
        {settings(QStringLiteral("mobile"), std::nullopt), "mobile", false},
        {settings(QStringLiteral("mobile"), QStringLiteral("sms")), "mobile", false},
        {settings(QStringLiteral("mobile"), QStringLiteral("password")), "mobile", true},
        {settings(QStringLiteral("mobile"), QStringLiteral("SMS")), "mobile", true},
        {settings(QStringLiteral("Mobile"), std::nullopt), "emailormobile", true},
        {settings(QStringLiteral("both"), std::nullopt), "emailormobile", true},
    };
    for (const Case& c : cases) {
        appSetting() = c.appSetting;
        const QString type = c.appSetting ? c.appSetting->registerType : QStringLiteral("-");
        EXPECT_EQ(loginFieldTitle(), localizedText(QString::fromLatin1(c.title)))
            << type.toStdString();
        EXPECT_EQ(passwordRequired(), c.password) << type.toStdString();
    }
}

TEST_F(SettingTest, FailureTextsKeepTheWordingOfTheirFirstRead) {
    // Read before the server texts arrive: the built-in wording stays for the run.
    const QString builtIn = localizedText(QStringLiteral("apiError"));
    EXPECT_EQ(apiErrorText(), builtIn);
    QStringList texts;
    for (int i = 0; i < 390; ++i)
        texts << QStringLiteral("server %1").arg(i);
    Setting::shared().texts = texts;
    EXPECT_EQ(apiErrorText(), builtIn);

    // Read after them: the server's wording stays, even after a language switch.
    EXPECT_EQ(reloginText(), QStringLiteral("server 5"));
    Setting::shared().texts.clear();
    EXPECT_EQ(reloginText(), QStringLiteral("server 5"));
}

// A process that ends while the token is still on its way to the keychain must not leave the new
// user's name next to the old user's token (or no token).
TEST_F(SlowKeychainTest, UserNameReachesTheDiskOnlyOnceTheTokenIsStored) {
    defaults.setValue(kUserName, QStringLiteral("ali"));
    std::optional<bool> reported;
    Setting::shared().signIn(QStringLiteral("tok-B"), QStringLiteral("bob"),
                             [&](bool stored) { reported = stored; });
    EXPECT_FALSE(defaults.contains(kUserName)); // ali's name went before bob's token came
    EXPECT_EQ(Setting::shared().userKey(), QStringLiteral("bob"));
    EXPECT_EQ(Setting::shared().token(), QStringLiteral("tok-B"));
    EXPECT_FALSE(reported);

    held.finishChange(true);
    EXPECT_EQ(defaults.string(kUserName), QStringLiteral("bob"));
    EXPECT_EQ(reported, true);
}

TEST_F(SlowKeychainTest, FailedTokenWriteKeepsTheNameInMemoryOnly) {
    Setting::shared().signIn(QStringLiteral("tok"), QStringLiteral("bob"));
    held.finishChange(false);
    EXPECT_FALSE(defaults.contains(kUserName));
    EXPECT_EQ(Setting::shared().userKey(), QStringLiteral("bob"));
    EXPECT_TRUE(Setting::shared().isLoggedIn());
}

TEST_F(SlowKeychainTest, SignOutRemovesTheNameFirstAndIsDoneOnlyWhenTheTokenIsGone) {
    Setting::shared().signIn(QStringLiteral("tok"), QStringLiteral("bob"));
    held.finishChange(true);

    std::optional<bool> reported;
    Setting::shared().logout([&](bool stored) { reported = stored; });
    EXPECT_FALSE(defaults.contains(kUserName));
    EXPECT_FALSE(Setting::shared().isLoggedIn());
    EXPECT_FALSE(reported);
    held.finishChange(false);
    EXPECT_EQ(reported, false);

    // A sign-in made before an older token write ends is the one whose name is kept.
    Setting::shared().signIn(QStringLiteral("tok-1"), QStringLiteral("first"));
    Setting::shared().signIn(QStringLiteral("tok-2"), QStringLiteral("second"));
    held.finishChange(true);
    EXPECT_FALSE(defaults.contains(kUserName));
    held.finishChange(true);
    EXPECT_EQ(defaults.string(kUserName), QStringLiteral("second"));
}

TEST_F(SlowKeychainTest, TokenIsReadOnceInTheBackgroundAndAskedAgainAfterAFailure) {
    bool loaded = false;
    Setting::shared().loadToken([&] { loaded = true; });
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(Setting::shared().tokenKnown());
    EXPECT_EQ(Setting::shared().token(), std::nullopt); // never waits
    // The read failed or timed out: the next read asks again.
    const QList<platform::SecureStore::Done> first = std::exchange(held.loads, {});
    ASSERT_FALSE(first.isEmpty());
    for (const auto& done : first)
        if (done)
            done(false);
    EXPECT_TRUE(loaded);
    EXPECT_FALSE(Setting::shared().isLoggedIn());
    EXPECT_EQ(held.loads.size(), 1);

    held.answerLoads(QStringLiteral("tok"));
    EXPECT_EQ(Setting::shared().token(), QStringLiteral("tok"));
    EXPECT_TRUE(Setting::shared().tokenKnown());
}

TEST_F(SlowKeychainTest, OldPlainTokenStaysUntilTheKeychainHoldsIt) {
    defaults.setValue(kToken, QStringLiteral("old-token"));
    Setting::shared().loadToken({});
    EXPECT_EQ(Setting::shared().token(), QStringLiteral("old-token"));
    EXPECT_TRUE(defaults.contains(kToken));
    EXPECT_EQ(held.changes.size(), 1); // one move at a time, however often the token is read
    held.finishChange(false);
    EXPECT_TRUE(defaults.contains(kToken)); // tried again at the next read

    EXPECT_EQ(Setting::shared().token(), QStringLiteral("old-token"));
    held.finishChange(true);
    EXPECT_FALSE(defaults.contains(kToken));
}

namespace {

// The keychain as another process that can be paused: what it holds outlives a run of the app
// (a new store on the same keychain is a new start), and while paused every load and change is
// answered only by the failure of a call that timed out, after 25 seconds on the clock.
class PausableKeychain {
public:
    QHash<QString, QString> held;
    bool paused = false;
};

class KeychainStore : public platform::SecureStore {
public:
    explicit KeychainStore(PausableKeychain& keychain)
        : m_keychain(keychain) {}

    Known known(const QString& name) const override {
        const auto it = m_known.constFind(name);
        return it == m_known.constEnd() ? Known() : Known(*it);
    }
    void load(const QString& name, Done done) override {
        answer([this, name, done](bool ok) {
            if (ok && !m_known.contains(name)) {
                const auto it = m_keychain.held.constFind(name);
                m_known.insert(name, it == m_keychain.held.constEnd() ? std::optional<QString>()
                                                                      : std::optional(*it));
            }
            if (done)
                done(ok);
        });
    }
    void store(const QString& name, const std::optional<QString>& value, Done done) override {
        m_known.insert(name, value);
        ++changes;
        answer([this, name, value, done](bool ok) {
            if (ok && value)
                m_keychain.held.insert(name, *value);
            else if (ok)
                m_keychain.held.remove(name);
            if (done)
                done(ok);
        });
    }
    int changes = 0;

private:
    void answer(std::function<void(bool)> fn) {
        platform::Clock::shared().schedule(m_keychain.paused ? 25'000 : 10, &m_context,
                                           [this, fn] { fn(!m_keychain.paused); });
    }
    PausableKeychain& m_keychain;
    QHash<QString, std::optional<QString>> m_known;
    QObject m_context;
};

class SignOutTest : public SettingTest {
protected:
    // Ends this run of the app (whatever the keychain was still doing for it) and starts the next:
    // the settings on disk and the keychain stay, memory goes.
    void restart() {
        Setting::shared().resetForTesting();
        platform::SecureStore::setShared(nullptr);
        store = std::make_unique<KeychainStore>(keychain);
        platform::SecureStore::setShared(store.get());
    }
    // Starts as the splash screen does: the token is read before anything else.
    void start() {
        restart();
        bool loaded = false;
        Setting::shared().loadToken([&] { loaded = true; });
        while (!loaded && clock->advanceToNext()) {
        }
        test::processEvents();
        ASSERT_TRUE(loaded);
    }

    platform::ScopedVirtualClock clock;
    PausableKeychain keychain;
    std::unique_ptr<KeychainStore> store;
};

} // namespace

// A keychain that never answers the removal does not sign the user in again at the next start,
// and the removal it missed is sent again then.
TEST_F(SignOutTest, SignOutWithAKeychainThatNeverAnswersStaysSignedOutAtTheNextStart) {
    start();
    Setting::shared().signIn(QStringLiteral("tok-A"), QStringLiteral("ali"));
    clock->advance(1000);
    ASSERT_EQ(keychain.held.value(kToken), QStringLiteral("tok-A"));

    keychain.paused = true;
    std::optional<bool> reported;
    Setting::shared().logout([&](bool stored) { reported = stored; });
    EXPECT_FALSE(Setting::shared().isLoggedIn());
    clock->advance(10 * 60 * 1000);
    EXPECT_EQ(reported, false);
    EXPECT_EQ(keychain.held.value(kToken), QStringLiteral("tok-A")); // the keychain kept it

    // The next start, with the keychain still paused: signed out, and nothing sent with the token.
    start();
    EXPECT_FALSE(Setting::shared().isLoggedIn());
    EXPECT_EQ(Setting::shared().token(), std::nullopt);
    EXPECT_NE(Setting::shared().userKey(), QStringLiteral("ali"));
    clock->advance(10 * 60 * 1000);

    // The one after it, with the keychain answering again: still signed out, and the token is
    // removed at last.
    keychain.paused = false;
    start();
    EXPECT_FALSE(Setting::shared().isLoggedIn());
    clock->advance(1000);
    EXPECT_FALSE(keychain.held.contains(kToken));
    EXPECT_FALSE(defaults.contains(QStringLiteral("SignedOut")));
    start();
    EXPECT_TRUE(Setting::shared().tokenKnown());
    EXPECT_FALSE(Setting::shared().isLoggedIn());
}

// A sign-in after an unfinished sign-out is the user's: its token counts at once in this run, and
// at later starts once the keychain holds it.
TEST_F(SignOutTest, SignInAfterAnUnfinishedSignOutCountsOnceItsTokenIsStored) {
    start();
    Setting::shared().signIn(QStringLiteral("tok-A"), QStringLiteral("ali"));
    clock->advance(1000);
    keychain.paused = true;
    Setting::shared().logout();
    clock->advance(60'000);

    // A sign-in whose token the keychain did not take holds for its run only; the old token the
    // keychain still has signs no one in.
    start();
    Setting::shared().signIn(QStringLiteral("tok-B"), QStringLiteral("bob"));
    EXPECT_EQ(Setting::shared().token(), QStringLiteral("tok-B"));
    clock->advance(60'000);
    start();
    EXPECT_FALSE(Setting::shared().isLoggedIn());
    EXPECT_EQ(keychain.held.value(kToken), QStringLiteral("tok-A"));

    Setting::shared().signIn(QStringLiteral("tok-C"), QStringLiteral("cyrus"));
    EXPECT_TRUE(defaults.contains(QStringLiteral("SignedOut")));
    keychain.paused = false; // the calls under way now get through
    clock->advance(60'000);
    EXPECT_FALSE(defaults.contains(QStringLiteral("SignedOut")));
    start();
    EXPECT_EQ(Setting::shared().token(), QStringLiteral("tok-C"));
    EXPECT_EQ(Setting::shared().userKey(), QStringLiteral("cyrus"));
}
