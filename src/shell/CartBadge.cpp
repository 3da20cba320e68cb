#include "shell/CartBadge.h"

#include "toolkit/TabBarController.h"
#include "toolkit/TabBarItem.h"

namespace korvana {

namespace {
constexpr int kCartTab = 2;
}

void updateCartBadge(toolkit::ViewController* screen, qint64 count) {
    toolkit::TabBarController* tabs = screen ? screen->tabBarController() : nullptr;
    if (!tabs)
        return;
    const QList<toolkit::ViewController*> controllers = tabs->viewControllers();
    if (controllers.size() <= kCartTab || !controllers.at(kCartTab))
        return;
    controllers.at(kCartTab)->tabBarItem()->setBadgeValue(
        count == 0 ? std::nullopt : std::optional<QString>(QString::number(count)));
}

} // namespace korvana
