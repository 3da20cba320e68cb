/*
 * Gives the screen's own widget the shared app background colour once its view has loaded.
 */
#include "product/ProductVC.h"

#include "ui/Colors.h"

namespace korvana {

ProductVC::ProductVC(QWidget* parent)
    : toolkit::ViewController(parent) {}

void ProductVC::viewDidLoad() {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, appBackgroundColor());
    setPalette(p);
}

} // namespace korvana
