/*
 * Runs the sign-in form: it reads the identity and, in password mode, the password, sends doLogin
 * and carries out the step that signin::afterLogin picks from the answer. That step stores the
 * sign-in and closes, shows a message, or goes on to requestCode, which the forgotten-password
 * button also uses. The shared wait and an ActionGuard on the tapped button are taken before a
 * request and given up in the reply, so each way out of a reply has to end both. Replies reach the
 * screen through a QPointer because it may be gone by then.
 */
#include "signin/ui/LoginVC.h"

#include "base/Setting.h"
#include "base/TextTable.h"
#include "client/Service.h"
#include "signin/SignInRules.h"
#include "signin/SignInSteps.h"
#include "signin/ui/SignInViews.h"
#include "signin/ui/VerifyVC.h"
#include "toolkit/ActionGuard.h"
#include "toolkit/Button.h"
#include "toolkit/Layout.h"
#include "ui/AnimatedTextField.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"

#include <QPointer>
#include <QScopeGuard>

namespace korvana {

using signin::Next;
namespace views = signin::views;

LoginVC::LoginVC(QWidget* parent)
    : toolkit::ViewController(parent) {
    mailTextField = views::field(this, loginFieldTitle(), views::identityKeyboard());
    passTextField = views::field(this, localizedText(QStringLiteral("password")),
                                 toolkit::TextField::KeyboardType::Default, true);
    forgotButton =
        views::textButton(this, localizedText(QStringLiteral("forgotpass")), appRedColor(), 10);
    loginButton = views::mainButton(this, localizedText(QStringLiteral("login")), appGreenColor());
    forgotButton->onTap([this] { forgotButtonTapped(); });
    loginButton->onTap([this] { loginButtonTapped(); });
}

void LoginVC::viewDidLoad() {
    toolkit::ViewController::viewDidLoad();
    setupViews();
}

void LoginVC::setupViews() {
    setBackgroundColor(Qt::white);
    mailTextField->setDelegate(this);
    toolkit::Layout::onLayout(this, [this] { layoutViews(); });
}

void LoginVC::layoutViews() {
    const bool passwordMode = passwordRequired();
    passTextField->setVisible(passwordMode);
    forgotButton->setVisible(passwordMode);
    const int w = width() - 50;
    const int x = 25;
    // The form starts higher in password mode because it is taller. With a height of 600 the
    // identity field is at 300 - 105 - 20 = 175 and the button at 175 + 150 = 325; in code mode
    // they are at 200 and 300.
    const int mailTop = height() / 2 - (passwordMode ? 105 : 80) - 20;
    mailTextField->setGeometry(x, mailTop, w, 40);
    // The hidden password field keeps its place, so the button sits 10 below it in code mode.
    passTextField->setGeometry(x, mailTop + 50, w, 40);
    forgotButton->setGeometry(x, mailTop + 100, w, 20);
    loginButton->setGeometry(x, mailTop + 90 + (passwordMode ? 60 : 10), w, 40);
}

void LoginVC::mousePressEvent(QMouseEvent* event) {
    toolkit::ViewController::mousePressEvent(event);
    views::endEditing(this);
}

void LoginVC::loginButtonTapped() {
    const QString identity = mailTextField->text();
    if (identity.isEmpty())
        return;
    const bool passwordMode = passwordRequired();
    if (passwordMode && passTextField->text().isEmpty())
        return;
    // doLogin takes a password in both modes. In code mode codeModePassword() fills the place, and
    // text left in the hidden field is ignored.
    const QString password = passwordMode ? passTextField->text() : signin::codeModePassword();
    views::showWait();
    QPointer<LoginVC> self(this);
    const auto guard = toolkit::ActionGuard::hold(loginButton);
    Service::shared().doLogin(identity, password,
                              [self, identity, guard](Result<LoginItem> answer) {
                                  // Gives the button back on every return below, except where the
                                  // SendCode branch dismisses it and hands the guard on.
                                  auto released = qScopeGuard([&guard] { guard.release(); });
                                  // The wait is shared by the screens and does not go away with
                                  // this one, so it must be hidden even when there is nobody left
                                  // to show the answer to.
                                  if (!self) {
                                      views::hideWait();
                                      return;
                                  }
                                  const Next next = signin::afterLogin(answer, passwordRequired());
                                  if (next.kind == Next::Kind::SendCode) {
                                      // The wait and the guard stay: the code request follows at
                                      // once.
                                      released.dismiss();
                                      // `false` marks a plain code sign-in: a confirmed code then
                                      // signs the user in instead of asking for a new password.
                                      self->requestCode(identity, false, guard);
                                      return;
                                  }
                                  views::hideWait();
                                  if (next.kind == Next::Kind::SignIn) {
                                      signin::storeSignIn(next.user.userToken, next.user.username);
                                      self->dismiss(true);
                                      return;
                                  }
                                  views::alert(next.message);
                              });
}

// Expects the wait to be showing and the guard to be held already; the reply ends both, whatever
// the answer.
void LoginVC::requestCode(const QString& identity, bool forgot, const toolkit::ActionGuard& guard) {
    QPointer<LoginVC> self(this);
    Service::shared().forgetPass(
        identity, [self, identity, forgot, guard](Result<ForgetPassItem> answer) {
            const auto released = qScopeGuard([&guard] { guard.release(); });
            views::hideWait();
            if (!self)
                return;
            const Next next = signin::afterForgetPass(answer);
            if (next.kind != Next::Kind::Verify) {
                views::alert(next.message);
                return;
            }
            // The fields are filled before presenting, because VerifyVC reads `user` for its label
            // while it sets up its views.
            auto* verify = new VerifyVC();
            verify->user = next.user;
            verify->isForgot = forgot;
            // The code goes again to the identity typed here: the answer's user name may be empty.
            verify->resendIdentity = identity;
            views::presentInNavigation(self, verify);
        });
}

void LoginVC::forgotButtonTapped() {
    const QString identity = mailTextField->text();
    if (identity.isEmpty())
        return;
    views::showWait();
    // `true` travels on as VerifyVC::isForgot and leads from the confirmed code to the new
    // password screen.
    requestCode(identity, true, toolkit::ActionGuard::hold(forgotButton));
}

} // namespace korvana
