#pragma once

#include "platform/Clock.h"
#include "toolkit/View.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace korvana::toolkit {

class NavigationController;
class NavigationItem;
class TabBarController;
class TabBarItem;

// A screen. The controller is its own view: a QWidget that its container (the window, a
// navigation stack, a tab bar, a presentation) sizes and shows.
//
// Lifecycle, as containers drive it:
// - viewDidLoad() runs once, before the first appearance or on loadViewIfNeeded()/view();
// - viewWillAppear()/viewDidAppear() at every appearance: when it becomes the root of a shown
//   window, is pushed, becomes the selected tab, is presented, or comes back on screen when a
//   screen pushed or presented over it goes away;
// - viewWillDisappear()/viewDidDisappear() at the matching moments.
// A controller without a parent widget drives itself from show and hide.
//
// Ownership: containers own the controllers they hold (Qt parent). A controller popped from a
// stack, dismissed, or replaced as a window's root is deleted later, unless
// setDeletesWhenRemoved(false) was called: then it is only taken out (hidden, without parent)
// and whoever kept it owns it.
class ViewController : public QWidget {
    Q_OBJECT
public:
    enum class PresentationStyle { FullScreen, OverCurrentContext };
    // How long animated pushes, pops and presentations take (through the shared Clock; the clock
    // steps in frames of 16 ms, so a test finishes one by advancing a frame past this).
    static constexpr qint64 transitionMs = 300;

    explicit ViewController(QWidget* parent = nullptr);
    ~ViewController() override;

    // The view, loaded first if needed (the controller itself).
    QWidget* view();
    void loadViewIfNeeded();
    bool isViewLoaded() const { return m_loaded; }

    // Setting the title also sets the navigation item's title.
    QString title() const { return m_title; }
    void setTitle(const QString& title);

    // The view's background (white until set; transparent lets the screen below show).
    void setBackgroundColor(const QColor& color);
    QColor backgroundColor() const;

    NavigationItem* navigationItem();
    TabBarItem* tabBarItem();

    // The nearest navigation stack / tab bar controller this screen is inside. A presented screen
    // is not inside its presenter's containers.
    NavigationController* navigationController() const;
    TabBarController* tabBarController() const;
    // The container directly holding this screen, or nullptr (roots and presented screens).
    ViewController* parentViewController() const;

    // While a screen with this flag is in a navigation stack above its root, the tab bar hides.
    bool hidesBottomBarWhenPushed() const { return m_hidesBottomBar; }
    void setHidesBottomBarWhenPushed(bool hides) { m_hidesBottomBar = hides; }

    PresentationStyle modalPresentationStyle() const { return m_style; }
    void setModalPresentationStyle(PresentationStyle style) { m_style = style; }

    // Presents vc over the outermost container of this screen, full size in the window. Full
    // screen: the screens below disappear; over current context: they stay on screen and get no
    // disappearance. Takes ownership of vc. A screen that already presents one refuses (vc, when
    // it has no parent, is deleted later). completion runs after the transition. The presented
    // screen takes the keyboard focus and gives it back when it is dismissed.
    void present(ViewController* vc, bool animated, std::function<void()> completion = {});
    void present(ViewController* vc, bool animated, PresentationStyle style,
                 std::function<void()> completion = {});
    // Dismisses what this screen (or its outermost container) presents, or else the screen
    // itself when it was presented, with everything presented above it.
    void dismiss(bool animated, std::function<void()> completion = {});
    ViewController* presentingViewController() const;
    ViewController* presentedViewController() const;

    bool deletesWhenRemoved() const { return m_deletesWhenRemoved; }
    void setDeletesWhenRemoved(bool deletes) { m_deletesWhenRemoved = deletes; }

    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };
    Appearance appearance() const { return m_appearance; }
    // Appearing or appeared.
    bool isOnScreen() const;

    // Containers call these around a change of what is on screen; they forward to the children
    // that are on screen with them. Calls that do not change the state are ignored.
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();

    // Finishes at once any transition this controller is running (push, pop, presentation).
    void completeTransition();
    // Whether an animated push, pop, presentation or dismissal of this controller runs; while one
    // does, its window takes no input.
    bool isTransitioning() const;
    // Runs fn once no push, pop, presentation or dismissal runs in view's window: at once when
    // none does, else right after the last one has ended (and what its end started has ended).
    // Nothing runs when context is gone by then.
    static void afterTransitions(const QWidget* view, QObject* context, std::function<void()> fn);

protected:
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated) { Q_UNUSED(animated); }
    virtual void viewDidAppear(bool animated) { Q_UNUSED(animated); }
    virtual void viewWillDisappear(bool animated) { Q_UNUSED(animated); }
    virtual void viewDidDisappear(bool animated) { Q_UNUSED(animated); }

    // The children on screen together with this container (the top of a stack, the selected
    // tab); plain screens have none.
    virtual QList<ViewController*> childrenOnScreen() const { return {}; }

    // Runs a transition: step(progress) over transitionMs when animated, then end(). Only one runs
    // per controller; starting another completes the running one first.
    void runTransition(bool animated, std::function<void(double)> step, std::function<void()> end);

    // Takes a removed child out: deleted later, or kept by its owner (see above).
    static void release(ViewController* vc);

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // Escape closes what is on top of the window, wherever the focus is (see Window::escape);
    // outside a Window, this screen and its containers go back as escape() says.
    void keyPressEvent(QKeyEvent* event) override;

    // What Escape does when this screen is the innermost on top, asked innermost first; false
    // passes it on to the container around. A stack pops its top screen; a presented screen is
    // dismissed; a screen with a close button of its own may close as that button does.
    virtual bool escape();

private:
    friend class Window;
    ViewController* outermost();
    bool drivesItself() const;
    void dismissChain(bool animated, std::function<void()> completion);

    bool m_loaded = false;
    bool m_hidesBottomBar = false;
    bool m_deletesWhenRemoved = true;
    QString m_title;
    PresentationStyle m_style = PresentationStyle::FullScreen;
    Appearance m_appearance = Appearance::Disappeared;
    bool m_animatedTransition = false;
    NavigationItem* m_navigationItem = nullptr;
    TabBarItem* m_tabBarItem = nullptr;
    QPointer<ViewController> m_presented;
    QPointer<ViewController> m_presenting;
    FocusReturn m_focusBack; // where the focus goes when this presented screen closes
    platform::Timer m_transition;
    std::function<void()> m_transitionEnd;
};

} // namespace korvana::toolkit
