/*
 * Brings the program up: layout direction, keyboard handling, the window with the splash screen,
 * then the shared look of the drop-down lists. The window belongs to this object, which deletes it
 * at its end.
 */
#include "shell/AppDelegate.h"

#include "shell/Setting.h"
#include "shell/SplashScreen.h"
#include "toolkit/DropDown.h"
#include "toolkit/KeyboardManager.h"
#include "toolkit/Window.h"
#include "ui/Fonts.h"

#include <QGuiApplication>

namespace korvana {

AppDelegate::~AppDelegate() {
    delete window;
}

bool AppDelegate::didFinishLaunching() {
    // Set before the window and the splash screen are built, so they start out in the right
    // direction.
    QGuiApplication::setLayoutDirection(isRTL() ? Qt::RightToLeft : Qt::LeftToRight);

    toolkit::KeyboardManager& keyboard = toolkit::KeyboardManager::shared();
    keyboard.setEnabled(true);
    keyboard.setShouldResignOnTouchOutside(true);

    window = new toolkit::Window();
    window->resize(toolkit::Window::defaultWidth, toolkit::Window::defaultHeight);
    window->setRootViewController(new SplashScreen());
    window->makeKeyAndVisible();

    // A reference to the shared appearance, so these assignments change it in place.
    toolkit::DropDown::Appearance& look = toolkit::DropDown::appearance();
    look.textColor = Qt::black;
    look.selectedTextColor = Qt::black;
    look.textFont = Fonts::bold(14);
    look.backgroundColor = Qt::white;
    look.selectionBackgroundColor = Qt::lightGray;
    look.cellHeight = 40;
    return true;
}

} // namespace korvana
