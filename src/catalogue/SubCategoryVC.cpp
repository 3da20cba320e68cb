/*
 * Paints the page in the app's background colour on load and titles it with its name, or with the
 * localized "category" text when that is empty.
 */
#include "catalogue/SubCategoryVC.h"

#include "shell/TextTable.h"
#include "ui/Colors.h"

namespace korvana {

SubCategoryVC::SubCategoryVC(QWidget* parent)
    : toolkit::ViewController(parent) {}

void SubCategoryVC::viewDidLoad() {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, appBackgroundColor());
    setPalette(p);
    setTitle(name.isEmpty() ? localizedText(QStringLiteral("category")) : name);
}

} // namespace korvana
