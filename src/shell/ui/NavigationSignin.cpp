// The sign-in container that any screen presents when it needs a signed-in user.
#include "shell/ui/NavigationPush.h"
#include "ui/Navigation.h"

namespace korvana::navigation {

void presentSignIn(toolkit::ViewController*) {
    // The sign-in container comes with the sign-in subsystem.
}

} // namespace korvana::navigation
