/*
 * Gives a QWidget the life of a phone screen: late loading, paired will and did calls, and other
 * screens sliding over it. Appearance is a state moved by beginAppearanceTransition() and
 * endAppearanceTransition(), which pass each change on to the children on screen. present() and
 * dismiss() work from the outermost screen, link two screens through m_presented and m_presenting,
 * and leave the slide to runTransition(). Meanwhile the shared TransitionShield swallows the
 * window's input and holds back work given to afterTransitions().
 */
#include "toolkit/ViewController.h"

#include "toolkit/InputEvents.h"
#include "toolkit/NavigationController.h"
#include "toolkit/NavigationItem.h"
#include "toolkit/TabBarController.h"
#include "toolkit/TabBarItem.h"
#include "toolkit/Window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QShowEvent>

#include <algorithm>

namespace korvana::toolkit {

namespace {
// A QPointer turns null when its screen is deleted, which lets the loops over this list skip it.
QList<QPointer<ViewController>> guarded(const QList<ViewController*>& controllers) {
    QList<QPointer<ViewController>> out;
    out.reserve(controllers.size());
    for (ViewController* c : controllers)
        out.append(c);
    return out;
}
} // namespace

namespace {
// Fast at first, slow at the end: 0.5 gives 0.75. 0 and 1 map to themselves, so a slide starts and
// stops exactly in place.
double easeOut(double p) {
    return 1.0 - (1.0 - p) * (1.0 - p);
}

// While a screen slides (push, pop, present, dismiss) its window takes no input: the outgoing
// screen is still under the pointer, so the second click of a double click would land on whatever
// slid there, and a key would go to a screen on its way out. Installed on the application while
// any transition runs.
class TransitionShield : public QObject {
public:
    static TransitionShield& shared() {
        // Made at first use, with the application as the parent that deletes it.
        static auto* shield = new TransitionShield(qApp);
        return *shield;
    }

    void add(QWidget* running) {
        m_running.removeAll(nullptr);
        // The filter goes in with the first slide and out with the last, so events are not
        // screened while nothing moves. Entries of deleted widgets are cleared first, to count
        // only living ones.
        if (m_running.isEmpty() && qApp)
            qApp->installEventFilter(this);
        m_running.append(running);
    }
    void remove(QWidget* done) {
        m_running.removeAll(done);
        m_running.removeAll(nullptr);
        if (m_running.isEmpty() && qApp)
            qApp->removeEventFilter(this);
    }

    bool runsIn(const QWidget* window) const {
        for (const auto& running : m_running) {
            if (running && running->window() == window)
                return true;
        }
        return false;
    }

    void whenIdle(const QWidget* view, QObject* context, std::function<void()> fn) {
        QWidget* window = view ? view->window() : nullptr;
        // With no view, or nothing sliding in its window, fn runs inside this call; otherwise it
        // is queued. Callers must cope with both.
        if (!window || !runsIn(window)) {
            fn();
            return;
        }
        m_waiting.append({++m_lastWaiter, window, context, std::move(fn)});
    }

    // Runs what waited for windows where nothing slides any more. Called once a transition has
    // ended and its end has run, so a transition that end started is waited for too.
    void settle() {
        // Walks a copy, because a waiter's work may start a slide, add waiters or call settle()
        // again. The id then finds the entry in the live list, where positions may have shifted.
        const QList<Waiter> waiting = m_waiting;
        for (const Waiter& w : waiting) {
            if (w.window && runsIn(w.window))
                continue;
            const auto it = std::find_if(m_waiting.begin(), m_waiting.end(),
                                         [&](const Waiter& o) { return o.id == w.id; });
            if (it == m_waiting.end())
                continue; // run already, by a settle the previous one's work set off
            // Taken out before it runs, so a nested settle() cannot run it twice. If its context
            // is gone, it is dropped without running; if only its window is gone, it has nothing
            // left to wait for.
            m_waiting.erase(it);
            if (w.context)
                w.fn();
        }
    }

protected:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        // The type test also makes the cast below valid.
        if (!watched->isWidgetType() || !isUserInputEvent(event->type()))
            return false;
        const QWidget* window = static_cast<QWidget*>(watched)->window();
        for (const auto& running : m_running) {
            if (running && running->window() == window) {
                // Claimed, so the key fires no shortcut either.
                if (event->type() == QEvent::ShortcutOverride)
                    event->accept();
                return true;
            }
        }
        return false;
    }

private:
    struct Waiter {
        quint64 id;
        QPointer<QWidget> window;
        QPointer<QObject> context;
        std::function<void()> fn;
    };
    QList<QPointer<QWidget>> m_running;
    QList<Waiter> m_waiting;
    quint64 m_lastWaiter = 0;
};
} // namespace

ViewController::ViewController(QWidget* parent)
    : QWidget(parent) {
    setAutoFillBackground(true);
    setBackgroundColor(Qt::white);
}

ViewController::~ViewController() {
    // Stops the clock first, so that no step reaches a screen being destroyed. The end function is
    // not run; the shield is only released, so that the window takes input again and waiting work
    // goes on.
    m_transition.stop();
    if (m_transitionEnd) {
        TransitionShield::shared().remove(this);
        TransitionShield::shared().settle();
    }
    // Whatever this screen still presents lies in the window, not under this widget: take it
    // along, as the phone drops a presented screen with its presenter.
    if (m_presented && m_presented->m_presenting == this) {
        m_presented->m_presenting = nullptr;
        // When it is a child of this widget, QWidget's destructor deletes it anyway.
        if (m_presented->parentWidget() != this)
            m_presented->deleteLater();
    }
}

QWidget* ViewController::view() {
    loadViewIfNeeded();
    return this;
}

void ViewController::loadViewIfNeeded() {
    if (m_loaded)
        return;
    // Set before viewDidLoad(), so that calling view() from there does not load a second time.
    m_loaded = true;
    viewDidLoad();
}

void ViewController::setTitle(const QString& title) {
    m_title = title;
    navigationItem()->setTitle(title);
}

void ViewController::setBackgroundColor(const QColor& color) {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color);
    setPalette(pal);
    // A fully transparent colour turns the filling off, and what lies beneath shows through.
    setAutoFillBackground(color.alpha() > 0);
}

QColor ViewController::backgroundColor() const {
    return palette().color(QPalette::Window);
}

NavigationItem* ViewController::navigationItem() {
    if (!m_navigationItem) {
        m_navigationItem = new NavigationItem(this);
        m_navigationItem->setTitle(m_title);
    }
    return m_navigationItem;
}

TabBarItem* ViewController::tabBarItem() {
    if (!m_tabBarItem) {
        m_tabBarItem = new TabBarItem(this);
        m_tabBarItem->setTitle(m_title);
    }
    return m_tabBarItem;
}

ViewController* ViewController::parentViewController() const {
    // A presented screen sits in its host's widget tree, but it is the root of its own hierarchy;
    // walking up would wrongly find the screens around the host.
    if (m_presenting)
        return nullptr;
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (auto* vc = qobject_cast<ViewController*>(w))
            return vc;
    }
    return nullptr;
}

NavigationController* ViewController::navigationController() const {
    for (ViewController* p = parentViewController(); p; p = p->parentViewController()) {
        if (auto* nav = qobject_cast<NavigationController*>(p))
            return nav;
    }
    return nullptr;
}

TabBarController* ViewController::tabBarController() const {
    for (ViewController* p = parentViewController(); p; p = p->parentViewController()) {
        if (auto* tabs = qobject_cast<TabBarController*>(p))
            return tabs;
    }
    return nullptr;
}

// For a screen in a navigation controller inside a tab controller this gives the tab controller,
// or the screen itself when nothing contains it.
ViewController* ViewController::outermost() {
    ViewController* r = this;
    while (ViewController* p = r->parentViewController())
        r = p;
    return r;
}

ViewController* ViewController::presentingViewController() const {
    auto* self = const_cast<ViewController*>(this);
    // The presentation links are kept on the outermost screen, so every screen inside it gives the
    // same answer.
    return self->outermost()->m_presenting;
}

ViewController* ViewController::presentedViewController() const {
    auto* self = const_cast<ViewController*>(this);
    return self->outermost()->m_presented;
}

bool ViewController::isOnScreen() const {
    return m_appearance == Appearance::Appearing || m_appearance == Appearance::Appeared;
}

void ViewController::beginAppearanceTransition(bool appearing, bool animated) {
    // Beginning again in the same direction does nothing. The opposite direction is taken even in
    // mid-transition, so a will call can follow another without the did call between.
    if (appearing == isOnScreen())
        return;
    // The handler may delete this screen, so the guard is checked before another member is
    // touched.
    QPointer<ViewController> self(this);
    if (appearing) {
        loadViewIfNeeded();
        m_appearance = Appearance::Appearing;
        m_animatedTransition = animated;
        viewWillAppear(animated);
    } else {
        m_appearance = Appearance::Disappearing;
        m_animatedTransition = animated;
        viewWillDisappear(animated);
    }
    if (!self)
        return;
    // Guards are taken for every child before the first is told: a child that a sibling's
    // appearance deletes is skipped, not called through a dangling pointer.
    const QList<QPointer<ViewController>> children = guarded(childrenOnScreen());
    for (const QPointer<ViewController>& child : children) {
        if (child)
            child->beginAppearanceTransition(appearing, animated);
    }
}

// Completes what the last begin started, with the same animated flag. Without an open transition
// it returns at once and does not reach the children.
void ViewController::endAppearanceTransition() {
    QPointer<ViewController> self(this);
    const bool appearing = m_appearance == Appearance::Appearing;
    if (appearing) {
        m_appearance = Appearance::Appeared;
        viewDidAppear(m_animatedTransition);
    } else if (m_appearance == Appearance::Disappearing) {
        m_appearance = Appearance::Disappeared;
        viewDidDisappear(m_animatedTransition);
    } else {
        return;
    }
    if (!self)
        return;
    // Guards are taken for every child before the first is told: a child that a sibling's
    // appearance deletes is skipped, not called through a dangling pointer.
    const QList<QPointer<ViewController>> children = guarded(childrenOnScreen());
    for (const QPointer<ViewController>& child : children) {
        if (child)
            child->endAppearanceTransition();
    }
}

// step gets the progress from 0 to 1. end runs once, whether the slide finishes, is cut short by
// completeTransition() or is not animated; it does not run when the screen is destroyed first. A
// set m_transitionEnd also marks the slide as running.
void ViewController::runTransition(bool animated, std::function<void(double)> step,
                                   std::function<void()> end) {
    // A screen runs one slide at a time; the earlier one's end must have run before this one's
    // first step.
    completeTransition();
    if (!animated) {
        if (step)
            step(1.0);
        if (end)
            end();
        return;
    }
    // The first frame shows the start of the slide: the step runs before anything is painted,
    // else a screen just shown would flash once in its final place.
    if (step)
        step(0.0);
    // Finishing early jumps to the last step first; the clock's own last step has run it.
    m_transitionEnd = [step, end] {
        if (step)
            step(1.0);
        if (end)
            end();
    };
    TransitionShield::shared().add(this);
    m_transition = platform::Clock::shared().animate(
        transitionMs, this,
        [step](double p) {
            if (step)
                step(easeOut(p));
        },
        [this, end] {
            // Cleared before end runs, so that end may start the next slide. Nothing after end
            // touches this screen, which end may have deleted.
            m_transitionEnd = nullptr;
            TransitionShield::shared().remove(this);
            if (end)
                end();
            TransitionShield::shared().settle();
        });
}

void ViewController::completeTransition() {
    if (!m_transitionEnd)
        return;
    m_transition.stop();
    TransitionShield::shared().remove(this);
    // Moved to a local and cleared before the call: if end starts a new transition, that comes
    // back here and would otherwise run the same end again.
    auto finish = std::move(m_transitionEnd);
    m_transitionEnd = nullptr;
    finish();
    TransitionShield::shared().settle();
}

bool ViewController::isTransitioning() const {
    return bool(m_transitionEnd);
}

void ViewController::afterTransitions(const QWidget* view, QObject* context,
                                      std::function<void()> fn) {
    // An empty fn or a null context drops the request.
    if (fn && context)
        TransitionShield::shared().whenIdle(view, context, std::move(fn));
}

void ViewController::release(ViewController* vc) {
    if (!vc)
        return;
    vc->completeTransition();
    vc->hide();
    // Deleted later, since one of its handlers may still be running. A screen that is to be kept
    // loses its parent instead, and whoever holds it then owns it.
    if (vc->m_deletesWhenRemoved)
        vc->deleteLater();
    else
        vc->setParent(nullptr);
}

// True for a screen that is a window of its own. No container or presenter tells it that it
// appears, so its show and hide events do; other screens would get the calls twice.
bool ViewController::drivesItself() const {
    return !parentWidget() && !m_presenting;
}

void ViewController::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, as when a window is minimised or restored,
    // and do not count as appearing.
    if (!event->spontaneous() && drivesItself()) {
        beginAppearanceTransition(true, false);
        endAppearanceTransition();
    }
}

void ViewController::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (!event->spontaneous() && drivesItself() && isOnScreen()) {
        beginAppearanceTransition(false, false);
        endAppearanceTransition();
    }
}

bool ViewController::escape() {
    // Popping comes before dismissing: a presented navigation controller goes back screen by
    // screen and closes only at its first one. On false the key travels on to the parent, where an
    // enclosing screen gets its turn.
    if (auto* nav = qobject_cast<NavigationController*>(this);
        nav && nav->viewControllers().size() > 1) {
        nav->popViewController(true);
        return true;
    }
    if (m_presenting) {
        dismiss(true);
        return true;
    }
    return false;
}

void ViewController::keyPressEvent(QKeyEvent* event) {
    if (auto* w = qobject_cast<Window*>(window()); w && w->escapeKey(event))
        return;
    // Auto-repeat is left out so that holding Escape does not close one screen after another.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier &&
        !event->isAutoRepeat() && escape()) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ViewController::present(ViewController* vc, bool animated, std::function<void()> completion) {
    // vc is tested because its style is read here; a null one goes on and is turned away by the
    // other overload.
    present(vc, animated, vc ? vc->m_style : PresentationStyle::FullScreen, std::move(completion));
}

void ViewController::present(ViewController* vc, bool animated, PresentationStyle style,
                             std::function<void()> completion) {
    if (!vc)
        return;
    ViewController* presenter = outermost();
    // A screen cannot be laid over itself or over a screen it contains, as it would have to become
    // a child of its own descendant.
    if (vc == presenter || vc->isAncestorOf(presenter))
        return;
    // Finishes a dismissal still sliding, which clears m_presented; without this, a screen
    // presented right after dismiss() would be refused below.
    presenter->completeTransition();
    if (presenter->m_presented) {
        qWarning("ViewController: already presenting a screen; the new one is dropped");
        // Without a parent nobody else would free the dropped screen.
        if (!vc->parent())
            vc->deleteLater();
        return;
    }
    // The new screen becomes a sibling of the presenter, which can then be hidden beneath it. A
    // presenter without a parent must be the host itself, and hiding it would hide both, so it
    // stays shown.
    QWidget* host = presenter->parentWidget() ? presenter->parentWidget() : presenter;
    const bool full = style == PresentationStyle::FullScreen;
    const bool hidesPresenter = full && host != presenter;
    vc->m_style = style;
    // Linked before the widget moves and shows, so drivesItself() is already false and the show
    // event starts no appearance calls of its own.
    vc->m_presenting = presenter;
    presenter->m_presented = vc;
    vc->setParent(host);
    vc->setGeometry(host->rect());
    vc->loadViewIfNeeded();
    vc->show();
    vc->raise();
    // Keys go to what is on top; a field the screen focuses as it appears keeps the focus.
    vc->m_focusBack = takeFocus(vc);

    const bool onScreen = presenter->isOnScreen();
    QPointer<ViewController> pv(vc);
    QPointer<ViewController> pp(presenter);
    if (onScreen) {
        vc->beginAppearanceTransition(true, animated);
        // Only a full-screen presentation makes the presenter disappear; under any other style it
        // stays on screen.
        if (full && pp)
            presenter->beginAppearanceTransition(false, animated);
    }
    // The handlers just called may have deleted either screen.
    if (!pp || !pv)
        return;
    // Slides up from the bottom edge: with height 800, progress 0.25 puts the top at 600 and
    // progress 1 at 0.
    const int height = host->height();
    presenter->runTransition(
        animated,
        [pv, height](double p) {
            if (pv)
                pv->move(0, int(height * (1.0 - p)));
        },
        [pv, pp, full, hidesPresenter, onScreen, completion] {
            if (pv)
                pv->move(0, 0);
            // Hidden only after the slide, since it can be seen until it is covered. If the new
            // screen is gone by then, the presenter stays.
            if (hidesPresenter && pp && pv)
                pp->hide();
            if (onScreen) {
                if (pv)
                    pv->endAppearanceTransition();
                if (full && pp)
                    pp->endAppearanceTransition();
            }
            if (completion)
                completion();
        });
}

void ViewController::dismiss(bool animated, std::function<void()> completion) {
    ViewController* root = outermost();
    ViewController* presenter = nullptr;
    // Closes what this hierarchy presents, or else the hierarchy itself. With A presenting B and B
    // presenting C, a call on B closes C; a call once C is gone closes B.
    if (root->m_presented)
        presenter = root;
    else if (root->m_presenting)
        presenter = root->m_presenting;
    if (!presenter)
        return;
    presenter->dismissChain(animated, std::move(completion));
}

void ViewController::dismissChain(bool animated, std::function<void()> completion) {
    // Lets a slide that is still bringing the target in run its end first, so the target's did
    // call comes before its next will call.
    completeTransition();
    QPointer<ViewController> target = m_presented;
    if (!target)
        return;
    // Index 0 is the target and the last entry the topmost screen. Gathered before any handler
    // runs, as guards, because a handler may delete screens.
    QList<QPointer<ViewController>> chain;
    for (ViewController* c = target; c; c = c->m_presented)
        chain.append(c);
    const bool full = target->m_style == PresentationStyle::FullScreen;
    bool onScreen = false;
    for (const auto& c : chain)
        onScreen = onScreen || (c && c->isOnScreen());

    // Screens presented above the target go at once; only the target slides away.
    for (int i = chain.size() - 1; i >= 1; --i) {
        if (chain[i]) {
            chain[i]->completeTransition();
            chain[i]->beginAppearanceTransition(false, false);
            chain[i]->hide();
        }
    }
    target->beginAppearanceTransition(false, animated);
    // A full-screen presentation hid this screen (unless it is a window of its own); it comes
    // back also when nothing is on screen, so that it is there when the window shows again.
    if (full && parentWidget())
        show();
    // With nothing of the chain on screen, this screen is shown again but gets no appearance
    // calls.
    const bool reappears = full && onScreen;
    if (reappears)
        beginAppearanceTransition(true, animated);
    QPointer<ViewController> self(this);
    // One full height of the parent takes the target past the bottom edge.
    const int height = target->parentWidget() ? target->parentWidget()->height() : target->height();
    runTransition(
        animated,
        [target, height](double p) {
            if (target)
                target->move(0, int(height * p));
        },
        [self, chain, reappears, completion] {
            // A screen whose transition never began ignores this call.
            for (int i = chain.size() - 1; i >= 0; --i) {
                if (chain[i])
                    chain[i]->endAppearanceTransition();
            }
            if (self && reappears)
                self->endAppearanceTransition();
            // Cleared before completion runs, so that completion can present the next screen from
            // here at once.
            if (self)
                self->m_presented = nullptr;
            for (int i = chain.size() - 1; i >= 0; --i) {
                if (!chain[i])
                    continue;
                giveFocusBack(chain[i], chain[i]->m_focusBack);
                chain[i]->m_presenting = nullptr;
                chain[i]->m_presented = nullptr;
                release(chain[i]);
            }
            if (completion)
                completion();
        });
}

} // namespace korvana::toolkit
