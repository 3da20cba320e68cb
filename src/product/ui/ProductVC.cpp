#include "product/ui/ProductVC.h"

#include "ui/Colors.h"

namespace korvana {

ProductVC::ProductVC(QWidget* parent)
    : toolkit::ViewController(parent) {}

void ProductVC::viewDidLoad() {
    toolkit::ViewController::viewDidLoad();
    setBackgroundColor(appBackgroundColor());
}

} // namespace korvana
