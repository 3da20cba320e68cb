#pragma once

#include "toolkit/ViewController.h"

#include <QList>
#include <QPointer>

namespace korvana::toolkit {

class NavigationBar;

// A stack of screens under a navigation bar. Only the top screen is on screen (both while an
// animated push or pop slides). The stack owns its screens; a popped one is deleted later unless
// it was kept (see ViewController).
class NavigationController : public ViewController {
    Q_OBJECT
public:
    explicit NavigationController(ViewController* root, QWidget* parent = nullptr);
    ~NavigationController() override;

    // Takes ownership of vc and puts it on top; the new screen slides in from the trailing side
    // when animated.
    void pushViewController(ViewController* vc, bool animated);
    // Takes the top screen off and returns it (nullptr at the root).
    ViewController* popViewController(bool animated);
    // Takes every screen above the root off and returns them, bottom first.
    QList<ViewController*> popToRootViewController(bool animated);

    QList<ViewController*> viewControllers() const;
    ViewController* topViewController() const;
    NavigationBar* navigationBar() const { return m_bar; }

    // Whether the tab bar should hide: a screen above the root asks for it.
    bool hidesBottomBar() const;

Q_SIGNALS:
    // After the stack changed (at the start of a push or pop).
    void stackChanged();

protected:
    QList<ViewController*> childrenOnScreen() const override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updateBar();
    void layoutContent();
    QRect contentRect() const;
    void slide(ViewController* incoming, ViewController* outgoing, bool forward, bool animated,
               std::function<void()> end);

    NavigationBar* m_bar = nullptr;
    QList<QPointer<ViewController>> m_stack;
};

} // namespace korvana::toolkit
