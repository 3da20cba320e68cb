#pragma once

#include "toolkit/ViewController.h"

#include <optional>

namespace korvana {

// The cart tab. Its lines and totals come with the checkout screens.
class CartVC : public toolkit::ViewController {
    Q_OBJECT
public:
    explicit CartVC(QWidget* parent = nullptr);

    // The order the payment step created, waiting for the return from the browser.
    std::optional<quint64> succeedOrderId;

protected:
    void viewDidLoad() override;
};

} // namespace korvana
