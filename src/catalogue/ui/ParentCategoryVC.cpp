#include "catalogue/ui/ParentCategoryVC.h"

#include "base/TextTable.h"
#include "ui/Colors.h"

namespace korvana {

ParentCategoryVC::ParentCategoryVC(QWidget* parent)
    : toolkit::ViewController(parent) {}

void ParentCategoryVC::viewDidLoad() {
    toolkit::ViewController::viewDidLoad();
    setBackgroundColor(appBackgroundColor());
    setTitle(name.isEmpty() ? localizedText(QStringLiteral("category")) : name);
}

} // namespace korvana
