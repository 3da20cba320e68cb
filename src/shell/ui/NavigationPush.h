#pragma once

#include "toolkit/NavigationController.h"
#include "toolkit/ViewController.h"

namespace korvana::navigation {

// Whether `from` sits on a navigation stack that a screen can be pushed on.
inline bool canPush(toolkit::ViewController* from) {
    return from && from->navigationController();
}

// Pushes `screen`, animated, on `from`'s stack; a screen that has nowhere to go is freed.
inline void push(toolkit::ViewController* from, toolkit::ViewController* screen) {
    if (toolkit::NavigationController* stack = from ? from->navigationController() : nullptr)
        stack->pushViewController(screen, true);
    else
        screen->deleteLater();
}

} // namespace korvana::navigation
