#pragma once

#include "toolkit/ViewController.h"

namespace korvana {

// The cart tab. Its lines and totals come with the checkout screens.
class CartVC : public toolkit::ViewController {
    Q_OBJECT
public:
    explicit CartVC(QWidget* parent = nullptr);

protected:
    void viewDidLoad() override;
};

} // namespace korvana
