#include "base/Setting.h"

#include "base/AppValues.h"
#include "base/TextTable.h"
#include "platform/SecureStore.h"
#include "platform/UserDefaults.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace korvana;

namespace {

const QString kToken = QStringLiteral("UserToken");
const QString kUserName = QStringLiteral("Username");
const QString kUnique = QStringLiteral("unique");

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
    const int syncs = defaults.syncCount;

    Setting::shared().logout();
    EXPECT_FALSE(Setting::shared().isLoggedIn());
    EXPECT_FALSE(defaults.contains(kUserName));
    EXPECT_GT(defaults.syncCount, syncs);
    // Everything else stays.
    EXPECT_EQ(defaults.string(QStringLiteral("Language")), QStringLiteral("en"));
    EXPECT_EQ(defaults.string(kUnique), unique);
    EXPECT_EQ(Setting::shared().texts, QStringList{QStringLiteral("v1")});
    EXPECT_EQ(cartCount(), 3);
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
