#include "catalogue/ParentCategoryVC.h"

#include "shell/TextTable.h"
#include "ui/Colors.h"

namespace korvana {

ParentCategoryVC::ParentCategoryVC(QWidget* parent)
    : toolkit::ViewController(parent) {}

void ParentCategoryVC::viewDidLoad() {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, appBackgroundColor());
    setPalette(p);
    setTitle(name.isEmpty() ? localizedText(QStringLiteral("category")) : name);
}

} // namespace korvana
