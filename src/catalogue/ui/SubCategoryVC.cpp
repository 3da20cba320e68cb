#include "catalogue/ui/SubCategoryVC.h"

#include "base/TextTable.h"
#include "ui/Colors.h"

namespace korvana {

SubCategoryVC::SubCategoryVC(QWidget* parent)
    : toolkit::ViewController(parent) {}

void SubCategoryVC::viewDidLoad() {
    toolkit::ViewController::viewDidLoad();
    setBackgroundColor(appBackgroundColor());
    setTitle(name.isEmpty() ? localizedText(QStringLiteral("category")) : name);
}

} // namespace korvana
