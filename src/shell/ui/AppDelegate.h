#pragma once

#include <QPointer>

namespace korvana {

namespace toolkit {
class Window;
}

// Prepares the process-wide look and opens the phone window with the splash screen as its root.
class AppDelegate {
public:
    // The application's window, made at launch; the delegate owns it.
    QPointer<toolkit::Window> window;

    ~AppDelegate();

    // Sets the layout direction, the keyboard helper and the drop-down look, then shows the
    // window with a new splash screen. Always succeeds.
    bool didFinishLaunching();
};

} // namespace korvana
