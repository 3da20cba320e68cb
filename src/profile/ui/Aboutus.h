#pragma once

#include "toolkit/ViewController.h"

namespace korvana {

// The about-us tab. Its contact links and language switch come with the profile screens.
class Aboutus : public toolkit::ViewController {
    Q_OBJECT
public:
    explicit Aboutus(QWidget* parent = nullptr);

protected:
    void viewDidLoad() override;
};

} // namespace korvana
