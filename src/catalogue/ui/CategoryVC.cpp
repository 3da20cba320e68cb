#include "catalogue/ui/CategoryVC.h"

#include "base/TextTable.h"
#include "ui/Colors.h"

namespace korvana {

CategoryVC::CategoryVC(QWidget* parent)
    : toolkit::ViewController(parent) {}

void CategoryVC::viewDidLoad() {
    toolkit::ViewController::viewDidLoad();
    setBackgroundColor(appBackgroundColor());
    setTitle(localizedText(QStringLiteral("category")));
}

} // namespace korvana
