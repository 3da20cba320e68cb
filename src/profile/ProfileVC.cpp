/*
 * Gives the controller the app's background color and the localized "profile" title as soon as its
 * view has loaded.
 */
#include "profile/ProfileVC.h"

#include "shell/TextTable.h"
#include "ui/Colors.h"

namespace korvana {

ProfileVC::ProfileVC(QWidget* parent)
    : toolkit::ViewController(parent) {}

void ProfileVC::viewDidLoad() {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, appBackgroundColor());
    setPalette(p);
    setTitle(localizedText(QStringLiteral("profile")));
}

} // namespace korvana
