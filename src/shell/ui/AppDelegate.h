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

    // Sets the layout direction and the keyboard helper, then shows the window with a new splash
    // screen; the app's fonts and the drop-down look follow right after its first frame. Always
    // succeeds.
    bool didFinishLaunching();
};

} // namespace korvana
