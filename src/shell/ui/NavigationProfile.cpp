// The profile screens that other subsystems open, and the start-up again after a language switch.
#include "shell/ui/NavigationPush.h"
#include "ui/Navigation.h"

namespace korvana::navigation {

void openOrderHistory(toolkit::ViewController*) {
    // The order history comes with the profile subsystem.
}

void restartStartup(toolkit::ViewController*) {
    // The language switch comes with the about-us tab.
}

} // namespace korvana::navigation
