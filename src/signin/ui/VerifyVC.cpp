/*
 * Takes the code sent to the user, checks it with the server and carries out the step
 * signin::afterVerify picks: a new password, a stored sign-in or a message. The presenting page
 * sets `user`, `isForgot` and `resendIdentity` before the screen loads; without `user` neither
 * button sends anything. A countdown starts when the screen appears and holds back another code
 * until it has run out. Both requests hide the wait and release their button in the reply, even if
 * the screen is gone.
 */
#include "signin/ui/VerifyVC.h"

#include "base/TextTable.h"
#include "client/Service.h"
#include "signin/SignInRules.h"
#include "signin/SignInSteps.h"
#include "signin/ui/PassVC.h"
#include "signin/ui/SignInViews.h"
#include "toolkit/ActionGuard.h"
#include "toolkit/Button.h"
#include "toolkit/Label.h"
#include "toolkit/NavigationItem.h"
#include "ui/AnimatedTextField.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"

#include <QPointer>
#include <QScopeGuard>

namespace korvana {

using signin::Next;
namespace views = signin::views;

// The countdown's callback writes to resendButton, which the body creates later. It must not fire
// before then, which holds because the timer is first started in viewDidAppear.
VerifyVC::VerifyVC(QWidget* parent)
    : toolkit::ViewController(parent)
    , resendTimer(this, [this] { showCountdown(); }) {
    topLabel = new toolkit::Label(this);
    topLabel->setFont(Fonts::regular(14));
    topLabel->setTextAlignment(toolkit::TextAlignment::Center);
    topLabel->setTextColor(appGrayColor());
    topLabel->setNumberOfLines(2);
    codeTextField = views::field(this, localizedText(QStringLiteral("verifycode")),
                                 toolkit::TextField::KeyboardType::AsciiCapableNumberPad);
    resendButton = views::textButton(this, resendTimer.title(), appGrayColor(), 14);
    acceptButton =
        views::mainButton(this, localizedText(QStringLiteral("confirm")), appBlueColor());
    // Keeps the last settled text of the field. shouldChangeCharacters measures its edit range
    // against this copy, so it has to follow every change, not only typed ones.
    connect(codeTextField, &QLineEdit::textChanged, this,
            [this](const QString& code) { m_code = code; });
    resendButton->onTap([this] { resendButtonTapped(); });
    acceptButton->onTap([this] { acceptButtonTapped(); });
}

VerifyVC::~VerifyVC() {
    // The countdown ends with the screen.
    resendTimer.stop();
}

void VerifyVC::viewDidLoad() {
    toolkit::ViewController::viewDidLoad();
    setupViews();
}

void VerifyVC::setupViews() {
    setBackgroundColor(Qt::white);
    navigationItem()->setRightBarButtonItem(
        views::closeItem(this, [this] { closeButtonTapped(); }));
    // The name is read once, here, so `user` must be set before loading; otherwise the text is
    // built with an empty name.
    topLabel->setText(localizedTextWithString(QStringLiteral("codesentfornumber"),
                                              user ? user->username : QString()));
    codeTextField->setDelegate(this);
    toolkit::Layout::onLayout(this, [this] { layoutViews(); });
}

void VerifyVC::layoutViews() {
    const int w = width() - 50;
    const int x = 25;
    // With a height of 600 the label is at 165, the code field at 225, the resend button at 275
    // and the accept button at 345.
    const int labelTop = height() / 2 - 110 - 25;
    topLabel->setGeometry(x, labelTop, w, 50);
    codeTextField->setGeometry(x, labelTop + 60, w, 40);
    resendButton->setGeometry(x, labelTop + 110, w, 30);
    acceptButton->setGeometry(x, labelTop + 180, w, 40);
}

void VerifyVC::viewDidAppear(bool animated) {
    toolkit::ViewController::viewDidAppear(animated);
    // Counting starts when the screen has appeared, not when it is built, so the time spent
    // opening it is not taken off the wait.
    resendTimer.start();
}

void VerifyVC::mousePressEvent(QMouseEvent* event) {
    toolkit::ViewController::mousePressEvent(event);
    views::endEditing(this);
}

void VerifyVC::showCountdown() {
    // The button's title is the only display of the countdown; the timer supplies the text for
    // each state.
    resendButton->setTitle(resendTimer.title());
}

void VerifyVC::closeButtonTapped() {
    dismiss(true);
}

bool VerifyVC::textFieldShouldReturn(toolkit::TextField* field) {
    field->resignFirstResponder();
    return true;
}

bool VerifyVC::shouldChangeCharacters(toolkit::TextField*, int position, int length,
                                      const QString& replacement) {
    // The range is one of the text before the edit; the field may already hold the new text
    // while it asks.
    return signin::codeEditAllowed(m_code, position, length, replacement);
}

void VerifyVC::resendButtonTapped() {
    // The button stays visible during the countdown, so early taps do arrive and are dropped here
    // without a message.
    if (!resendTimer.canResend() || !user)
        return;
    views::showWait();
    QPointer<VerifyVC> self(this);
    // The identity typed on the earlier page comes first; the record's user name only stands in
    // when none was handed over.
    const QString identity = resendIdentity.isEmpty() ? user->username : resendIdentity;
    const auto guard = toolkit::ActionGuard::hold(resendButton);
    Service::shared().forgetPass(identity, [self, guard](Result<ForgetPassItem> answer) {
        const auto released = qScopeGuard([&guard] { guard.release(); });
        views::hideWait();
        if (!self)
            return;
        const Next next = signin::afterResend(answer);
        // The message is shown for success and refusal alike. Only a code that went out restarts
        // the countdown, so after a refusal the user can ask again at once.
        views::alert(next.message);
        if (next.kind == Next::Kind::SendCode)
            self->resendTimer.restart();
    });
}

void VerifyVC::acceptButtonTapped() {
    const QString code = codeTextField->text();
    // A code that codeSendable turns down is not sent, and the tap ends without a message.
    if (!signin::codeSendable(code) || !user)
        return;
    views::showWait();
    QPointer<VerifyVC> self(this);
    // The user and the road are copied as they are when the code is sent, so the answer is judged
    // by the same values even if the members change meanwhile.
    const RegisterVCItemUser who = *user;
    const bool forgot = isForgot;
    const auto guard = toolkit::ActionGuard::hold(acceptButton);
    Service::shared().verify(
        code, who.userToken, who.username, [self, who, forgot, guard](Result<VerifyItem> answer) {
            const auto released = qScopeGuard([&guard] { guard.release(); });
            views::hideWait();
            if (!self)
                return;
            const Next next = signin::afterVerify(answer, who, forgot);
            switch (next.kind) {
            case Next::Kind::NewPassword: {
                auto* pass = new PassVC();
                // PassVC needs this record for the token that goes with the new password, and its
                // button does nothing without it.
                pass->user = who;
                views::presentInNavigation(self, pass);
                return;
            }
            case Next::Kind::SignIn: {
                // The token and name stored are those of the record the code was checked for.
                signin::storeSignIn(who.userToken, who.username);
                // Presented from a page of the sign-in container: its presenter closes both.
                toolkit::ViewController* container = self->presentingViewController();
                // Two steps lead back from here, to the container and then to the screen that
                // opened it; PassVC lies one level deeper and takes three. If either presenter is
                // missing, only this screen closes.
                toolkit::ViewController* asker =
                    container ? container->presentingViewController() : nullptr;
                if (asker)
                    asker->dismiss(true);
                else
                    self->dismiss(true);
                return;
            }
            default:
                // Every other step ends in a message, and the screen stays open so that the code
                // can be corrected or sent again.
                views::alert(next.message);
            }
        });
}

} // namespace korvana
