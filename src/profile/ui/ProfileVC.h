#pragma once

#include "toolkit/ViewController.h"

namespace korvana {

// The profile tab. Its lists come with the profile screens.
class ProfileVC : public toolkit::ViewController {
    Q_OBJECT
public:
    explicit ProfileVC(QWidget* parent = nullptr);

protected:
    void viewDidLoad() override;
};

} // namespace korvana
