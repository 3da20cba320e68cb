// Every sign-in screen in both store modes, in Persian right to left and English left to right,
// saved under build/screenshots/ with the demo store's texts.
#include "DemoStore.h"
#include "SignInFixture.h"
#include "toolkit/Button.h"
#include "toolkit/DropDown.h"
#include "toolkit/PageContainer.h"
#include "ui/AnimatedTextField.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace korvana;
using namespace korvana::test;

namespace {

// One run of the whole road. `name` ends up both in the test name and in the picture's file name,
// so it has to be unique and made of letters, digits and underscores.
struct Shot {
    const char* name;
    const char* language;
    bool rtl;
    bool codeMode;
};

// Fetches the texts straight from the demo store. An entry that is not a string becomes an empty
// text and is not dropped, so the entries after it keep their positions.
QStringList demoTexts(const char* language) {
    demo::DemoStore store;
    QStringList out;
    const QJsonArray all =
        QJsonDocument::fromJson(store.languageTexts(QString::fromLatin1(language))).array();
    for (const QJsonValue& v : all)
        out.append(v.toString());
    return out;
}

class SignInScreenshots : public testing::TestWithParam<Shot> {
protected:
    // For example, `login` in the first run gives `signin_login_fa_rtl_password`.
    QString name(const char* screen) const {
        return QStringLiteral("signin_%1_%2")
            .arg(QLatin1String(screen), QLatin1String(GetParam().name));
    }
    // Lets the screen settle first, so the picture does not catch a transition. An empty path
    // means nothing was saved.
    void save(SignInEnvironment& env, const char* screen) {
        env.settle();
        EXPECT_FALSE(Driver::saveScreenshot(env.window.get(), name(screen)).isEmpty());
    }
};

} // namespace

TEST_P(SignInScreenshots, EveryScreen) {
    const Shot& shot = GetParam();
    SignInEnvironment env(SignInStore{shot.codeMode, true}, shot.rtl);
    // Language and texts are put in place before open(), so the screens are built with them.
    env.defaults.setValue(QStringLiteral("Language"), QString::fromLatin1(shot.language));
    Setting::shared().texts = demoTexts(shot.language);
    // A bare acceptance is enough to lead on to a code in code mode. In password mode this answer
    // is not used, as the road goes through the forgotten password.
    env.store.setAnswer(QStringLiteral("doLogin"), R"({"status":true})");
    env.store.setAnswer(QStringLiteral("forgetPass"),
                        R"({"status":true,"data":{"user":{"username":"09120000000",)"
                        R"("email":"demo@example.com","userToken":"t"}}})");
    env.store.setAnswer(QStringLiteral("verify"), R"({"status":true})");
    env.open();
    LoginVC* login = env.login();
    ASSERT_TRUE(login);
    Driver::type(login->mailTextField, shot.codeMode ? QStringLiteral("09120000000")
                                                     : QStringLiteral("demo@example.com"));
    save(env, "login");

    // Title 0 is registration and title 1 is sign-in, whatever the direction of the text.
    Driver::tap(env.container()->pageViewController()->titleButtons()[0]);
    RegisterVC* reg = env.registration();
    Driver::type(reg->mailTextField, QStringLiteral("new@example.com"));
    save(env, "register");
    Driver::tap(reg->stateTextField);
    save(env, "register_provinces");
    // The open list is closed by hand before the next tap on the title strip.
    reg->provinceList()->hide();
    Driver::tap(env.container()->pageViewController()->titleButtons()[1]);
    env.settle();

    // Two ways to the same verification screen: code mode gets there by signing in, password mode
    // by the forgotten password.
    if (shot.codeMode) {
        Driver::tap(login->loginButton);
    } else {
        Driver::tap(login->forgotButton);
    }
    ASSERT_TRUE(env.answered());
    VerifyVC* verify = env.verify();
    ASSERT_TRUE(verify);
    Driver::type(verify->codeTextField, QStringLiteral("12345"));
    save(env, "verify");
    // In code mode an accepted code completes the sign-in, so there is no password screen to
    // picture.
    if (shot.codeMode)
        return;
    Driver::tap(verify->acceptButton);
    ASSERT_TRUE(env.answered());
    PassVC* pass = env.pass();
    ASSERT_TRUE(pass);
    Driver::type(pass->mailTextField, QStringLiteral("secret"));
    save(env, "pass");
}

// Both directions in both store modes, four runs in all. Persian is paired with right to left and
// English with left to right.
INSTANTIATE_TEST_SUITE_P(Directions, SignInScreenshots,
                         testing::Values(Shot{"fa_rtl_password", "fa", true, false},
                                         Shot{"en_ltr_password", "en", false, false},
                                         Shot{"fa_rtl_code", "fa", true, true},
                                         Shot{"en_ltr_code", "en", false, true}),
                         [](const testing::TestParamInfo<Shot>& p) {
                             return std::string(p.param.name);
                         });
