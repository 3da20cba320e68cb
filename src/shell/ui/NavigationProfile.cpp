// The profile screens that other subsystems open, and the start-up again after a language switch.
#include "profile/ui/OrderHistoryVC.h"
#include "shell/ui/NavigationPush.h"
#include "shell/ui/SplashScreen.h"
#include "toolkit/Window.h"
#include "ui/Navigation.h"

namespace korvana::navigation {

void openOrderHistory(toolkit::ViewController* from) {
    if (canPush(from))
        push(from, new OrderHistoryVC());
}

void restartStartup(toolkit::ViewController* from) {
    toolkit::Window* window =
        from ? qobject_cast<toolkit::Window*>(from->window()) : toolkit::Window::key();
    if (!window)
        window = toolkit::Window::key();
    if (!window || !window->rootViewController())
        return;
    auto* splash = new SplashScreen();
    splash->resize(window->rootViewController()->size());
    window->transitionToRootViewController(splash, 300);
}

} // namespace korvana::navigation
