/*
 * Shows a stack of screens inside one top-level widget: a root controller and whatever is
 * presented over it, found by following the presented links. Showing, hiding or swapping the root
 * drives the appearance calls of the layers on screen, with the begin calls made before the
 * matching end calls. Input can be blocked through an application-wide event filter, and Escape
 * goes first to registered overlays, then to the innermost screen and outwards through its
 * containers. The key window, the list of windows and the overlay actions are shared by all
 * windows, so code that uses them has to pick out its own.
 */
#include "toolkit/Window.h"

#include "toolkit/InputEvents.h"
#include "toolkit/NavigationController.h"
#include "toolkit/ViewController.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QLabel>
#include <QShowEvent>

namespace korvana::toolkit {

namespace {

// Clears itself when that window is destroyed; key() then falls back to the oldest window still
// alive.
QPointer<Window> g_key;
QList<QPointer<Window>>& windows() {
    static QList<QPointer<Window>> all;
    return all;
}

// The controllers of a window from the root up through what is presented, bottom first.
QList<QPointer<ViewController>> presentationChain(ViewController* root) {
    QList<QPointer<ViewController>> chain;
    for (ViewController* c = root; c; c = c->presentedViewController()) {
        chain.append(c);
        // Ends the walk at 65 controllers, so links that form a loop cannot keep it running.
        if (chain.size() > 64)
            break;
    }
    return chain;
}

// Of the chain, the ones on screen: the top one, and below it those that only screens presented
// over the current context cover.
QList<QPointer<ViewController>> visibleLayers(const QList<QPointer<ViewController>>& chain) {
    QList<QPointer<ViewController>> visible;
    // Walks down from the top and stops at the first layer that hides what is below. With root, A
    // (full screen) and B (over current context), B is added, then A, and the walk ends, giving A,
    // B without the root. Prepending keeps the result bottom first.
    for (int i = chain.size() - 1; i >= 0; --i) {
        if (!chain[i])
            continue;
        visible.prepend(chain[i]);
        if (chain[i]->modalPresentationStyle() !=
                ViewController::PresentationStyle::OverCurrentContext ||
            chain[i]->presentingViewController() == nullptr)
            break;
    }
    return visible;
}

struct EscapeOverlay {
    QPointer<QWidget> view;
    std::function<void()> close;
};

QList<EscapeOverlay>& escapeOverlays() {
    static QList<EscapeOverlay> all;
    return all;
}

} // namespace

Window::Window(QWidget* parent)
    : QWidget(parent) {
    resize(defaultWidth, defaultHeight);
    setAttribute(Qt::WA_StyledBackground, false);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);
    windows().append(this);
    if (!g_key)
        g_key = this;
}

Window::~Window() {
    if (!m_interaction)
        qApp->removeEventFilter(this);
    windows().removeAll(this);
    windows().removeAll(nullptr);
}

Window* Window::key() {
    if (g_key)
        return g_key;
    for (const auto& w : windows()) {
        if (w)
            return w;
    }
    return nullptr;
}

void Window::makeKey() {
    g_key = this;
}

void Window::makeKeyAndVisible() {
    makeKey();
    show();
}

ViewController* Window::topViewController() const {
    const auto chain = presentationChain(m_root);
    return chain.isEmpty() ? nullptr : chain.last().data();
}

void Window::appearRoot(bool appearing) {
    const auto layers = visibleLayers(presentationChain(m_root));
    // One list serves both loops, so the layers that begin are the ones that end. The entries are
    // guarded pointers because a controller may be deleted between the two loops.
    for (const auto& c : layers) {
        if (c)
            c->beginAppearanceTransition(appearing, false);
    }
    for (const auto& c : layers) {
        if (c)
            c->endAppearanceTransition();
    }
}

// Replaces the root and everything presented over it. If root R presents a full screen P and N
// takes over in a shown window, P begins to disappear, N begins to appear, P ends, P and R are
// released, and N ends. In a hidden window no appearance calls are made here; showEvent() makes
// them later. A null vc leaves the window without a root.
void Window::setRootViewController(ViewController* vc) {
    if (vc == m_root)
        return;
    const auto oldChain = presentationChain(m_root);
    const auto oldVisible = visibleLayers(oldChain);
    const bool shown = isVisible();
    if (shown) {
        for (const auto& c : oldVisible) {
            if (c && c != vc) {
                c->completeTransition();
                c->beginAppearanceTransition(false, false);
            }
        }
    }
    m_root = vc;
    if (vc) {
        vc->setParent(this);
        vc->setGeometry(rect());
        // setParent() hides a widget, so it has to be shown again. Lowering it keeps it beneath
        // subviews already in the window.
        vc->show();
        vc->lower();
        if (shown)
            vc->beginAppearanceTransition(true, false);
    }
    if (shown) {
        for (const auto& c : oldVisible) {
            if (c)
                c->endAppearanceTransition();
        }
    }
    for (int i = oldChain.size() - 1; i >= 0; --i) {
        if (!oldChain[i])
            continue;
        // Both links are cut before the release, so no screen of the old chain still points to
        // another, and a presented screen that becomes the root no longer has a presenter.
        oldChain[i]->m_presenting = nullptr;
        oldChain[i]->m_presented = nullptr;
        // A screen that was presented over the old root may itself become the new one.
        if (oldChain[i] != vc)
            ViewController::release(oldChain[i]);
    }
    if (vc && shown)
        vc->endAppearanceTransition();
}

void Window::transitionToRootViewController(ViewController* vc, qint64 durationMs) {
    if (!isVisible() || durationMs <= 0) {
        setRootViewController(vc);
        return;
    }
    // The old picture fades out over the new root. A dissolve still running is cut short: its
    // picture would otherwise stay, since stopping its animation drops its end.
    if (m_snapshot)
        m_snapshot->deleteLater();
    auto* snapshot = new QLabel(this);
    m_snapshot = snapshot;
    // Has to be grabbed before the root changes, while the old screens are still drawn. The new
    // label is not shown yet, so it is not in its own picture.
    snapshot->setPixmap(grab());
    snapshot->setGeometry(rect());
    auto* effect = new QGraphicsOpacityEffect(snapshot);
    effect->setOpacity(1.0);
    snapshot->setGraphicsEffect(effect);
    setRootViewController(vc);
    snapshot->show();
    snapshot->raise();
    QPointer<QLabel> guard(snapshot);
    m_dissolve = platform::Clock::shared().animate(
        durationMs, snapshot,
        [effect, guard](double p) {
            // The effect belongs to the label and dies with it, so guarding the label covers both.
            // At p = 0.25 the old picture is at 0.75 opacity.
            if (guard)
                effect->setOpacity(1.0 - p);
        },
        [guard] {
            if (guard)
                guard->deleteLater();
        });
}

void Window::setUserInteractionEnabled(bool enabled) {
    if (enabled == m_interaction)
        return;
    m_interaction = enabled;
    if (enabled)
        qApp->removeEventFilter(this);
    else
        qApp->installEventFilter(this);
}

bool Window::eventFilter(QObject* watched, QEvent* event) {
    if (m_interaction || !isUserInputEvent(event->type()))
        return QWidget::eventFilter(watched, event);
    auto* w = qobject_cast<QWidget*>(watched);
    // The filter sees events for the whole application; only this window and the widgets inside it
    // are blocked, while other windows keep their input.
    if (w && (w == this || isAncestorOf(w))) {
        // Accepting the override claims the key for the widget, which then never gets it; left
        // unaccepted, the key would go on to fire a shortcut instead.
        if (event->type() == QEvent::ShortcutOverride)
            event->accept();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void Window::addSubview(QWidget* view) {
    if (!view)
        return;
    view->setParent(this);
    view->show();
    view->raise();
}

void Window::layoutLayers() {
    // Covered layers are resized too, so they already fit when they come back on screen.
    for (const auto& c : presentationChain(m_root)) {
        if (c)
            c->setGeometry(rect());
    }
}

void Window::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutLayers();
}

void Window::setEscapeAction(QWidget* overlay, std::function<void()> close) {
    if (!overlay)
        return;
    auto& all = escapeOverlays();
    // Drops the overlay's earlier action and those of destroyed overlays. Registering again
    // therefore moves an overlay to the end, where escape() looks first; an empty close just
    // unregisters it.
    all.removeIf([overlay](const EscapeOverlay& o) { return !o.view || o.view == overlay; });
    if (close)
        all.append({overlay, std::move(close)});
}

bool Window::escape() {
    // Works on a copy, since a close action may itself call setEscapeAction() and change the
    // shared list.
    const auto overlays = escapeOverlays();
    for (auto it = overlays.crbegin(); it != overlays.crend(); ++it) {
        if (it->view && it->view->isVisible() && it->view->window() == this) {
            const auto close = it->close;
            close();
            return true;
        }
    }
    ViewController* top = topViewController();
    if (!top)
        return false;
    // The stack the user sees is the deepest one on screen (a tab's stack inside the tab bar).
    ViewController* target = top;
    // findChildren() lists a parent before its descendants, so of nested stacks on screen the
    // inner one is assigned last and wins.
    for (auto* nav : top->findChildren<NavigationController*>()) {
        if (nav->isOnScreen() && nav->presentingViewController() == top->presentingViewController())
            target = nav;
    }
    for (ViewController* vc = target; vc; vc = vc->parentViewController()) {
        if (vc->escape())
            return true;
    }
    return false;
}

bool Window::escapeKey(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier)
        return false;
    event->accept();
    // A held Escape closes one thing, not one per repeat.
    if (!event->isAutoRepeat())
        escape();
    // The key counts as handled even when nothing was closed or it was a repeat, so
    // keyPressEvent() does not pass it on.
    return true;
}

void Window::keyPressEvent(QKeyEvent* event) {
    if (!escapeKey(event))
        QWidget::keyPressEvent(event);
}

void Window::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, for example when the window is minimised or
    // restored, and do not count as appearances.
    if (!event->spontaneous())
        appearRoot(true);
}

void Window::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        appearRoot(false);
}

} // namespace korvana::toolkit
