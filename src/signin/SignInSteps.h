#pragma once

#include "platform/Result.h"
#include "records/signin/ForgetPassItem.h"
#include "records/signin/LoginItem.h"
#include "records/signin/RegisterVCItem.h"
#include "records/signin/VerifyItem.h"

#include <QString>

namespace korvana::signin {

// What a sign-in screen does with an answer. The screens only carry it out, so every road of
// the sign-in can be followed without a display.
struct Next {
    enum class Kind {
        Alert,       // show `message`; nothing is stored and the screen stays
        SignIn,      // store user.userToken (and user.username) and close the sign-in chain
        SendCode,    // ask the server to send a code to the identity typed ("forgetPass")
        Verify,      // open the code verification screen for `user`
        NewPassword, // open the new password screen for the verified user
    };
    Kind kind = Kind::Alert;
    QString message;
    RegisterVCItemUser user;
};

// "doLogin": a password sign-in signs in; code mode, or an unconfirmed phone number in code
// mode, goes on to a code; an unconfirmed number in password mode explains how to confirm it.
Next afterLogin(const Result<LoginItem>& answer, bool passwordMode);
// "forgetPass" sent from the sign-in screen (forgotten password or code sign-in): a sent code
// opens the verification screen for the answer's user.
Next afterForgetPass(const Result<ForgetPassItem>& answer);
// "forgetPass" sent again from the verification screen: Kind::SendCode means the code went out
// (the message says so) and the countdown starts over.
Next afterResend(const Result<ForgetPassItem>& answer);
// "Register": an account that must confirm a code opens the verification screen, any other
// signs in.
Next afterRegister(const Result<RegisterVCItem>& answer);
// "verify" for `user`: the forgotten-password road goes on to a new password, the others sign
// in with the user's token.
Next afterVerify(const Result<VerifyItem>& answer, const RegisterVCItemUser& user, bool isForgot);
// "setPassword" for `user`: signs in under the record's e-mail address (when the record has a
// user name); a refusal shows the generic error, not the server's text.
Next afterSetPassword(const Result<VerifyItem>& answer, const RegisterVCItemUser& user);

} // namespace korvana::signin
