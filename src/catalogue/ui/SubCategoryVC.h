#pragma once

#include "toolkit/ViewController.h"

#include <QString>

#include <optional>

namespace korvana {

// A category's product list, loaded by id. Its list comes with the catalogue screens.
class SubCategoryVC : public toolkit::ViewController {
    Q_OBJECT
public:
    explicit SubCategoryVC(QWidget* parent = nullptr);

    // Set by the caller before the screen is pushed.
    std::optional<quint64> id;
    // The category title when the caller knows it; empty shows the default title.
    QString name;

protected:
    void viewDidLoad() override;
};

} // namespace korvana
