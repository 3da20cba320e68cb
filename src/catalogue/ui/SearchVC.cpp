#include "catalogue/ui/SearchVC.h"

#include "base/TextTable.h"
#include "ui/Colors.h"

namespace korvana {

SearchVC::SearchVC(QWidget* parent)
    : toolkit::ViewController(parent) {}

void SearchVC::viewDidLoad() {
    toolkit::ViewController::viewDidLoad();
    setBackgroundColor(appBackgroundColor());
    setTitle(localizedText(QStringLiteral("search")));
}

} // namespace korvana
