// The sign-in road against the demo store that scripts/run starts, so a person can walk it.
#include "DemoStore.h"
#include "SignInFixture.h"
#include "base/AppValues.h"
#include "base/TextTable.h"
#include "toolkit/Button.h"
#include "toolkit/PageContainer.h"
#include "ui/AnimatedTextField.h"

#include <gtest/gtest.h>

using namespace korvana;
using namespace korvana::test;

namespace {

// Drives the real sign-in screens against a running DemoStore instead of the fake store inside the
// environment. Tests type into the fields, tap, and wait with answered() before looking at the
// alert, token or presenter.
class DemoSignIn : public testing::Test {
protected:
    // The mode goes to both sides: to the app settings through SignInStore and to the demo store's
    // state. If they differed, the screens would ask for a password while the store expected a
    // code, or the reverse.
    explicit DemoSignIn(bool codeMode = false)
        : env(SignInStore{codeMode, true}) {
        demo.state().codeMode = codeMode;
        const int port = demo.listenInBackground();
        // Must come after env is built, since its constructor points Service at its own fake
        // store. The port is known only once the demo store listens.
        Service::setBaseURLForTesting(QStringLiteral("http://127.0.0.1:%1").arg(port));
    }
    // Runs before the members are destroyed, so the server has stopped by the time env takes down
    // its window and settings.
    ~DemoSignIn() override { demo.stop(); }

    // Without a password that field is left alone, as code mode needs only the identity. A failed
    // ASSERT leaves just this helper, and the calling test carries on.
    void signIn(const char* identity, const char* password = nullptr) {
        Driver::type(env.login()->mailTextField, QString::fromUtf8(identity));
        if (password)
            Driver::type(env.login()->passTextField, QString::fromUtf8(password));
        Driver::tap(env.login()->loginButton);
        ASSERT_TRUE(env.answered());
    }

    SignInEnvironment env;
    demo::DemoStore demo;
};

class DemoCodeSignIn : public DemoSignIn {
protected:
    DemoCodeSignIn()
        : DemoSignIn(true) {}
};

} // namespace

TEST_F(DemoSignIn, PasswordAccountSignsInAndAWrongPasswordIsRefused) {
    env.open();
    signIn("demo@example.com", "wrong");
    EXPECT_FALSE(env.alertText().isEmpty());
    // The alert must hold the store's own refusal; the general API error text would mean the
    // request itself went wrong.
    EXPECT_NE(env.alertText(), apiErrorText());
    EXPECT_FALSE(env.token());
    env.closeAlert();

    // Emptied first, so that nothing of the wrong password remains in front of the new one.
    env.login()->passTextField->setText(QString());
    Driver::type(env.login()->passTextField, QStringLiteral("demo1234"));
    Driver::tap(env.login()->loginButton);
    ASSERT_TRUE(env.answered());
    EXPECT_TRUE(env.token());
    EXPECT_EQ(env.userName(), QStringLiteral("demo@example.com"));
    EXPECT_FALSE(env.presenter->presentedViewController());

    // The mobile account's number is not confirmed yet: password mode says how to confirm it.
    Setting::shared().logout();
    // The earlier success closed the sign-in screens, so they are presented afresh.
    env.open();
    signIn("09120000000", "any");
    EXPECT_EQ(env.alertText(), localizedText(QStringLiteral("confirmphonemessage")));
}

TEST_F(DemoCodeSignIn, MobileAccountSignsInWithTheDemoCode) {
    env.open();
    signIn("09120000000");
    VerifyVC* verify = env.verify();
    ASSERT_TRUE(verify);
    Driver::type(verify->codeTextField, QStringLiteral("99999"));
    Driver::tap(verify->acceptButton);
    ASSERT_TRUE(env.answered());
    EXPECT_FALSE(env.alertText().isEmpty());
    EXPECT_NE(env.alertText(), apiErrorText());
    env.closeAlert();
    EXPECT_FALSE(env.token());

    // The same VerifyVC is used again: a refused code leaves it open for another try.
    verify->codeTextField->setText(QString());
    Driver::type(verify->codeTextField, QStringLiteral("12345"));
    Driver::tap(verify->acceptButton);
    ASSERT_TRUE(env.answered());
    EXPECT_TRUE(env.token());
    EXPECT_EQ(env.userName(), QStringLiteral("09120000000"));
    EXPECT_FALSE(env.presenter->presentedViewController());
    // The presenter notes the sign-in state each time it appears. A last entry of true shows that
    // the token was in place before it came back into view.
    EXPECT_EQ(env.presenter->signedInAtAppearance.last(), true);
}

TEST_F(DemoCodeSignIn, NewMobileAccountRegistersThroughACode) {
    env.open();
    // Title 0 belongs to the registration page and page 1 is login; settle() lets the slide end
    // before typing.
    Driver::tap(env.container()->pageViewController()->titleButtons()[0]);
    env.settle();
    Driver::type(env.registration()->mailTextField, QStringLiteral("09121111111"));
    Driver::tap(env.registration()->registerButton);
    ASSERT_TRUE(env.answered());
    VerifyVC* verify = env.verify();
    ASSERT_TRUE(verify);
    // Registering alone signs nobody in; the token arrives only after the code is accepted.
    EXPECT_FALSE(env.token());
    Driver::type(verify->codeTextField, QStringLiteral("12345"));
    Driver::tap(verify->acceptButton);
    ASSERT_TRUE(env.answered());
    EXPECT_TRUE(env.token());
    EXPECT_FALSE(env.presenter->presentedViewController());
}
