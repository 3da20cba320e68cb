#pragma once

#include "toolkit/PageContainer.h"

namespace korvana {

// The sign-in container: the registration and sign-in pages under the store-coloured title
// strip, opening on sign-in, with a close item. It sends and stores nothing itself; presenters
// learn the outcome from Setting::isLoggedIn() when they are shown again.
class LoginRegisterVC : public toolkit::PageContainer {
    Q_OBJECT
public:
    explicit LoginRegisterVC(toolkit::PageViewController* root, QWidget* parent = nullptr);

    // Makes a container around a new page view controller and presents it full screen over
    // `from`, animated.
    static void presentOver(toolkit::ViewController* from);

    virtual void setupViews();
    void closeButtonTapped();

protected:
    void viewDidLoad() override;
};

} // namespace korvana
