#pragma once

#include "toolkit/ViewController.h"

namespace korvana {

// Product search. Its search field and results come with the catalogue screens.
class SearchVC : public toolkit::ViewController {
    Q_OBJECT
public:
    explicit SearchVC(QWidget* parent = nullptr);

protected:
    void viewDidLoad() override;
};

} // namespace korvana
