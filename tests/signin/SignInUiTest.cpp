// The sign-in road driven as a shopper would, against the fake store.
#include "FaultModes.h"
#include "SignInFixture.h"
#include "base/TextTable.h"
#include "platform/RequestManager.h"
#include "signin/SignInRules.h"
#include "toolkit/BarButtonItem.h"
#include "toolkit/Button.h"
#include "toolkit/DropDown.h"
#include "toolkit/DropDownCell.h"
#include "toolkit/Label.h"
#include "toolkit/NavigationItem.h"
#include "toolkit/PageContainer.h"
#include "ui/AnimatedTextField.h"

#include <QApplication>
#include <QClipboard>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

using namespace korvana;
using namespace korvana::test;

namespace {

QString text(const char* key) {
    return localizedText(QString::fromLatin1(key));
}

// The values are pasted into the JSON as they are, so they must not contain quotes or backslashes.
// An empty user name gives a field that is present but empty, which still decodes.
QByteArray loginAnswer(const char* userName, const char* token = "tok-new") {
    return QByteArray(R"({"status":true,"data":{"user":{"name":"Sara","username":")") + userName +
           R"(","userToken":")" + token + R"(","email":"s@x.ir"}}})";
}

QByteArray codeSent(const char* userName, const char* token = "tok-code") {
    return QByteArray(R"({"status":true,"data":{"user":{"id":9,"username":")") + userName +
           R"(","email":"m@x.ir","userToken":")" + token + R"("}}})";
}

// Has no data. That is enough for `verify` and `setPassword`, but as a login answer in password
// mode it is an error.
const QByteArray kAccepted = R"({"status":true})";

void typeInto(QWidget* field, const char* value) {
    Driver::type(field, QString::fromUtf8(value));
}

// The centre of a view in its screen's coordinates, measured from the screen's centre.
int centreAbove(QWidget* view, QWidget* screen) {
    // Positive above the centre. On a screen 700 high, a view at y 200 with height 50 gives 350 -
    // 225 = 125. y() is relative to the view's parent, so the parent has to start at the top of
    // the screen.
    return screen->height() / 2 - (view->y() + view->height() / 2);
}

} // namespace

TEST(SignInContainer, OpensOnSignInWithRegistrationBesideAndClosesBackToThePresenter) {
    SignInEnvironment env;
    env.open();
    LoginRegisterVC* container = env.container();
    ASSERT_TRUE(container);
    // Turns null when the container is destroyed, which later tells a destroyed container from a
    // hidden one.
    QPointer<LoginRegisterVC> first(container);
    toolkit::PageViewController* pages = container->pageViewController();
    ASSERT_EQ(pages->pages().size(), 2);
    // Registration is page 0, yet the container opens on page 1, the sign-in.
    EXPECT_EQ(pages->currentIndex(), 1);
    EXPECT_TRUE(qobject_cast<LoginVC*>(pages->currentPage()));
    EXPECT_TRUE(Driver::isShown(env.login()));
    EXPECT_FALSE(Driver::isShown(env.registration()));
    EXPECT_EQ(env.login()->appearance(), toolkit::ViewController::Appearance::Appeared);
    EXPECT_EQ(env.registration()->appearance(), toolkit::ViewController::Appearance::Disappeared);
    const QList<toolkit::Button*> titles = pages->titleButtons();
    ASSERT_EQ(titles.size(), 2);
    EXPECT_EQ(titles[0]->title(), text("register"));
    EXPECT_EQ(titles[1]->title(), text("login"));
    // Right to left: the first page's title is on the right.
    EXPECT_GT(titles[0]->x(), titles[1]->x());
    EXPECT_EQ(titles[0]->width(), titles[1]->width());
    EXPECT_EQ(pages->selectionBar()->size(), QSize(80, 3));
    // Compared in steps of ten pixels, so a small rounding difference is tolerated: 304 and 307
    // both give 30.
    EXPECT_EQ(pages->selectionBar()->geometry().center().x() / 10,
              titles[1]->geometry().center().x() / 10);
    EXPECT_EQ(container->navigationBar()->barTintColor(), colorFromHex(QStringLiteral("#0A8F5C")));
    EXPECT_EQ(container->modalPresentationStyle(),
              toolkit::ViewController::PresentationStyle::FullScreen);

    // The title strip and a swipe switch pages.
    Driver::tap(titles[0]);
    env.settle();
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_TRUE(Driver::isShown(env.registration()));
    EXPECT_FALSE(Driver::isShown(env.login()));
    QWidget* area = env.registration();
    // Right to left, the sign-in page lies to the left: dragging to the right brings it in.
    QTest::mousePress(area, Qt::LeftButton, {}, QPoint(100, 600));
    // 200 pixels sideways against 10 down, so the movement counts as a horizontal swipe.
    QTest::mouseRelease(area, Qt::LeftButton, {}, QPoint(300, 610));
    env.settle();
    EXPECT_EQ(pages->currentIndex(), 1);

    typeInto(env.login()->mailTextField, "typed@x.ir");
    // The presenter notes at each of its appearances whether a user is signed in. So far it has
    // appeared once, before the container was opened.
    ASSERT_EQ(env.presenter->signedInAtAppearance.size(), 1);
    auto* close = pages->navigationItem()->rightBarButtonItem();
    ASSERT_TRUE(close && close->customView());
    EXPECT_EQ(close->customView()->size(), QSize(30, 30));
    Driver::tap(close->customView());
    env.settle();
    EXPECT_FALSE(env.presenter->presentedViewController());
    // The second entry comes from the return after closing. It is false as well, and no request
    // was made: typing and closing have no effect on the account.
    EXPECT_EQ(env.presenter->signedInAtAppearance, QList<bool>({false, false}));
    EXPECT_EQ(env.store.total(), 0);

    // A new need for sign-in gets a new container with empty fields.
    Driver::flush();
    // Closing has to destroy the container. If it lived on, the address typed above could come
    // back with the next opening.
    EXPECT_FALSE(first);
    env.open();
    ASSERT_TRUE(env.container());
    EXPECT_TRUE(env.login()->mailTextField->text().isEmpty());

    // Escape closes it as the close item does.
    Driver::key(env.login()->mailTextField, Qt::Key_Escape);
    env.settle();
    EXPECT_FALSE(env.presenter->presentedViewController());
    // One appearance at the start and one after each of the two closings.
    EXPECT_EQ(env.presenter->signedInAtAppearance.size(), 3);
}

TEST(SignInScreen, PasswordSignInStoresTheKeysAndClosesTheContainer) {
    SignInEnvironment env;
    // A complete answer with a user name, so both the token and the user key should be stored.
    env.store.setAnswer(QStringLiteral("doLogin"), loginAnswer("sara"));
    env.open();
    LoginVC* login = env.login();
    EXPECT_TRUE(Driver::isShown(login->passTextField));
    EXPECT_TRUE(Driver::isShown(login->forgotButton));
    // With the password field shown the e-mail field sits 105 above the centre; in code mode it
    // sits at 80.
    EXPECT_EQ(centreAbove(login->mailTextField, login), 105);
    EXPECT_EQ(login->passTextField->echoMode(), QLineEdit::Password);
    EXPECT_EQ(login->mailTextField->keyboardType(), toolkit::TextField::KeyboardType::EmailAddress);

    // Empty fields send nothing.
    Driver::tap(login->loginButton);
    // The leading space is intended: the check on the sent e-mail below expects it unchanged. With
    // the password still empty, this second tap must send nothing either.
    typeInto(login->mailTextField, " s@x.ir");
    Driver::tap(login->loginButton);
    processEvents();
    EXPECT_EQ(env.store.total(), 0);

    typeInto(login->passTextField, "pw 1");
    Driver::tap(login->loginButton);
    // The loading cover has to be up as soon as the tap returns, before any answer.
    EXPECT_TRUE(GlobalLoading::shared().isShown());
    ASSERT_TRUE(env.answered());
    const auto sent = env.store.last(QStringLiteral("doLogin"));
    ASSERT_TRUE(sent);
    // Checks the names in their order, so an added, missing or moved field fails the test.
    EXPECT_EQ(sent->fieldNames(),
              QStringList({"action", "email", "password", "googleID", "kva_lang"}));
    EXPECT_EQ(sent->field(QStringLiteral("email")), QStringLiteral(" s@x.ir"));
    EXPECT_EQ(sent->field(QStringLiteral("password")), QStringLiteral("pw 1"));
    EXPECT_EQ(env.token(), QStringLiteral("tok-new"));
    EXPECT_EQ(env.userName(), QStringLiteral("sara"));
    EXPECT_FALSE(env.presenter->presentedViewController());
    // Already signed in at the moment the presenter appears again, which needs the keys to be
    // stored before the container closes.
    EXPECT_EQ(env.presenter->signedInAtAppearance.last(), true);
}

TEST(SignInScreen, AnAnswerWithoutUserNameLeavesNoEarlierUserKey) {
    SignInEnvironment env;
    // Left behind by an earlier user. The sign-in below brings a new token but no name, and the
    // two must not be combined.
    env.defaults.setValue(QStringLiteral("Username"), QStringLiteral("someone-else"));
    env.store.setAnswer(QStringLiteral("doLogin"), loginAnswer(""));
    env.open();
    typeInto(env.login()->mailTextField, "s@x.ir");
    typeInto(env.login()->passTextField, "pw");
    Driver::tap(env.login()->loginButton);
    ASSERT_TRUE(env.answered());
    EXPECT_EQ(env.token(), QStringLiteral("tok-new"));
    EXPECT_FALSE(env.userName());
    EXPECT_NE(Setting::shared().userKey(), QStringLiteral("someone-else"));
}

TEST(SignInScreen, FaultsShowTheirMessageAndChangeNothingStored) {
    SignInEnvironment env;
    // Both keys are filled beforehand, so a fault that clears them is noticed as well as one that
    // overwrites them.
    env.secure.write(QStringLiteral("UserToken"), QStringLiteral("old-token"));
    env.defaults.setValue(QStringLiteral("Username"), QStringLiteral("old-user"));
    env.open();
    typeInto(env.login()->mailTextField, "s@x.ir");
    typeInto(env.login()->passTextField, "pw");
    // The rows share one open screen and run in order. A mode stays until it is changed: "false
    // status" switches the store back to plain answers, and the two rows after it rely on that.
    const struct {
        const char* name;
        std::function<void()> arrange;
        QString message;
    } cases[] = {
        {"dropped connection",
         [&] { env.store.setMode(QStringLiteral("doLogin"), FakeStore::Mode::Drop); },
         apiErrorText()},
        {"500 with html",
         [&] { env.store.setMode(QStringLiteral("doLogin"), FakeStore::Mode::Html500); },
         apiErrorText()},
        {"truncated body",
         [&] { env.store.setMode(QStringLiteral("doLogin"), FakeStore::Mode::Truncate); },
         apiErrorText()},
        {"false status",
         [&] {
             env.store.setMode(QStringLiteral("doLogin"), FakeStore::Mode::Answer);
             env.store.setAnswer(QStringLiteral("doLogin"),
                                 R"({"status":false,"error":{"errorCode":-3,"message":"nope"}})");
         },
         QStringLiteral("nope")},
        {"false status without error",
         [&] { env.store.setAnswer(QStringLiteral("doLogin"), R"({"status":false})"); },
         text("error")},
        {"true status without data",
         [&] { env.store.setAnswer(QStringLiteral("doLogin"), kAccepted); }, text("error")},
    };
    for (const auto& c : cases) {
        c.arrange();
        Driver::tap(env.login()->loginButton);
        ASSERT_TRUE(env.answered()) << c.name;
        EXPECT_EQ(env.alertText(), c.message) << c.name;
        // The alert has to go before the next row taps the button beneath it.
        env.closeAlert();
        EXPECT_EQ(env.token(), QStringLiteral("old-token")) << c.name;
        EXPECT_EQ(env.userName(), QStringLiteral("old-user")) << c.name;
        // The screen stays open with the password still typed, so the shopper can simply try
        // again.
        EXPECT_TRUE(env.container()) << c.name;
        EXPECT_EQ(env.login()->passTextField->text(), QStringLiteral("pw")) << c.name;
    }
}

TEST(SignInScreen, UnconfirmedPhoneInPasswordModeExplainsAndSendsNoCode) {
    SignInEnvironment env;
    // Error code -60 is the unconfirmed phone, as in the record tests. The server's own message
    // differs from the app's text, so the alert shows which one was used.
    env.store.setAnswer(QStringLiteral("doLogin"),
                        R"({"status":false,"error":{"errorCode":-60,"message":"server text"}})");
    env.open();
    typeInto(env.login()->mailTextField, "0912");
    typeInto(env.login()->passTextField, "pw");
    Driver::tap(env.login()->loginButton);
    ASSERT_TRUE(env.answered());
    EXPECT_EQ(env.alertText(), text("confirmphonemessage"));
    // In password mode this error ends the attempt. The same answer in code mode requests a code,
    // as the next test shows.
    EXPECT_EQ(env.store.count(QStringLiteral("forgetPass")), 0);
    EXPECT_FALSE(env.verify());
}

// The parameter is the raw answer to `doLogin`; everything after that step is the same for both.
class CodeMode : public testing::TestWithParam<const char*> {};

// Both a plain acceptance and an unconfirmed number lead on to a code in code mode.
TEST_P(CodeMode, SignInGoesOnThroughACodeAndClosesTheWholeChain) {
    SignInEnvironment env(SignInStore{true, false});
    env.store.setAnswer(QStringLiteral("doLogin"), QByteArray(GetParam()));
    // The user name is empty on purpose, so the name stored below has to be removed when the
    // sign-in completes.
    env.store.setAnswer(QStringLiteral("forgetPass"), codeSent(""));
    // The unknown content under `data` must not disturb the verification.
    env.store.setAnswer(QStringLiteral("verify"), R"({"status":true,"data":{"x":1}})");
    env.defaults.setValue(QStringLiteral("Username"), QStringLiteral("earlier"));
    env.open();
    LoginVC* login = env.login();
    EXPECT_FALSE(Driver::isShown(login->passTextField));
    EXPECT_FALSE(Driver::isShown(login->forgotButton));
    // 25 lower than in password mode, because the password field is not shown.
    EXPECT_EQ(centreAbove(login->mailTextField, login), 80);
    // QRect::bottom() is the last row inside the field, so 1 is added to reach its edge, then a
    // gap of 10. A field at y 100 with height 40 has bottom 139 and puts the button at 150. The
    // hidden password field still determines where the button goes.
    EXPECT_EQ(login->loginButton->y(), login->passTextField->geometry().bottom() + 1 + 10);
    EXPECT_EQ(login->mailTextField->keyboardType(),
              toolkit::TextField::KeyboardType::AsciiCapableNumberPad);

    typeInto(login->mailTextField, "09120000000");
    // One tap causes two requests: `doLogin` with the placeholder password, and then `forgetPass`
    // for the same number, without another tap.
    Driver::tap(login->loginButton);
    ASSERT_TRUE(env.answered());
    EXPECT_EQ(env.store.last(QStringLiteral("doLogin"))->field(QStringLiteral("password")),
              signin::codeModePassword());
    EXPECT_EQ(env.store.last(QStringLiteral("forgetPass"))->field(QStringLiteral("email")),
              QStringLiteral("09120000000"));
    VerifyVC* verify = env.verify();
    ASSERT_TRUE(verify);
    EXPECT_FALSE(verify->isForgot);
    // The token has already arrived with the `forgetPass` answer, but it must not be stored before
    // the code is accepted.
    EXPECT_FALSE(env.token());

    typeInto(verify->codeTextField, "12345");
    Driver::tap(verify->acceptButton);
    ASSERT_TRUE(env.answered());
    const auto sent = env.store.last(QStringLiteral("verify"));
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->fieldNames(),
              QStringList({"action", "userToken", "code", "username", "googleID", "kva_lang"}));
    // The token from the `forgetPass` answer goes back with the code, and after acceptance it is
    // the one that gets stored. The `verify` answer itself contains none.
    EXPECT_EQ(sent->field(QStringLiteral("userToken")), QStringLiteral("tok-code"));
    EXPECT_EQ(sent->field(QStringLiteral("code")), QStringLiteral("12345"));
    EXPECT_EQ(env.token(), QStringLiteral("tok-code"));
    // The answer named no user: the earlier user key does not stay with the new token.
    EXPECT_FALSE(env.userName());
    EXPECT_FALSE(env.presenter->presentedViewController());
    EXPECT_EQ(env.presenter->signedInAtAppearance.last(), true);
}

// The parameters are JSON and cannot serve as test names, so the names are chosen by index and
// have to follow the order of the values.
INSTANTIATE_TEST_SUITE_P(
    Answers, CodeMode,
    testing::Values(R"({"status":true})",
                    R"({"status":false,"error":{"errorCode":-60,"message":"confirm"}})"),
    [](const testing::TestParamInfo<const char*>& p) {
        return p.index == 0 ? std::string("Accepted") : std::string("PhoneNotConfirmed");
    });

TEST(SignInScreen, ForgottenPasswordVerifiesThenSetsANewPasswordAndClosesThreeLevels) {
    SignInEnvironment env;
    // A token of its own, so that later checks can tell it was carried from this answer through
    // all three screens.
    env.store.setAnswer(QStringLiteral("forgetPass"), codeSent("sara", "tok-reset"));
    env.store.setAnswer(QStringLiteral("verify"), kAccepted);
    env.store.setAnswer(QStringLiteral("setPassword"), kAccepted);
    env.open();
    Driver::tap(env.login()->forgotButton);
    processEvents();
    EXPECT_EQ(env.store.total(), 0) << "no identity, nothing sent";
    typeInto(env.login()->mailTextField, "s@x.ir");
    Driver::tap(env.login()->forgotButton);
    ASSERT_TRUE(env.answered());
    VerifyVC* verify = env.verify();
    ASSERT_TRUE(verify);
    EXPECT_TRUE(verify->isForgot);
    // The label shows the user name from the answer, "sara", and not the address that was typed.
    EXPECT_EQ(verify->topLabel->text(),
              localizedTextWithString(QStringLiteral("codesentfornumber"), QStringLiteral("sara")));

    typeInto(verify->codeTextField, "777");
    Driver::tap(verify->acceptButton);
    ASSERT_TRUE(env.answered());
    PassVC* pass = env.pass();
    ASSERT_TRUE(pass);
    EXPECT_FALSE(env.token()) << "nothing is stored before the new password";

    typeInto(pass->mailTextField, "new pw");
    // Differs from the first field in its last letter. The mismatch is found on the device: there
    // is an alert and no request.
    typeInto(pass->passTextField, "new pX");
    Driver::tap(pass->loginButton);
    env.settle();
    EXPECT_EQ(env.alertText(), text("passesarentsame"));
    EXPECT_EQ(env.store.count(QStringLiteral("setPassword")), 0);
    env.closeAlert();

    // Typing adds to what is there, so the wrong repetition has to be removed first.
    pass->passTextField->clear();
    typeInto(pass->passTextField, "new pw");
    Driver::tap(pass->loginButton);
    ASSERT_TRUE(env.answered());
    const auto sent = env.store.last(QStringLiteral("setPassword"));
    ASSERT_TRUE(sent);
    // `setPassword` identifies the account by the token from the `forgetPass` answer and sends the
    // password in the field `key`.
    EXPECT_EQ(sent->field(QStringLiteral("userToken")), QStringLiteral("tok-reset"));
    EXPECT_EQ(sent->field(QStringLiteral("key")), QStringLiteral("new pw"));
    EXPECT_EQ(env.token(), QStringLiteral("tok-reset"));
    EXPECT_EQ(env.userName(), QStringLiteral("m@x.ir"));
    EXPECT_FALSE(env.presenter->presentedViewController());
    EXPECT_EQ(env.presenter->signedInAtAppearance.last(), true);
}

TEST(SignInScreen, NewPasswordRefusalShowsTheGenericErrorAndCloseGoesBack) {
    SignInEnvironment env;
    env.store.setAnswer(QStringLiteral("forgetPass"), codeSent("sara"));
    env.store.setAnswer(QStringLiteral("verify"), kAccepted);
    // The server's words differ from the generic text, so the alert shows that they are not passed
    // on.
    env.store.setAnswer(QStringLiteral("setPassword"),
                        R"({"status":false,"error":{"message":"server words"}})");
    env.open();
    typeInto(env.login()->mailTextField, "s@x.ir");
    Driver::tap(env.login()->forgotButton);
    ASSERT_TRUE(env.answered());
    typeInto(env.verify()->codeTextField, "1");
    Driver::tap(env.verify()->acceptButton);
    ASSERT_TRUE(env.answered());
    PassVC* pass = env.pass();
    ASSERT_TRUE(pass);
    typeInto(pass->mailTextField, "a");
    typeInto(pass->passTextField, "a");
    Driver::tap(pass->loginButton);
    ASSERT_TRUE(env.answered());
    EXPECT_EQ(env.alertText(), text("error"));
    env.closeAlert();
    // The code was accepted, yet a refused password leaves nothing stored.
    EXPECT_FALSE(env.token());

    // Its close item shows the verification screen again, whose countdown goes on.
    VerifyVC* verify = env.verify();
    // Read before going back. The comparison below asks just for a smaller number, since settling
    // the transition may use up virtual time too.
    const qint64 before = verify->resendTime();
    Driver::tap(pass->navigationItem()->rightBarButtonItem()->customView());
    env.settle();
    // The close item goes back one level, not out of the whole chain.
    EXPECT_FALSE(env.pass());
    EXPECT_EQ(verify->appearance(), toolkit::ViewController::Appearance::Appeared);
    env.clock.clock.advance(3000);
    EXPECT_LT(verify->resendTime(), before);
    // And the verification screen's close item goes back to the sign-in page.
    Driver::tap(verify->navigationItem()->rightBarButtonItem()->customView());
    env.settle();
    EXPECT_FALSE(env.verify());
    EXPECT_TRUE(env.container());
    EXPECT_FALSE(env.token());
}

TEST(VerifyScreen, ResendWaitsForTheCountdownAndGoesToTheTypedIdentity) {
    SignInEnvironment env(SignInStore{true, false});
    env.store.setAnswer(QStringLiteral("doLogin"), kAccepted);
    // The answer names no user, so a resend that used the account's name would go out with an
    // empty identity.
    env.store.setAnswer(QStringLiteral("forgetPass"), codeSent(""));
    env.open();
    typeInto(env.login()->mailTextField, "09120000000");
    Driver::tap(env.login()->loginButton);
    // Waits for the loading cover without passing the clock, so virtual time moves just by the
    // amounts advanced below.
    waitUntil([] { return !GlobalLoading::shared().isShown(); });
    // Only the slide, not a second of the countdown.
    env.clock.clock.advance(toolkit::ViewController::transitionMs + 20);
    Driver::flush();
    VerifyVC* verify = env.verify();
    ASSERT_TRUE(verify);
    EXPECT_EQ(verify->resendButton->title(),
              localizedTextWithNumber(QStringLiteral("coderesend"), 60));
    // Forgets the login and the first code request, so the counts from here on concern resends
    // alone.
    env.store.clearRequests();

    env.clock.clock.advance(1000);
    EXPECT_EQ(verify->resendButton->title(),
              localizedTextWithNumber(QStringLiteral("coderesend"), 59));
    Driver::tap(verify->resendButton);
    processEvents();
    EXPECT_EQ(env.store.total(), 0) << "no resend while counting";
    // 1 + 58 = 59 seconds have been counted, which leaves 60 - 59 = 1. One more second reaches 0
    // and brings the resend title.
    env.clock.clock.advance(58'000);
    EXPECT_EQ(verify->resendButton->title(),
              localizedTextWithNumber(QStringLiteral("coderesend"), 1));
    env.clock.clock.advance(1000);
    EXPECT_EQ(verify->resendButton->title(), text("resend"));
    EXPECT_EQ(verify->resendTime(), 0);

    // A refused resend stays at 0, so it may be tried again at once.
    env.store.setAnswer(QStringLiteral("forgetPass"),
                        R"({"status":false,"error":{"message":"later"}})");
    Driver::tap(verify->resendButton);
    ASSERT_TRUE(env.answered());
    EXPECT_EQ(env.alertText(), QStringLiteral("later"));
    env.closeAlert();
    EXPECT_EQ(verify->resendTime(), 0);
    // The resend goes to the number typed on the sign-in page, as the first request did.
    EXPECT_EQ(env.store.last(QStringLiteral("forgetPass"))->field(QStringLiteral("email")),
              QStringLiteral("09120000000"));

    env.store.setAnswer(QStringLiteral("forgetPass"), codeSent(""));
    Driver::tap(verify->resendButton);
    waitUntil([] { return !GlobalLoading::shared().isShown(); });
    EXPECT_EQ(env.alertText(), text("coderesent"));
    // An accepted resend puts the countdown back to 60 and sets it going, in contrast to the
    // refused one above.
    EXPECT_EQ(verify->resendTime(), 60);
    EXPECT_EQ(verify->resendButton->title(),
              localizedTextWithNumber(QStringLiteral("coderesend"), 60));
    env.clock.clock.advance(1000);
    EXPECT_EQ(verify->resendTime(), 59);
    // The refused and the accepted resend. The tap during the countdown sent nothing, and the
    // first code was cleared from the record.
    EXPECT_EQ(env.store.count(QStringLiteral("forgetPass")), 2);
}

TEST(VerifyScreen, CodeFieldRefusesAnEleventhCharacterTypedOrPasted) {
    SignInEnvironment env;
    env.store.setAnswer(QStringLiteral("forgetPass"), codeSent("sara"));
    env.store.setAnswer(QStringLiteral("verify"),
                        R"({"status":false,"error":{"message":"wrong code"}})");
    env.open();
    typeInto(env.login()->mailTextField, "s@x.ir");
    Driver::tap(env.login()->forgotButton);
    ASSERT_TRUE(env.answered());
    VerifyVC* verify = env.verify();
    ASSERT_TRUE(verify);
    // An empty code is held back on the device and makes no request.
    Driver::tap(verify->acceptButton);
    processEvents();
    EXPECT_EQ(env.store.count(QStringLiteral("verify")), 0) << "empty code";

    // Eleven characters typed one by one: the first ten stay and the last is refused.
    typeInto(verify->codeTextField, "12345678901");
    EXPECT_EQ(verify->codeTextField->text(), QStringLiteral("1234567890"));
    verify->codeTextField->setText(QString());
    typeInto(verify->codeTextField, "123");
    // 3 + 8 = 11 characters. The paste is refused as a whole and not cut to fit, so the field
    // keeps "123".
    QApplication::clipboard()->setText(QStringLiteral("45678901"));
    verify->codeTextField->setFocus();
    // Puts the cursor at the end with nothing selected. A selection would be replaced by the
    // paste, and the lengths would come out differently.
    verify->codeTextField->end(false);
    Driver::key(verify->codeTextField, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(verify->codeTextField->text(), QStringLiteral("123"));
    // 3 + 7 = 10 just fits, so refusing the longer paste did not block the field.
    QApplication::clipboard()->setText(QStringLiteral("4567890"));
    Driver::key(verify->codeTextField, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(verify->codeTextField->text(), QStringLiteral("1234567890"));

    Driver::tap(verify->acceptButton);
    ASSERT_TRUE(env.answered());
    // Here the server's own message is shown, unlike the refusal of a new password.
    EXPECT_EQ(env.alertText(), QStringLiteral("wrong code"));
    EXPECT_FALSE(env.token());
}

// `shownOptional` is the number of optional fields on screen and decides the layout. It has to
// agree with the two flags: the name if `nameField`, the password if not `codeMode`, and the
// province, which these stores show in both rows.
struct RegisterCase {
    const char* name;
    bool codeMode;
    bool nameField;
    int shownOptional; // name, password, province
};

class Registration : public testing::TestWithParam<RegisterCase> {};

TEST_P(Registration, SendsTheShownFieldsAndSignsIn) {
    const RegisterCase& c = GetParam();
    SignInEnvironment env(SignInStore{c.codeMode, c.nameField});
    // `verify` is false, so the registration signs in directly with the token and name of this
    // answer.
    env.store.setAnswer(QStringLiteral("Register"),
                        R"({"status":true,"data":{"verify":false,"user":{"id":3,"username":"new",)"
                        R"("email":"n@x.ir","userToken":"tok-reg"}}})");
    env.open();
    Driver::tap(env.container()->pageViewController()->titleButtons()[0]);
    env.settle();
    RegisterVC* reg = env.registration();
    ASSERT_TRUE(Driver::isShown(reg));
    EXPECT_EQ(Driver::isShown(reg->nameTextField), c.nameField);
    EXPECT_EQ(Driver::isShown(reg->passTextField), !c.codeMode);
    EXPECT_TRUE(Driver::isShown(reg->stateTextField));
    // Each optional field shown moves the column up by 25: 90 + 75 = 165 with three fields, 90 +
    // 25 = 115 with the province alone.
    EXPECT_EQ(centreAbove(reg->mailTextField, reg), 90 + 25 * c.shownOptional);
    // The province is the last field shown, so the newsletter box follows 10 below its edge.
    EXPECT_EQ(reg->newsButton->y(), reg->stateTextField->geometry().bottom() + 1 + 10);

    // The newsletter box starts ticked and changes nothing that is sent.
    EXPECT_TRUE(reg->isButtonSelected);
    Driver::tap(reg->newsButton);
    EXPECT_FALSE(reg->isButtonSelected);

    // The province comes from the list only; the first exact match's English name is sent.
    Driver::tap(reg->stateTextField);
    processEvents();
    ASSERT_TRUE(reg->provinceList() && reg->provinceList()->isShowing());
    // The field opens the list without taking the focus, so no free text can be typed into it.
    EXPECT_FALSE(reg->stateTextField->hasFocus());
    const QList<toolkit::DropDownCell*> rows = reg->provinceList()->cells();
    ASSERT_EQ(rows.size(), 3);
    Driver::tap(rows[2]);
    env.settle();
    EXPECT_EQ(reg->stateTextField->text(), QStringLiteral("تهران"));

    typeInto(reg->mailTextField, "n@x.ir");
    if (c.nameField)
        typeInto(reg->nameTextField, "Nima N");
    // In password mode a first tap with the password missing must send nothing. In code mode there
    // is no field to fill, and the placeholder is sent.
    if (!c.codeMode) {
        Driver::tap(reg->registerButton);
        processEvents();
        EXPECT_EQ(env.store.total(), 0) << "the password is asked for";
        typeInto(reg->passTextField, "pw");
    }
    Driver::tap(reg->registerButton);
    ASSERT_TRUE(env.answered());
    const auto sent = env.store.last(QStringLiteral("Register"));
    ASSERT_TRUE(sent);
    // The list is the same for both stores: a field that is not shown is sent empty and not left
    // out.
    EXPECT_EQ(sent->fieldNames(),
              QStringList({"action", "email", "password", "googleID", "master_vendor_id",
                           "userToken", "name", "state", "kva_lang"}));
    EXPECT_EQ(sent->field(QStringLiteral("password")),
              c.codeMode ? signin::codeModePassword() : QStringLiteral("pw"));
    EXPECT_EQ(sent->field(QStringLiteral("name")),
              c.nameField ? QStringLiteral("Nima N") : QString());
    EXPECT_EQ(sent->field(QStringLiteral("state")), QStringLiteral("Tehran"));
    // `userToken` is part of the request but empty here, as nobody is signed in yet.
    EXPECT_EQ(sent->field(QStringLiteral("userToken")), QString());
    EXPECT_EQ(env.token(), QStringLiteral("tok-reg"));
    EXPECT_EQ(env.userName(), QStringLiteral("new"));
    EXPECT_FALSE(env.presenter->presentedViewController());
    EXPECT_EQ(env.presenter->signedInAtAppearance.last(), true);
}

// The rows are chosen so that each conditional field, name and password, is shown in one and
// hidden in the other.
INSTANTIATE_TEST_SUITE_P(Stores, Registration,
                         testing::Values(RegisterCase{"AllFields", false, true, 3},
                                         RegisterCase{"CodeModeWithoutName", true, false, 1}),
                         [](const testing::TestParamInfo<RegisterCase>& p) {
                             return std::string(p.param.name);
                         });

TEST(RegistrationScreen, VerifiedRegistrationStoresNothingUntilTheCodeAndErrorsWin) {
    SignInEnvironment env;
    // Status true, an error and a token in one answer. The error has to win, so the alert appears
    // and the token "x" is not stored.
    env.store.setAnswer(
        QStringLiteral("Register"),
        R"({"status":true,"error":{"message":"taken"},"data":{"user":{"userToken":"x"}}})");
    env.open();
    Driver::tap(env.container()->pageViewController()->titleButtons()[0]);
    env.settle();
    RegisterVC* reg = env.registration();
    typeInto(reg->mailTextField, "n@x.ir");
    typeInto(reg->passTextField, "pw");
    Driver::tap(reg->registerButton);
    ASSERT_TRUE(env.answered());
    EXPECT_EQ(env.alertText(), QStringLiteral("taken"));
    env.closeAlert();
    EXPECT_FALSE(env.token());
    // No province was chosen in this test, so the state goes out empty and does not hold the
    // registration back.
    EXPECT_EQ(env.store.last(QStringLiteral("Register"))->field(QStringLiteral("state")),
              QString());

    // `verify` is now true, which puts the verification screen between the registration and the
    // sign-in.
    env.store.setAnswer(
        QStringLiteral("Register"),
        R"({"status":true,"data":{"verify":true,"user":{"username":"n","userToken":"tok-v"}}})");
    env.store.setAnswer(QStringLiteral("verify"), kAccepted);
    // Tapped again without new typing: the refused attempt left the fields filled.
    Driver::tap(reg->registerButton);
    ASSERT_TRUE(env.answered());
    EXPECT_FALSE(env.token());
    VerifyVC* verify = env.verify();
    ASSERT_TRUE(verify);
    typeInto(verify->codeTextField, "1");
    Driver::tap(verify->acceptButton);
    ASSERT_TRUE(env.answered());
    // Token and name come from the registration answer, kept while the code was checked.
    EXPECT_EQ(env.token(), QStringLiteral("tok-v"));
    EXPECT_EQ(env.userName(), QStringLiteral("n"));
    EXPECT_FALSE(env.presenter->presentedViewController());
}

// The four faults (a dropped connection, a server error page, a truncated answer, a stalled one)
// on every step of the road: the generic message, nothing stored, and the screen stays for
// another try.
class LaterStepFaults : public testing::TestWithParam<FakeStore::Mode> {};

TEST_P(LaterStepFaults, ShowTheGenericMessageAndStoreNothing) {
    SignInEnvironment env;
    // Good answers are prepared for the steps that are repeated, since the road goes on only after
    // a step's second, undisturbed try.
    env.store.setAnswer(QStringLiteral("doLogin"), loginAnswer("sara"));
    env.store.setAnswer(QStringLiteral("forgetPass"), codeSent("sara"));
    env.store.setAnswer(QStringLiteral("verify"), kAccepted);
    // A stalled answer gives up at the transfer time-out, made short here; the stall itself
    // lasts until the store closes.
    platform::RequestManager::shared().setTransferTimeout(300);
    env.store.setStallMs(-1);
    env.open();
    // Runs one step with the fault and checks the outcome. `failNext` spoils a single request, so
    // the next tap on the same button gets the prepared answer. Both keys start out empty, so
    // finding either afterwards means the fault stored something.
    auto fails = [&](const char* action, QWidget* button) {
        env.store.failNext(QString::fromLatin1(action), GetParam());
        Driver::tap(button);
        // Virtual time passes while the answer is awaited, so a stall reaches its time-out.
        EXPECT_TRUE(waitUntil(
            env.clock.clock, [] { return !GlobalLoading::shared().isShown(); }, 10000))
            << action;
        env.settle();
        EXPECT_EQ(env.alertText(), apiErrorText()) << action;
        env.closeAlert();
        EXPECT_FALSE(env.token()) << action;
        EXPECT_FALSE(env.userName()) << action;
    };
    typeInto(env.login()->mailTextField, "s@x.ir");
    typeInto(env.login()->passTextField, "pw");
    fails("doLogin", env.login()->loginButton);
    EXPECT_TRUE(env.container());
    fails("forgetPass", env.login()->forgotButton);
    // No code was sent, so the verification screen must not open.
    EXPECT_FALSE(env.verify());
    Driver::tap(env.login()->forgotButton);
    ASSERT_TRUE(env.answered());
    VerifyVC* verify = env.verify();
    ASSERT_TRUE(verify);
    typeInto(verify->codeTextField, "12");
    fails("verify", verify->acceptButton);
    EXPECT_FALSE(env.pass());
    // The typed code survives the fault, so the next tap can send it again.
    EXPECT_EQ(verify->codeTextField->text(), QStringLiteral("12"));
    Driver::tap(verify->acceptButton);
    ASSERT_TRUE(env.answered());
    PassVC* pass = env.pass();
    ASSERT_TRUE(pass);
    typeInto(pass->mailTextField, "n");
    typeInto(pass->passTextField, "n");
    fails("setPassword", pass->loginButton);
    // The password screen stays too, although this is the last request of the chain.
    EXPECT_TRUE(env.pass());

    // Goes back one level at a time, from the password to the verification and then to the
    // container, because registration is the one step not yet tried.
    Driver::tap(pass->navigationItem()->rightBarButtonItem()->customView());
    env.settle();
    Driver::tap(verify->navigationItem()->rightBarButtonItem()->customView());
    env.settle();
    Driver::tap(env.container()->pageViewController()->titleButtons()[0]);
    env.settle();
    typeInto(env.registration()->mailTextField, "n@x.ir");
    typeInto(env.registration()->passTextField, "pw");
    fails("Register", env.registration()->registerButton);
    EXPECT_TRUE(env.container());
    // The request manager is shared by all tests in the process. Left at 300 ms, the time-out
    // would cut off slow answers in later tests.
    platform::RequestManager::shared().setTransferTimeout(
        platform::RequestManager::defaultTransferTimeoutMs);
}

// Repeats the whole road once for every fault mode.
INSTANTIATE_TEST_SUITE_P(Faults, LaterStepFaults, testing::ValuesIn(faultModes), faultModeName);

TEST(SignInLayout, StoreWithoutSettingsAndRegistrationWithNoOptionalField) {
    // Code mode hides the password and the second flag hides the name, which leaves the province
    // as the last optional field to switch off.
    SignInEnvironment env(SignInStore{true, false});
    // A base address without the province store word.
    Service::setBaseURLForTesting(
        env.store.url().replace(QStringLiteral("127.0.0.1"), QStringLiteral("localhost")));
    env.open();
    Driver::tap(env.container()->pageViewController()->titleButtons()[0]);
    env.settle();
    RegisterVC* reg = env.registration();
    // isVisibleTo() asks whether the field would show within its page, so the result does not
    // depend on the page itself being on screen.
    EXPECT_FALSE(reg->nameTextField->isVisibleTo(reg));
    EXPECT_FALSE(reg->passTextField->isVisibleTo(reg));
    EXPECT_FALSE(reg->stateTextField->isVisibleTo(reg));
    // The layout rule with no optional field: 90 + 25 * 0 = 90. The newsletter box then follows
    // the e-mail field directly.
    EXPECT_EQ(centreAbove(reg->mailTextField, reg), 90);
    EXPECT_EQ(reg->newsButton->y(), reg->mailTextField->geometry().bottom() + 1 + 10);
    // The container has to be closed, because the changed settings are to be met by a newly opened
    // one.
    Driver::key(reg->mailTextField, Qt::Key_Escape);
    env.settle();
    ASSERT_FALSE(env.container());

    // Without store settings: password mode and the e-mail-or-mobile field.
    AppValues::shared().appSetting.reset();
    // The environment was created in code mode, so a visible password field shows that the missing
    // settings, and not the earlier ones, were used at this opening.
    env.open();
    LoginVC* login = env.login();
    EXPECT_TRUE(Driver::isShown(login->passTextField));
    EXPECT_EQ(login->mailTextField->placeholder(), text("emailormobile"));
    EXPECT_EQ(login->mailTextField->keyboardType(), toolkit::TextField::KeyboardType::EmailAddress);
    EXPECT_EQ(login->mailTextField->textAlignment(), toolkit::TextAlignment::Right);
}
