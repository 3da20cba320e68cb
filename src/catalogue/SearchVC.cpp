/*
 * Paints the search page in the app's background colour and gives it its localized title when the
 * view loads.
 */
#include "catalogue/SearchVC.h"

#include "shell/TextTable.h"
#include "ui/Colors.h"

namespace korvana {

SearchVC::SearchVC(QWidget* parent)
    : toolkit::ViewController(parent) {}

void SearchVC::viewDidLoad() {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, appBackgroundColor());
    setPalette(p);
    setTitle(localizedText(QStringLiteral("search")));
}

} // namespace korvana
