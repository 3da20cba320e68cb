/*
 * Keeps a stack of screens below a navigation bar and moves between them with a slide. A push or
 * pop first completes the running transition, then changes m_stack, begins the appearance calls
 * when on screen, refreshes the bar and emits stackChanged(), and then slides or swaps the
 * screens; the end callback ends the appearance calls and, for a pop, releases the screen. The
 * stack holds QPointers, so a screen destroyed elsewhere leaves a null entry that the accessors
 * skip and the pops remove.
 */
#include "toolkit/NavigationController.h"

#include "toolkit/NavigationBar.h"
#include "toolkit/NavigationItem.h"

#include <QEvent>

namespace korvana::toolkit {

NavigationController::NavigationController(ViewController* root, QWidget* parent)
    : ViewController(parent) {
    m_bar = new NavigationBar(this);
    connect(m_bar, &NavigationBar::backTapped, this, [this] { popViewController(true); });
    if (root) {
        root->setParent(this);
        root->show();
        m_stack.append(root);
        connect(root->navigationItem(), &NavigationItem::changed, this,
                &NavigationController::updateBar, Qt::UniqueConnection);
    }
    layoutContent();
    updateBar();
}

NavigationController::~NavigationController() = default;

QList<ViewController*> NavigationController::viewControllers() const {
    QList<ViewController*> list;
    for (const auto& vc : m_stack) {
        if (vc)
            list.append(vc);
    }
    return list;
}

ViewController* NavigationController::topViewController() const {
    for (int i = m_stack.size() - 1; i >= 0; --i) {
        if (m_stack[i])
            return m_stack[i];
    }
    return nullptr;
}

QList<ViewController*> NavigationController::childrenOnScreen() const {
    if (ViewController* top = topViewController())
        return {top};
    return {};
}

bool NavigationController::hidesBottomBar() const {
    const auto list = viewControllers();
    // Starts at 1 because the root's own flag does not count; a flagged screen anywhere above it
    // does, even when another one covers it.
    for (int i = 1; i < list.size(); ++i) {
        if (list[i]->hidesBottomBarWhenPushed())
            return true;
    }
    return false;
}

// An area of 320 by 600 gives y = 44 and height 556; below 44 pixels the height stays at 0 instead
// of going negative.
QRect NavigationController::contentRect() const {
    return QRect(0, NavigationBar::barHeight, width(),
                 std::max(0, height() - NavigationBar::barHeight));
}

void NavigationController::layoutContent() {
    m_bar->setGeometry(0, 0, width(), NavigationBar::barHeight);
    m_bar->raise();
    const QRect r = contentRect();
    // x is kept: a screen sliding in or out keeps its place in the slide.
    for (const auto& vc : m_stack) {
        if (vc)
            vc->setGeometry(vc->x(), r.y(), r.width(), r.height());
    }
}

void NavigationController::updateBar() {
    const auto list = viewControllers();
    if (list.isEmpty()) {
        m_bar->setItem(nullptr, false, {});
        return;
    }
    ViewController* top = list.last();
    QString backTitle;
    const bool showBack = list.size() > 1;
    if (showBack) {
        ViewController* below = list[list.size() - 2];
        NavigationItem* item = below->navigationItem();
        // A back item wins even when its title is empty; only without one is the lower screen's
        // own title used.
        if (item->backBarButtonItem())
            backTitle = item->backBarButtonItem()->title();
        else
            backTitle = item->title();
    }
    m_bar->setItem(top->navigationItem(), showBack, backTitle);
}

// Places both screens from one progress value. With w = 300, left to right and p = 0.5, a forward
// slide has the new screen at x = 150 and the old one at -50; going back, the returning screen is
// at -50 and the leaving one at 150. The lower screen travels only a third as far.
void NavigationController::slide(ViewController* incoming, ViewController* outgoing, bool forward,
                                 bool animated, std::function<void()> end) {
    const QRect r = contentRect();
    const int w = r.width();
    // Forward, the new screen comes in from the trailing side; back, the top one leaves there.
    const int sign = isRightToLeft() ? -1 : 1;
    QPointer<ViewController> in(incoming);
    QPointer<ViewController> out(outgoing);
    if (in) {
        in->setGeometry(r);
        in->show();
    }
    if (forward) {
        if (in)
            in->raise();
    } else if (out) {
        out->raise();
    }
    // Raised last, as the raise() calls above would otherwise leave a screen over the bar.
    m_bar->raise();
    runTransition(
        animated,
        [in, out, forward, r, w, sign](double p) {
            if (forward) {
                if (in)
                    in->move(r.x() + int(sign * w * (1.0 - p)), r.y());
                if (out)
                    out->move(r.x() - int(sign * w / 3.0 * p), r.y());
            } else {
                if (in)
                    in->move(r.x() - int(sign * w / 3.0 * (1.0 - p)), r.y());
                if (out)
                    out->move(r.x() + int(sign * w * p), r.y());
            }
        },
        [in, out, r, end] {
            if (in)
                in->setGeometry(r);
            if (out) {
                out->hide();
                // The slide left this screen a third or a whole width aside; back at r it is ready
                // to be shown again.
                out->setGeometry(r);
            }
            if (end)
                end();
        });
}

void NavigationController::pushViewController(ViewController* vc, bool animated) {
    if (!vc || vc == this || viewControllers().contains(vc))
        return;
    completeTransition();
    QPointer<ViewController> old = topViewController();
    vc->setParent(this);
    vc->setGeometry(contentRect());
    m_stack.append(vc);
    // Unique, since a kept screen can be popped and pushed again while its first connection still
    // stands.
    connect(vc->navigationItem(), &NavigationItem::changed, this, &NavigationController::updateBar,
            Qt::UniqueConnection);
    const bool onScreen = isOnScreen();
    // A slot on stackChanged() may destroy the new screen; this guard is then null and the push
    // stops before the slide.
    QPointer<ViewController> pushed(vc);
    if (onScreen) {
        vc->beginAppearanceTransition(true, animated);
        if (old)
            old->beginAppearanceTransition(false, animated);
    }
    updateBar();
    Q_EMIT stackChanged();
    if (!pushed)
        return;
    if (!onScreen) {
        // Off screen, only the top screen is kept shown; it appears with the stack.
        if (old)
            old->hide();
        vc->show();
        return;
    }
    slide(vc, old, true, animated, [pushed, old] {
        if (pushed)
            pushed->endAppearanceTransition();
        if (old)
            old->endAppearanceTransition();
    });
}

ViewController* NavigationController::popViewController(bool animated) {
    if (viewControllers().size() <= 1)
        return nullptr;
    completeTransition();
    // Null entries go first, so that takeLast() and last() yield screens and not the remains of
    // destroyed ones.
    m_stack.removeAll(nullptr);
    QPointer<ViewController> top = m_stack.takeLast();
    QPointer<ViewController> below = m_stack.last();
    // Kept for the end callback, so that the end calls match the begin calls even if the stack has
    // left the screen meanwhile.
    const bool onScreen = isOnScreen();
    if (onScreen) {
        top->beginAppearanceTransition(false, animated);
        if (below)
            below->beginAppearanceTransition(true, animated);
    }
    updateBar();
    Q_EMIT stackChanged();
    ViewController* popped = top;
    slide(below, top, false, animated && onScreen, [top, below, onScreen] {
        if (onScreen) {
            if (top)
                top->endAppearanceTransition();
            if (below)
                below->endAppearanceTransition();
        }
        release(top);
    });
    return popped;
}

QList<ViewController*> NavigationController::popToRootViewController(bool animated) {
    m_stack.removeAll(nullptr);
    if (m_stack.size() <= 1)
        return {};
    completeTransition();
    QList<ViewController*> removed;
    // The screens between the root and the top leave without ever coming on screen.
    while (m_stack.size() > 2) {
        // With [A, B, C, D], B and C are taken here and D by the pop below, giving [B, C, D].
        // stackChanged() is emitted once, by that pop.
        ViewController* middle = m_stack.takeAt(1);
        removed.append(middle);
        release(middle);
    }
    if (ViewController* top = popViewController(animated))
        removed.append(top);
    return removed;
}

void NavigationController::resizeEvent(QResizeEvent* event) {
    ViewController::resizeEvent(event);
    layoutContent();
}

void NavigationController::changeEvent(QEvent* event) {
    ViewController::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        layoutContent();
}

} // namespace korvana::toolkit
