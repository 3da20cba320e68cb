/*
 * Gives the about-us screen its background colour and localized title when it loads, and adds no
 * other content itself.
 */
#include "profile/Aboutus.h"

#include "shell/TextTable.h"
#include "ui/Colors.h"

namespace korvana {

Aboutus::Aboutus(QWidget* parent)
    : toolkit::ViewController(parent) {}

void Aboutus::viewDidLoad() {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, appBackgroundColor());
    setPalette(p);
    setTitle(localizedText(QStringLiteral("aboutus")));
}

} // namespace korvana
