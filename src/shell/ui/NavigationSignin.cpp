// The sign-in container that any screen presents when it needs a signed-in user.
#include "shell/ui/NavigationPush.h"
#include "signin/ui/LoginRegisterVC.h"
#include "ui/Navigation.h"

namespace korvana::navigation {

void presentSignIn(toolkit::ViewController* from) {
    LoginRegisterVC::presentOver(from);
}

} // namespace korvana::navigation
