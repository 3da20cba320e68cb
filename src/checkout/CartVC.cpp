/*
 * Gives the cart page its title and background colour on load; auto-fill is what makes the palette
 * colour paint.
 */
#include "checkout/CartVC.h"

#include "shell/TextTable.h"
#include "ui/Colors.h"

namespace korvana {

CartVC::CartVC(QWidget* parent)
    : toolkit::ViewController(parent) {}

void CartVC::viewDidLoad() {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, appBackgroundColor());
    setPalette(p);
    setTitle(localizedText(QStringLiteral("cart")));
}

} // namespace korvana
