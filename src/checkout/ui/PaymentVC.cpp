#include "checkout/ui/PaymentVC.h"

#include "base/TextTable.h"
#include "ui/Colors.h"

namespace korvana {

PaymentVC::PaymentVC(QWidget* parent)
    : toolkit::ViewController(parent) {}

void PaymentVC::viewDidLoad() {
    toolkit::ViewController::viewDidLoad();
    setBackgroundColor(appBackgroundColor());
    setTitle(localizedText(QStringLiteral("paymenttype")));
}

} // namespace korvana
