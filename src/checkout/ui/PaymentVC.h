#pragma once

#include "toolkit/ViewController.h"

#include <QString>

namespace korvana {

// The payment step. For now it shows its title only; the gateways come with the payment screen.
class PaymentVC : public toolkit::ViewController {
    Q_OBJECT
public:
    explicit PaymentVC(QWidget* parent = nullptr);

    // The shipping method chosen on the shipping step; empty when there was none to choose.
    QString shippingId;

protected:
    void viewDidLoad() override;
};

} // namespace korvana
