#include "profile/ui/ProfileVC.h"

#include "base/TextTable.h"
#include "ui/Colors.h"

namespace korvana {

ProfileVC::ProfileVC(QWidget* parent)
    : toolkit::ViewController(parent) {}

void ProfileVC::viewDidLoad() {
    toolkit::ViewController::viewDidLoad();
    setBackgroundColor(appBackgroundColor());
    setTitle(localizedText(QStringLiteral("profile")));
}

} // namespace korvana
