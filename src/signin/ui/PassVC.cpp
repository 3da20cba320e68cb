/*
 * Takes a new password twice, sends it with the verified user's token and, on success, stores the
 * sign-in and closes every screen opened for it. The verification screen must set `user` first,
 * since without it the button does nothing. signin::afterSetPassword decides between signing in
 * and showing a message. The closing step relies on how deep this screen lies in the chain of
 * presentations.
 */
#include "signin/ui/PassVC.h"

#include "base/TextTable.h"
#include "client/Service.h"
#include "signin/SignInRules.h"
#include "signin/SignInSteps.h"
#include "signin/ui/SignInViews.h"
#include "toolkit/ActionGuard.h"
#include "toolkit/Button.h"
#include "toolkit/Layout.h"
#include "toolkit/NavigationItem.h"
#include "ui/AnimatedTextField.h"
#include "ui/Colors.h"

#include <QPointer>
#include <QScopeGuard>

namespace korvana {

using signin::Next;
namespace views = signin::views;

PassVC::PassVC(QWidget* parent)
    : toolkit::ViewController(parent) {
    mailTextField = views::field(this, localizedText(QStringLiteral("newpass")),
                                 toolkit::TextField::KeyboardType::Default, true);
    passTextField = views::field(this, localizedText(QStringLiteral("repeatpass")),
                                 toolkit::TextField::KeyboardType::Default, true);
    loginButton =
        views::mainButton(this, localizedText(QStringLiteral("changepass")), appGreenColor());
    loginButton->onTap([this] { loginButtonTapped(); });
}

void PassVC::viewDidLoad() {
    toolkit::ViewController::viewDidLoad();
    setBackgroundColor(Qt::white);
    setTitle(localizedText(QStringLiteral("changepass")));
    setupViews();
}

void PassVC::setupViews() {
    navigationItem()->setRightBarButtonItem(
        views::closeItem(this, [this] { closeButtonTapped(); }));
    toolkit::Layout::onLayout(this, [this] { layoutViews(); });
}

void PassVC::layoutViews() {
    const int w = width() - 50;
    const int x = 25;
    // With a height of 600 the fields are at 180 and 230 and the button at 330.
    const int top = height() / 2 - 100 - 20;
    mailTextField->setGeometry(x, top, w, 40);
    passTextField->setGeometry(x, top + 50, w, 40);
    loginButton->setGeometry(x, top + 150, w, 40);
}

void PassVC::mousePressEvent(QMouseEvent* event) {
    toolkit::ViewController::mousePressEvent(event);
    views::endEditing(this);
}

void PassVC::closeButtonTapped() {
    dismiss(true);
}

void PassVC::loginButtonTapped() {
    const QString key = mailTextField->text();
    // An empty field or a missing user ends the tap silently; only two filled but different
    // passwords get a message.
    if (key.isEmpty() || passTextField->text().isEmpty() || !user)
        return;
    if (key != passTextField->text()) {
        views::alert(localizedText(QStringLiteral("passesarentsame")));
        return;
    }
    views::showWait();
    QPointer<PassVC> self(this);
    // The reply works with this copy, so the sign-in is stored for the same user whose token was
    // sent, even if `user` changes meanwhile.
    const RegisterVCItemUser who = *user;
    const auto guard = toolkit::ActionGuard::hold(loginButton);
    Service::shared().setPassword(
        key, who.userToken, [self, who, guard](Result<VerifyItem> answer) {
            const auto released = qScopeGuard([&guard] { guard.release(); });
            views::hideWait();
            if (!self)
                return;
            const Next next = signin::afterSetPassword(answer, who);
            // Any other step only shows its message; the screen stays open with both fields as
            // typed, ready for another try.
            if (next.kind != Next::Kind::SignIn) {
                views::alert(next.message);
                return;
            }
            signin::storeSignIn(next.user.userToken, next.user.username);
            // Three presentations down lies the screen that asked for the sign-in: closing what it
            // presents closes this screen, the verification screen and the container together.
            toolkit::ViewController* asker = self;
            // The steps go from this screen to the verification screen, then to the container,
            // then to the asker. If the chain is shorter, `asker` ends up null and only this
            // screen is closed. Adding or removing a screen on this road means changing the 3.
            for (int level = 0; level < 3 && asker; ++level)
                asker = asker->presentingViewController();
            if (asker)
                asker->dismiss(true);
            else
                self->dismiss(true);
        });
}

} // namespace korvana
