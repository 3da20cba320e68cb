#pragma once

#include "records/signin/RegisterVCItem.h"
#include "toolkit/ViewController.h"

#include <optional>

namespace korvana {

class AnimatedTextField;
namespace toolkit {
class Button;
}

// The last screen of the forgotten-password road: the new password twice, "setPassword", then
// the user is signed in and the whole sign-in chain closes.
class PassVC : public toolkit::ViewController {
    Q_OBJECT
public:
    explicit PassVC(QWidget* parent = nullptr);

    AnimatedTextField* mailTextField; // the new password
    AnimatedTextField* passTextField; // the new password again
    toolkit::Button* loginButton;
    // Set by the verification screen before this one loads.
    std::optional<RegisterVCItemUser> user;

    virtual void setupViews();
    virtual void loginButtonTapped();
    void closeButtonTapped();

protected:
    void viewDidLoad() override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void layoutViews();
};

} // namespace korvana
