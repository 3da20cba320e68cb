/*
 * Builds the five tabs of the main screen while the controller is being constructed. The
 * constructor loads the view, viewDidLoad calls setup, and setup wraps a root screen per tab in
 * its own navigation stack, sets the app-wide bar looks and ties the cart badge to the shared
 * count. The store's colour comes from logos(), so the index answer has to be stored before this
 * controller is made.
 */
#include "shell/ui/MainTabBarController.h"

#include "base/AppValues.h"
#include "base/TextTable.h"
#include "catalogue/ui/CategoryVC.h"
#include "checkout/ui/CartVC.h"
#include "home/ui/HomeVC.h"
#include "profile/ui/Aboutus.h"
#include "profile/ui/ProfileVC.h"
#include "shell/CartBadge.h"
#include "toolkit/NavigationBar.h"
#include "toolkit/NavigationController.h"
#include "toolkit/TabBar.h"
#include "toolkit/TabBarItem.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"
#include "ui/Images.h"

namespace korvana {

namespace {
// Zero-based position of CartVC in the tabs table in setup; moving the tabs means changing this
// too, or the badge lands on another tab.
constexpr int kCartTab = 2;
}

MainTabBarController::MainTabBarController(QWidget* parent)
    : toolkit::TabBarController(parent) {
    // The start-up reaches the home screen right after making this controller.
    loadViewIfNeeded();
}

// Walks from the first tab to the bottom of its stack. Gives null when there are no tabs, the
// stack is empty or either object has another type, so callers must check the result.
HomeVC* MainTabBarController::homeVC() const {
    const auto tabs = viewControllers();
    if (tabs.isEmpty())
        return nullptr;
    auto* stack = qobject_cast<toolkit::NavigationController*>(tabs.first());
    if (!stack || stack->viewControllers().isEmpty())
        return nullptr;
    return qobject_cast<HomeVC*>(stack->viewControllers().first());
}

void MainTabBarController::viewDidLoad() {
    toolkit::TabBarController::viewDidLoad();
    tabBar()->setTranslucent(false);
    setup();
}

void MainTabBarController::setup() {
    toolkit::TabBarItem::Appearance tabLook;
    tabLook.titleFont = Fonts::regular(9);
    tabLook.selectedTitleFont = Fonts::regular(9);
    toolkit::TabBarItem::setAppearance(tabLook);

    // Starts from the current appearance, so whatever is not set here keeps its value, including
    // barTintColor when logos() is empty.
    toolkit::NavigationBar::Appearance barLook = toolkit::NavigationBar::appearance();
    barLook.tintColor = QColor(Qt::white);
    barLook.titleColor = QColor(Qt::white);
    barLook.titleFont = Fonts::bold(14);
    barLook.translucent = false;

    struct Tab {
        toolkit::ViewController* root;
        const char* titleKey;
        const char* image;
    };
    // The order here is the order of the tabs: homeVC relies on home being first and kCartTab on
    // the cart being third.
    const Tab tabs[] = {
        {new HomeVC(), "home", "home"},      {new CategoryVC(), "category", "category"},
        {new CartVC(), "cart", "cart"},      {new ProfileVC(), "profile", "profile"},
        {new Aboutus(), "aboutus", "about"},
    };
    QList<toolkit::ViewController*> stacks;
    for (const Tab& tab : tabs) {
        auto* stack = new toolkit::NavigationController(tab.root);
        toolkit::TabBarItem* item = stack->tabBarItem();
        item->setTitle(localizedText(QString::fromLatin1(tab.titleKey)));
        item->setImage(Images::named(QString::fromLatin1(tab.image)));
        item->setTag(1);
        stacks.append(stack);
    }

    if (logos()) {
        // Both app-wide, so every bar made later in this run carries the store's colour too.
        const QColor store = colorFromHex(logos()->masterColor);
        barLook.barTintColor = store;
        toolkit::TabBar::Appearance tabBarLook = toolkit::TabBar::appearance();
        tabBarLook.tintColor = store;
        toolkit::TabBar::setAppearance(tabBarLook);
    }
    toolkit::NavigationBar::setAppearance(barLook);
    tabBar()->setBarTintColor(Qt::white);

    setViewControllers(stacks);
    // The badge follows the shared count from now on, whichever screen changes it.
    toolkit::TabBarItem* cartItem = stacks.at(kCartTab)->tabBarItem();
    // Set once by hand, because the signal below only reports later changes.
    cartItem->setBadgeValue(cartBadgeValue(cartCount()));
    // With this controller as the context, Qt drops the connection when it is destroyed, so the
    // lambda does not outlive it.
    connect(&AppValues::shared(), &AppValues::cartCountChanged, this,
            [cartItem](qint64 count) { cartItem->setBadgeValue(cartBadgeValue(count)); });
}

} // namespace korvana
