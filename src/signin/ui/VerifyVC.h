#pragma once

#include "records/signin/RegisterVCItem.h"
#include "signin/ResendCountdown.h"
#include "toolkit/TextField.h"
#include "toolkit/ViewController.h"

#include <optional>

namespace korvana {

class AnimatedTextField;
namespace toolkit {
class Button;
class Label;
} // namespace toolkit

// Asks for the code the server sent and sends it with "verify". A 60-second countdown guards
// "resend". On the forgotten-password road a good code opens the new password screen; on the
// others it signs the user in and closes the whole sign-in chain.
class VerifyVC : public toolkit::ViewController, public toolkit::TextField::Delegate {
    Q_OBJECT
public:
    explicit VerifyVC(QWidget* parent = nullptr);
    ~VerifyVC() override;

    toolkit::Label* topLabel;
    AnimatedTextField* codeTextField;
    toolkit::Button* resendButton;
    toolkit::Button* acceptButton;
    signin::ResendCountdown resendTimer;
    // Set by the opener before the screen loads.
    std::optional<RegisterVCItemUser> user;
    bool isForgot = false;
    // The identity the first code was sent to; a resend goes there again.
    QString resendIdentity;

    qint64 resendTime() const { return resendTimer.resendTime(); }

    virtual void setupViews();
    virtual void resendButtonTapped();
    virtual void acceptButtonTapped();
    void closeButtonTapped();

    bool textFieldShouldReturn(toolkit::TextField* field) override;
    bool shouldChangeCharacters(toolkit::TextField* field, int position, int length,
                                const QString& replacement) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void layoutViews();
    void showCountdown();

    // The code as it was before the edit being asked about.
    QString m_code;
};

} // namespace korvana
