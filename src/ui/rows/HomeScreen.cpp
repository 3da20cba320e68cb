/*
 * Reads the key window's width, with a default when no window has one.
 */
#include "ui/rows/HomeScreen.h"

#include "toolkit/Window.h"

namespace korvana {

qreal HomeScreen::width() {
    if (toolkit::Window* w = toolkit::Window::key(); w && w->width() > 0)
        return w->width();
    return toolkit::Window::defaultWidth;
}

} // namespace korvana
