#pragma once

#include "toolkit/ViewController.h"

#include <QString>

#include <optional>

namespace korvana {

// The product page, loaded by id. Its sections come with the product screens.
class ProductVC : public toolkit::ViewController {
    Q_OBJECT
public:
    explicit ProductVC(QWidget* parent = nullptr);

    // Set by the caller before the screen is pushed.
    std::optional<quint64> id;

protected:
    void viewDidLoad() override;
};

} // namespace korvana
