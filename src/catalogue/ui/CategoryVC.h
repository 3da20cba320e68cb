#pragma once

#include "toolkit/ViewController.h"

namespace korvana {

// The category tab. Its category list comes with the catalogue screens.
class CategoryVC : public toolkit::ViewController {
    Q_OBJECT
public:
    explicit CategoryVC(QWidget* parent = nullptr);

protected:
    void viewDidLoad() override;
};

} // namespace korvana
