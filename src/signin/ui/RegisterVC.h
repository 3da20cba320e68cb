#pragma once

#include "toolkit/TextField.h"
#include "toolkit/ViewController.h"

namespace korvana {

class AnimatedTextField;
namespace toolkit {
class Button;
class DropDown;
} // namespace toolkit

// The registration page of the sign-in container: the identity and, as the store asks, a name,
// a password and a province; a newsletter box. Sends "Register"; an account that must confirm a
// code goes on to the verification screen, any other is signed in at once.
class RegisterVC : public toolkit::ViewController, public toolkit::TextField::Delegate {
    Q_OBJECT
public:
    static constexpr int tickBoxTag = 90;

    explicit RegisterVC(QWidget* parent = nullptr);

    AnimatedTextField* mailTextField;  // tag 0
    AnimatedTextField* nameTextField;  // tag 1
    AnimatedTextField* passTextField;  // tag 2
    AnimatedTextField* stateTextField; // tag 3, filled from the province list only
    toolkit::Button* newsButton;
    toolkit::Button* registerButton;
    bool isButtonSelected = true;

    // Which optional fields this store asks for.
    static bool nameFieldShown();
    static bool stateFieldShown();

    virtual void setupViews();
    virtual void registerButtonTapped();
    virtual void newsButtonTapped();

    // The open province list while it shows.
    toolkit::DropDown* provinceList() const { return m_provinces; }

    bool textFieldShouldReturn(toolkit::TextField* field) override;
    bool textFieldShouldBeginEditing(toolkit::TextField* field) override;

protected:
    void viewDidLoad() override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void layoutViews();
    void openProvinces();

    QWidget* m_tickBox = nullptr;
    toolkit::DropDown* m_provinces = nullptr;
};

} // namespace korvana
