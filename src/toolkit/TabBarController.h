#pragma once

#include "toolkit/ViewController.h"

#include <QList>
#include <QPointer>

namespace korvana::toolkit {

class NavigationController;
class TabBar;

// Screens side by side under a bar of tabs; the selected one fills the space above the bar. The
// bar hides while the selected tab is a navigation stack whose top screens ask for it
// (hidesBottomBarWhenPushed). Owns its screens.
class TabBarController : public ViewController {
    Q_OBJECT
public:
    explicit TabBarController(QWidget* parent = nullptr);
    ~TabBarController() override;

    // Takes ownership; the previous screens are deleted later. Selects the first one.
    void setViewControllers(const QList<ViewController*>& controllers);
    QList<ViewController*> viewControllers() const;

    int selectedIndex() const { return m_selected; }
    // Out of range: ignored.
    void setSelectedIndex(int index);
    ViewController* selectedViewController() const;

    TabBar* tabBar() const { return m_tabBar; }
    bool isTabBarHidden() const;

Q_SIGNALS:
    void selectedIndexChanged(int index);

protected:
    QList<ViewController*> childrenOnScreen() const override;
    void resizeEvent(QResizeEvent* event) override;
    // The tabs are the main screen: at a tab's root Escape stays there, even when the tab bar
    // was itself presented (as after the splash screen).
    bool escape() override { return true; }

private:
    void layoutChildren();
    void syncItems();

    TabBar* m_tabBar = nullptr;
    QList<QPointer<ViewController>> m_controllers;
    int m_selected = -1;
};

} // namespace korvana::toolkit
