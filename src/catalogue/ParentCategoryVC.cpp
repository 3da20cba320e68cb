/*
 * Sets the page's background and title after the base class's own load step; an empty name falls
 * back to the localized "category" text.
 */
#include "catalogue/ParentCategoryVC.h"

#include "shell/TextTable.h"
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
