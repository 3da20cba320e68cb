#pragma once

#include "toolkit/ActionGuard.h"
#include "toolkit/TextField.h"
#include "toolkit/ViewController.h"

namespace korvana {

class AnimatedTextField;
namespace toolkit {
class Button;
}

// The sign-in page of the sign-in container. Password mode: identity, password, "forgot
// password" and sign-in; code mode: identity and sign-in, then a code sent by "forgetPass".
// The mode is asked again at each use.
class LoginVC : public toolkit::ViewController, public toolkit::TextField::Delegate {
    Q_OBJECT
public:
    explicit LoginVC(QWidget* parent = nullptr);

    AnimatedTextField* mailTextField;
    AnimatedTextField* passTextField;
    toolkit::Button* forgotButton;
    toolkit::Button* loginButton;

    virtual void setupViews();
    virtual void forgotButtonTapped();
    virtual void loginButtonTapped();

protected:
    void viewDidLoad() override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void layoutViews();
    // Asks for a one-time code for the identity and opens its verification; `forgot` marks the
    // forgotten-password road.
    void requestCode(const QString& identity, bool forgot, const toolkit::ActionGuard& guard);
};

} // namespace korvana
