#pragma once

#include "toolkit/ViewController.h"

#include <optional>

namespace korvana {

// An empty screen of the checkout that holds an order id. No road leads to it: after the
// gateway the cart opens the order history instead.
class CompletionVC : public toolkit::ViewController {
    Q_OBJECT
public:
    explicit CompletionVC(QWidget* parent = nullptr)
        : toolkit::ViewController(parent) {}

    std::optional<quint64> id;
};

} // namespace korvana
