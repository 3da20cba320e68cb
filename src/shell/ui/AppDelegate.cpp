#include "shell/ui/AppDelegate.h"

#include "base/Setting.h"
#include "shell/ui/SplashScreen.h"
#include "toolkit/DropDown.h"
#include "toolkit/KeyboardManager.h"
#include "toolkit/Window.h"
#include "ui/Fonts.h"

#include <QColor>
#include <QGuiApplication>

namespace korvana {

AppDelegate::~AppDelegate() {
    delete window;
}

bool AppDelegate::didFinishLaunching() {
    QGuiApplication::setLayoutDirection(isRTL() ? Qt::RightToLeft : Qt::LeftToRight);

    toolkit::KeyboardManager& keyboard = toolkit::KeyboardManager::shared();
    keyboard.setEnabled(true);
    keyboard.setShouldResignOnTouchOutside(true);

    window = new toolkit::Window();
    window->resize(toolkit::Window::defaultWidth, toolkit::Window::defaultHeight);
    window->setRootViewController(new SplashScreen());
    window->makeKeyAndVisible();

    toolkit::DropDown::Appearance& look = toolkit::DropDown::appearance();
    look.textColor = Qt::black;
    look.selectedTextColor = Qt::black;
    look.textFont = Fonts::bold(14);
    look.backgroundColor = Qt::white;
    // The platform's light gray is two thirds white (#AAAAAA), darker than Qt's #C0C0C0.
    look.selectionBackgroundColor = QColor::fromRgbF(2.0f / 3, 2.0f / 3, 2.0f / 3);
    look.cellHeight = 40;
    return true;
}

} // namespace korvana
