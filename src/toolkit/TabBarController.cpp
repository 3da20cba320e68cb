/*
 * Keeps a row of screens of which only the selected one shows, and keeps the tab bar in step with
 * them. A tap comes from the bar as tapped(), goes to setSelectedIndex(), and from there back to
 * the bar as its new selection. The methods share m_controllers and m_selected, which indexes it
 * or is -1 when there are no tabs. Both must be up to date before layoutChildren() runs, because
 * it asks the selected screen whether the bar hides.
 */
#include "toolkit/TabBarController.h"

#include "toolkit/NavigationController.h"
#include "toolkit/TabBar.h"
#include "toolkit/TabBarItem.h"

namespace korvana::toolkit {

TabBarController::TabBarController(QWidget* parent)
    : ViewController(parent) {
    m_tabBar = new TabBar(this);
    connect(m_tabBar, &TabBar::tapped, this, &TabBarController::setSelectedIndex);
    layoutChildren();
}

TabBarController::~TabBarController() = default;

// Screens deleted elsewhere are left out, so a position in this list can then differ from the
// tab's index.
QList<ViewController*> TabBarController::viewControllers() const {
    QList<ViewController*> list;
    for (const auto& vc : m_controllers) {
        if (vc)
            list.append(vc);
    }
    return list;
}

ViewController* TabBarController::selectedViewController() const {
    if (m_selected < 0 || m_selected >= m_controllers.size())
        return nullptr;
    return m_controllers[m_selected];
}

QList<ViewController*> TabBarController::childrenOnScreen() const {
    if (ViewController* vc = selectedViewController())
        return {vc};
    return {};
}

void TabBarController::setViewControllers(const QList<ViewController*>& controllers) {
    const bool onScreen = isOnScreen();
    QPointer<ViewController> old = selectedViewController();
    ViewController* first = nullptr;
    for (ViewController* vc : controllers) {
        if (vc) {
            first = vc;
            break;
        }
    }
    // The old selection leaves the screen unless it is the new first tab, also when it stays
    // among the tabs.
    if (onScreen && old && old != first) {
        old->beginAppearanceTransition(false, false);
        old->endAppearanceTransition();
    }
    for (const auto& vc : m_controllers) {
        if (vc && !controllers.contains(vc.data()))
            release(vc);
    }
    m_controllers.clear();
    for (ViewController* vc : controllers) {
        if (!vc)
            continue;
        vc->setParent(this);
        // A screen that stays among the tabs may still be visible; all are hidden here and only
        // tab 0 is shown below.
        vc->hide();
        m_controllers.append(vc);
        // A change of the stack can change whether the bar hides. A stack that stays among the
        // tabs is already connected; UniqueConnection keeps it at one call per change.
        if (auto* nav = qobject_cast<NavigationController*>(vc))
            connect(nav, &NavigationController::stackChanged, this,
                    &TabBarController::layoutChildren, Qt::UniqueConnection);
    }
    m_selected = m_controllers.isEmpty() ? -1 : 0;
    syncItems();
    if (ViewController* vc = selectedViewController()) {
        vc->show();
        if (onScreen && vc != old) {
            vc->beginAppearanceTransition(true, false);
            vc->endAppearanceTransition();
        }
    }
    layoutChildren();
}

void TabBarController::syncItems() {
    QList<TabBarItem*> items;
    // A deleted screen still gives a null entry, so item positions keep matching tab indexes.
    for (const auto& vc : m_controllers)
        items.append(vc ? vc->tabBarItem() : nullptr);
    m_tabBar->setItems(items);
    m_tabBar->setSelectedIndex(m_selected);
}

void TabBarController::setSelectedIndex(int index) {
    if (index < 0 || index >= m_controllers.size() || index == m_selected)
        return;
    QPointer<ViewController> old = selectedViewController();
    QPointer<ViewController> next = m_controllers[index].data();
    m_selected = index;
    m_tabBar->setSelectedIndex(index);
    // Read once, so the begin and end calls below stay paired.
    const bool onScreen = isOnScreen();
    if (onScreen) {
        if (old)
            old->beginAppearanceTransition(false, false);
        if (next)
            next->beginAppearanceTransition(true, false);
    }
    // m_selected already names the new tab, so its screen gets the right size before it shows.
    layoutChildren();
    if (next)
        next->show();
    if (old)
        old->hide();
    if (onScreen) {
        if (old)
            old->endAppearanceTransition();
        if (next)
            next->endAppearanceTransition();
    }
    Q_EMIT selectedIndexChanged(index);
}

bool TabBarController::isTabBarHidden() const {
    auto* nav = qobject_cast<NavigationController*>(selectedViewController());
    return nav && nav->hidesBottomBar();
}

void TabBarController::layoutChildren() {
    const bool hidden = isTabBarHidden();
    m_tabBar->setVisible(!hidden);
    m_tabBar->setGeometry(0, height() - TabBar::barHeight, width(), TabBar::barHeight);
    m_tabBar->raise();
    // At height 600 the bar starts at 551 and the content is 551 high, or 600 when the bar hides.
    // Below 49 the content height stops at 0 instead of going negative.
    const QRect content(0, 0, width(),
                        hidden ? height() : std::max(0, height() - TabBar::barHeight));
    for (const auto& vc : m_controllers) {
        if (vc)
            vc->setGeometry(content);
    }
}

void TabBarController::resizeEvent(QResizeEvent* event) {
    ViewController::resizeEvent(event);
    layoutChildren();
}

} // namespace korvana::toolkit
