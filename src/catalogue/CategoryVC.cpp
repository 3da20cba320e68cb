/*
 * Fills the page with the app's background colour, which needs auto-fill besides the palette
 * entry, and sets the localized title on load.
 */
#include "catalogue/CategoryVC.h"

#include "shell/TextTable.h"
#include "ui/Colors.h"

namespace korvana {

CategoryVC::CategoryVC(QWidget* parent)
    : toolkit::ViewController(parent) {}

void CategoryVC::viewDidLoad() {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, appBackgroundColor());
    setPalette(p);
    setTitle(localizedText(QStringLiteral("category")));
}

} // namespace korvana
