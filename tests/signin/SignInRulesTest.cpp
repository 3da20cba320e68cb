// The sign-in road without screens: the field rules, the resend countdown on virtual time, the
// stored sign-in keys and which step each answer leads to.
#include "signin/SignInRules.h"

#include "base/AppValues.h"
#include "base/Setting.h"
#include "base/TextTable.h"
#include "platform/SecureStore.h"
#include "platform/UserDefaults.h"
#include "platform/VirtualClock.h"
#include "signin/ResendCountdown.h"
#include "signin/SignInSteps.h"

#include <QObject>

#include <gtest/gtest.h>

using namespace korvana;
using namespace korvana::signin;
using Kind = Next::Kind;

namespace {

// Gives each test empty in-memory stores and a clock that moves only when advanced, so neither
// real settings nor real seconds play a part.
class SignInRules : public testing::Test {
protected:
    // The stores are process-wide pointers, aimed here at this fixture's members.
    void SetUp() override {
        platform::UserDefaults::setStandard(&defaults);
        platform::SecureStore::setShared(&secure);
        AppValues::resetForTesting();
    }
    // Runs before the fixture's members are destroyed, so the process-wide pointers are cleared
    // while their targets still exist.
    void TearDown() override {
        platform::SecureStore::setShared(nullptr);
        platform::UserDefaults::setStandard(nullptr);
        AppValues::resetForTesting();
    }
    platform::ScopedVirtualClock clock;
    platform::MemoryUserDefaults defaults;
    platform::MemorySecureStore secure;
};

// Expected texts go through the same table as the code under test, so a test checks which key was
// chosen and not its wording.
QString text(const char* key) {
    return localizedText(QString::fromLatin1(key));
}

// Without a code the optional stays empty, as in an answer that sent just a message.
ErrorItem error(const char* message, std::optional<qint64> code = {}) {
    ErrorItem e;
    e.message = QString::fromUtf8(message);
    e.errorCode = code;
    return e;
}

// The id is left unset. An empty name stands for an account the store did not name, which matters
// after a new password.
RegisterVCItemUser account(const char* name, const char* email, const char* token) {
    RegisterVCItemUser u;
    u.username = QString::fromUtf8(name);
    u.email = QString::fromUtf8(email);
    u.userToken = QString::fromUtf8(token);
    return u;
}

} // namespace

TEST_F(SignInRules, PlaceholderPasswordIsNineDigits) {
    const QString p = codeModePassword();
    EXPECT_EQ(p.size(), 9);
    // Compares with ASCII digits, so Persian or Arabic digits would fail here.
    for (QChar c : p)
        EXPECT_TRUE(c >= u'0' && c <= u'9');
}

TEST_F(SignInRules, CodeFieldKeepsAtMostTenCharacters) {
    // Each row is an edit that replaces `length` characters at `position`. What counts is the
    // length afterwards: 10 - 5 + 5 = 10 is allowed, 5 + 6 = 11 is refused. A range that leaves
    // the text, 2 + 5 = 7 in a text of three, is refused even though the replacement is empty.
    const struct {
        const char* name;
        const char* current;
        int position, length;
        const char* replacement;
        bool allowed;
    } cases[] = {
        {"typing the tenth", "123456789", 9, 0, "0", true},
        {"typing the eleventh", "1234567890", 10, 0, "1", false},
        {"pasting past ten", "12345", 5, 0, "678901", false},
        {"pasting exactly ten", "12345", 5, 0, "67890", true},
        {"pasting over a selection", "1234567890", 0, 5, "abcde", true},
        {"deleting when full", "1234567890", 9, 1, "", true},
        {"a range outside the text", "123", 2, 5, "", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(codeEditAllowed(QString::fromLatin1(c.current), c.position, c.length,
                                  QString::fromLatin1(c.replacement)),
                  c.allowed)
            << c.name;
    }
    // Sending has its own check, independent of the edit rule: one to ten characters, so an empty
    // field is refused here and not while editing.
    EXPECT_FALSE(codeSendable(QString()));
    EXPECT_TRUE(codeSendable(QStringLiteral("1234567890")));
    EXPECT_FALSE(codeSendable(QStringLiteral("12345678901")));
}

TEST_F(SignInRules, ProvinceSendsTheEnglishNameOfTheFirstExactMatch) {
    // The first and third entries share a Persian name on purpose, so the lookup has to show which
    // of them it takes.
    const QList<IndexItemState> states = {{QStringLiteral("تهران"), QStringLiteral("Tehran")},
                                          {QStringLiteral("قم"), QStringLiteral("Qom")},
                                          {QStringLiteral("تهران"), QStringLiteral("Tehran-2")}};
    EXPECT_EQ(stateValue(states, QStringLiteral("تهران")), QStringLiteral("Tehran"));
    EXPECT_EQ(stateValue(states, QStringLiteral("قم")), QStringLiteral("Qom"));
    // The match is exact: a trailing space is enough to miss. A miss gives an empty value and not
    // the typed text.
    EXPECT_EQ(stateValue(states, QStringLiteral("قم ")), QString());
    EXPECT_EQ(stateValue(states, QString()), QString());
    EXPECT_EQ(stateValue({}, QStringLiteral("قم")), QString());
    // Whether the field is shown depends on the store's base address alone.
    EXPECT_TRUE(provinceFieldShown(QStringLiteral("http://127.0.0.1:8088")));
    EXPECT_FALSE(provinceFieldShown(QStringLiteral("https://shop.example.com")));
}

TEST_F(SignInRules, ASignInWithoutUserNameDropsTheEarlierUserKey) {
    // Read before any sign-in, so the key that applies without a user name can be compared with
    // the one in use after the second sign-in.
    const QString installKey = Setting::shared().userKey();
    storeSignIn(QStringLiteral("tok-1"), QStringLiteral("sara"));
    EXPECT_EQ(Setting::shared().token(), std::optional<QString>(QStringLiteral("tok-1")));
    EXPECT_EQ(Setting::shared().userKey(), QStringLiteral("sara"));

    // The empty name has to remove the stored one. If it were merely skipped, the new token would
    // be paired with "sara", who belongs to the earlier sign-in.
    storeSignIn(QStringLiteral("tok-2"), QString());
    EXPECT_EQ(Setting::shared().token(), std::optional<QString>(QStringLiteral("tok-2")));
    EXPECT_FALSE(defaults.contains(QStringLiteral("Username")));
    EXPECT_EQ(Setting::shared().userKey(), installKey);
    // The token never lands in the plain settings.
    EXPECT_FALSE(defaults.contains(QStringLiteral("UserToken")));
}

TEST_F(SignInRules, CountdownRunsSixtyToOneThenAllowsAResend) {
    QObject context;
    QStringList titles;
    // The callback reads the title from the very object being constructed, so it must not run
    // before the constructor is done. The count of 60 titles below shows that neither construction
    // nor start() calls it.
    ResendCountdown countdown(&context, [&] { titles.append(countdown.title()); });
    EXPECT_EQ(countdown.title(), localizedTextWithNumber(QStringLiteral("coderesend"), 60));
    countdown.start();
    // 59 ticks of one second: 60 - 59 = 1. The title before the start already says 60, so the
    // first one reported is 59.
    clock.clock.advance(59'000);
    EXPECT_EQ(countdown.resendTime(), 1);
    EXPECT_EQ(titles.first(), localizedTextWithNumber(QStringLiteral("coderesend"), 59));
    EXPECT_EQ(titles.last(), localizedTextWithNumber(QStringLiteral("coderesend"), 1));
    EXPECT_FALSE(countdown.canResend());
    clock.clock.advance(1000);
    EXPECT_EQ(countdown.resendTime(), 0);
    EXPECT_EQ(titles.last(), text("resend"));
    EXPECT_TRUE(countdown.canResend());
    EXPECT_FALSE(countdown.isRunning());
    // 59 titles for the numbers 59 down to 1, and one for the resend text. A timer that ran on
    // after 0 would add more.
    EXPECT_EQ(titles.size(), 60);

    // Goes back to 60 and counts again at once, with no separate start().
    countdown.restart();
    EXPECT_EQ(countdown.resendTime(), 60);
    clock.clock.advance(1000);
    EXPECT_EQ(countdown.resendTime(), 59);
    // Starting again never runs two timers: one tick a second.
    countdown.start();
    // A second start() while running must not add a timer. With two of them this second would take
    // 59 to 57.
    countdown.start();
    clock.clock.advance(1000);
    EXPECT_EQ(countdown.resendTime(), 58);
    // Stopping freezes the number and does not set it back to 60.
    countdown.stop();
    clock.clock.advance(5000);
    EXPECT_EQ(countdown.resendTime(), 58);
}

TEST_F(SignInRules, LoginAnswers) {
    LoginItem signedIn;
    signedIn.status = true;
    // The inner values are in the order name, username, token, e-mail. All are strings, so a swap
    // would compile; the two checks at the end of the test would catch one in the token or the
    // username.
    signedIn.data = LoginItemData{{QStringLiteral("Sara"), QStringLiteral("sara"),
                                   QStringLiteral("tok"), QStringLiteral("s@x.ir")}};
    LoginItem accepted;
    accepted.status = true;
    LoginItem unconfirmed;
    // The refusals leave `status` at its default and set just the error.
    unconfirmed.error = error("not confirmed", ErrorItem::phoneNotConfirmed);
    LoginItem refused;
    refused.error = error("wrong password", -3);
    LoginItem bare;

    // The mode decides what an answer means. The same accepted answer ends the road in password
    // mode and asks for a code in code mode. An unconfirmed phone is an alert in the first and no
    // obstacle in the second. Without a usable error message the text falls back to a generic one.
    const struct {
        const char* name;
        Result<LoginItem> answer;
        bool passwordMode;
        Kind kind;
        QString message;
    } cases[] = {
        {"password sign-in", signedIn, true, Kind::SignIn, {}},
        {"code mode goes on to a code", signedIn, false, Kind::SendCode, {}},
        {"accepted without data", accepted, true, Kind::Alert, text("error")},
        {"unconfirmed, password mode", unconfirmed, true, Kind::Alert, text("confirmphonemessage")},
        {"unconfirmed, code mode", unconfirmed, false, Kind::SendCode, {}},
        {"refused", refused, true, Kind::Alert, QStringLiteral("wrong password")},
        {"refused without error", bare, false, Kind::Alert, text("error")},
        {"no answer", Failure::decoding(QStringLiteral("status: missing")), true, Kind::Alert,
         apiErrorText()},
    };
    for (const auto& c : cases) {
        const Next next = afterLogin(c.answer, c.passwordMode);
        EXPECT_EQ(next.kind, c.kind) << c.name;
        EXPECT_EQ(next.message, c.message) << c.name;
    }
    // The step carries the user along, since the token to be stored has to come from this answer.
    const Next next = afterLogin(signedIn, true);
    EXPECT_EQ(next.user.userToken, QStringLiteral("tok"));
    EXPECT_EQ(next.user.username, QStringLiteral("sara"));
}

TEST_F(SignInRules, CodeRegisterVerifyAndPasswordAnswers) {
    const RegisterVCItemUser user = account("09120000000", "m@x.ir", "t1");
    ForgetPassItem sent;
    sent.status = true;
    // The second value is `verify`, left unset here and set to false for the registration below.
    sent.data = RegisterVCItemData{{}, {}, user};
    ForgetPassItem sentNoData;
    sentNoData.status = true;
    ForgetPassItem notSent;
    notSent.error = error("unknown");

    EXPECT_EQ(afterForgetPass(sent).kind, Kind::Verify);
    EXPECT_EQ(afterForgetPass(sent).user.userToken, QStringLiteral("t1"));
    // A first code without data cannot lead on, because the verification step needs the token from
    // it.
    EXPECT_EQ(afterForgetPass(sentNoData).message, text("error"));
    EXPECT_EQ(afterForgetPass(notSent).message, QStringLiteral("unknown"));
    // The same answer is good enough for a resend, where the screen already has its user.
    EXPECT_EQ(afterResend(sentNoData).kind, Kind::SendCode);
    EXPECT_EQ(afterResend(sentNoData).message, text("coderesent"));
    EXPECT_EQ(afterResend(notSent).kind, Kind::Alert);
    // A decoding failure is not shown in its own words; the shopper gets the generic connection
    // text.
    EXPECT_EQ(afterResend(Failure::decoding(QString())).message, apiErrorText());

    RegisterVCItem created;
    created.status = true;
    created.data = RegisterVCItemData{{}, false, user};
    RegisterVCItem mustVerify = created;
    mustVerify.data->verify = true;
    // Status true, a user and an error at once: the error is looked at first, so no sign-in
    // follows.
    RegisterVCItem createdButError = created;
    createdButError.error = error("taken");
    RegisterVCItem empty;
    empty.status = true;
    EXPECT_EQ(afterRegister(created).kind, Kind::SignIn);
    EXPECT_EQ(afterRegister(mustVerify).kind, Kind::Verify);
    EXPECT_EQ(afterRegister(createdButError).message, QStringLiteral("taken"));
    EXPECT_EQ(afterRegister(empty).message, text("error"));

    VerifyItem ok;
    ok.status = true;
    VerifyItem wrong;
    wrong.error = error("wrong code");
    // The verify answer has no user, so the one from the earlier answer is passed in. The flag
    // tells a forgotten password from a plain sign-in or registration, and just the former goes on
    // to a new password.
    EXPECT_EQ(afterVerify(ok, user, false).kind, Kind::SignIn);
    EXPECT_EQ(afterVerify(ok, user, true).kind, Kind::NewPassword);
    EXPECT_EQ(afterVerify(wrong, user, false).message, QStringLiteral("wrong code"));

    // A new password signs in under the record's e-mail address, and only for a named user.
    EXPECT_EQ(afterSetPassword(ok, user).user.username, QStringLiteral("m@x.ir"));
    // Although the record has an e-mail address, an account without a name gets no user name.
    EXPECT_TRUE(afterSetPassword(ok, account("", "m@x.ir", "t1")).user.username.isEmpty());
    // The server's "wrong code" is replaced by the generic error here, unlike after the verify
    // step.
    EXPECT_EQ(afterSetPassword(wrong, user).message, text("error"));
}
