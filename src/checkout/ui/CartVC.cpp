#include "checkout/ui/CartVC.h"

#include "base/TextTable.h"
#include "ui/Colors.h"

namespace korvana {

CartVC::CartVC(QWidget* parent)
    : toolkit::ViewController(parent) {}

void CartVC::viewDidLoad() {
    toolkit::ViewController::viewDidLoad();
    setBackgroundColor(appBackgroundColor());
    setTitle(localizedText(QStringLiteral("cart")));
}

} // namespace korvana
