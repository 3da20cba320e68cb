/*
 * Maps each sign-in answer to the next thing the screen does: show an alert, send a code, verify,
 * set a new password or sign in. The functions keep no state and perform nothing themselves; they
 * return a Next with its kind, a message and the user to carry on. A failed request is tested
 * first in each of them, since value() may only be read after that.
 */
#include "signin/SignInSteps.h"

#include "base/AppValues.h"
#include "base/TextTable.h"

namespace korvana::signin {

namespace {

Next alert(const QString& message) {
    return Next{Next::Kind::Alert, message, {}};
}

// The server's explanation, else the generic error text.
Next refusal(const std::optional<ErrorItem>& error) {
    return alert(error ? error->message : localizedText(QStringLiteral("error")));
}

Next go(Next::Kind kind, RegisterVCItemUser user) {
    return Next{kind, QString(), std::move(user)};
}

// Copies the three fields that both records share, so a login hands on the same user type as
// registration; the rest keep their defaults.
RegisterVCItemUser userOf(const LoginItemUser& user) {
    RegisterVCItemUser out;
    out.username = user.username;
    out.email = user.email;
    out.userToken = user.userToken;
    return out;
}

} // namespace

Next afterLogin(const Result<LoginItem>& answer, bool passwordMode) {
    if (!answer)
        return alert(apiErrorText());
    const LoginItem& item = answer.value();
    if (item.status) {
        // In code mode an accepted login is only half way, so no user is passed on yet.
        if (!passwordMode)
            return go(Next::Kind::SendCode, {});
        if (item.data)
            return go(Next::Kind::SignIn, userOf(item.data->user));
        // Accepted, but without data there is nobody to sign in, so it is treated as a refusal.
        return refusal(item.error);
    }
    if (hasErrorCode(item.error, ErrorItem::phoneNotConfirmed)) {
        // An unconfirmed phone does not stop code mode, where the code is the next step anyway;
        // password mode can only tell the shopper.
        if (!passwordMode)
            return go(Next::Kind::SendCode, {});
        return alert(localizedText(QStringLiteral("confirmphonemessage")));
    }
    return refusal(item.error);
}

Next afterForgetPass(const Result<ForgetPassItem>& answer) {
    if (!answer)
        return alert(apiErrorText());
    const ForgetPassItem& item = answer.value();
    // Both are needed, because the user to verify comes out of the data.
    if (!item.status || !item.data)
        return refusal(item.error);
    return go(Next::Kind::Verify, item.data->user);
}

Next afterResend(const Result<ForgetPassItem>& answer) {
    if (!answer)
        return alert(apiErrorText());
    if (!answer.value().status)
        return refusal(answer.value().error);
    // Unlike the SendCode after a login, this one carries a message saying that the code was sent
    // again.
    return Next{Next::Kind::SendCode, localizedText(QStringLiteral("coderesent")), {}};
}

Next afterRegister(const Result<RegisterVCItem>& answer) {
    if (!answer)
        return alert(apiErrorText());
    const RegisterVCItem& item = answer.value();
    // An error wins over the status: the account may exist but is not usable yet.
    if (item.error)
        return alert(item.error->message);
    if (!item.data)
        return alert(localizedText(QStringLiteral("error")));
    // A missing verify flag counts as false and leads straight to sign-in.
    if (item.data->verify.value_or(false))
        return go(Next::Kind::Verify, item.data->user);
    return go(Next::Kind::SignIn, item.data->user);
}

Next afterVerify(const Result<VerifyItem>& answer, const RegisterVCItemUser& user, bool isForgot) {
    if (!answer)
        return alert(apiErrorText());
    if (!answer.value().status)
        return refusal(answer.value().error);
    // The user is the one the caller brought from the earlier step, not one read from this answer;
    // isForgot decides whether a new password comes before signing in.
    return go(isForgot ? Next::Kind::NewPassword : Next::Kind::SignIn, user);
}

Next afterSetPassword(const Result<VerifyItem>& answer, const RegisterVCItemUser& user) {
    if (!answer)
        return alert(apiErrorText());
    if (!answer.value().status)
        return alert(localizedText(QStringLiteral("error")));
    // This road keeps the account's e-mail address as its user key, and only for a record
    // that names a user.
    RegisterVCItemUser signedIn = user;
    // A filled username is replaced by the e-mail address; an empty one stays empty, which
    // storeSignIn takes as having no user name.
    signedIn.username = user.username.isEmpty() ? QString() : user.email;
    return go(Next::Kind::SignIn, signedIn);
}

} // namespace korvana::signin
