#include "profile/ui/Aboutus.h"

#include "base/TextTable.h"
#include "ui/Colors.h"

namespace korvana {

Aboutus::Aboutus(QWidget* parent)
    : toolkit::ViewController(parent) {}

void Aboutus::viewDidLoad() {
    toolkit::ViewController::viewDidLoad();
    setBackgroundColor(appBackgroundColor());
    setTitle(localizedText(QStringLiteral("aboutus")));
}

} // namespace korvana
