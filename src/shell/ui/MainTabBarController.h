#pragma once

#include "toolkit/TabBarController.h"

namespace korvana {

class HomeVC;

// The main screen: five navigation stacks (home, categories, cart, profile, about us) under a tab
// bar, with the store's colour on the bars and the cart count of the store index as the cart
// tab's first badge. Its tabs exist as soon as it is made. Titles are read once, when it is
// built; a language switch builds a new one.
class MainTabBarController : public toolkit::TabBarController {
    Q_OBJECT
public:
    explicit MainTabBarController(QWidget* parent = nullptr);

    // The root screen of the home tab.
    HomeVC* homeVC() const;

protected:
    void viewDidLoad() override;
    virtual void setup();
};

} // namespace korvana
