#include "ListDriver.h"

#include "Wait.h"
#include "platform/VirtualClock.h"
#include "toolkit/CollectionView.h"
#include "toolkit/PagerView.h"
#include "toolkit/RefreshControl.h"
#include "toolkit/TableView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>

#include <algorithm>

namespace korvana::test {

using namespace korvana::toolkit;
using namespace korvana::platform;

namespace {

// Delivers a mouse event the way the window system would: to the widget under the pointer for a
// press, and to the widget that took the press for moves and the release.
class Pointer {
public:
    explicit Pointer(QWidget* window)
        : m_window(window) {}

    void press(QPoint windowPos) {
        QWidget* target = m_window->childAt(windowPos);
        m_grab = target ? target : m_window.data();
        send(QEvent::MouseButtonPress, windowPos, Qt::LeftButton, Qt::LeftButton);
    }
    void move(QPoint windowPos) {
        send(QEvent::MouseMove, windowPos, Qt::NoButton, Qt::LeftButton);
    }
    void release(QPoint windowPos) {
        send(QEvent::MouseButtonRelease, windowPos, Qt::LeftButton, Qt::NoButton);
        m_grab = nullptr;
    }

private:
    void send(QEvent::Type type, QPoint windowPos, Qt::MouseButton button,
              Qt::MouseButtons buttons) {
        if (!m_grab || !m_window)
            return;
        const QPointF global = m_window->mapToGlobal(QPointF(windowPos));
        const QPointF local = m_grab->mapFromGlobal(global);
        // Sent to the widget under the press; the application hands an ignored event on to the
        // parents, as with events from the window system.
        QMouseEvent event(type, local, local, global, button, buttons, Qt::NoModifier);
        event.setTimestamp(++m_time);
        QApplication::sendEvent(m_grab, &event);
    }

    QPointer<QWidget> m_window;
    QPointer<QWidget> m_grab;
    static inline quint64 m_time = 1000;
};

bool tapAt(QWidget* view, QPoint local) {
    if (!view || !view->isVisible())
        return false;
    QWidget* window = view->window();
    const QPoint windowPos = view->mapTo(window, local);
    Pointer pointer(window);
    pointer.press(windowPos);
    pointer.release(windowPos);
    QCoreApplication::processEvents();
    return true;
}

} // namespace

void ListDriver::drag(QWidget* view, QPointF from, QPointF to, int steps) {
    // The path is fixed in window coordinates at the start: the view itself may move under the
    // finger (a strip inside a table that scrolls).
    QWidget* window = view->window();
    const QPointF start = view->mapTo(window, from);
    const QPointF end = view->mapTo(window, to);
    Pointer pointer(window);
    pointer.press(start.toPoint());
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i)
        pointer.move((start + (end - start) * (qreal(i) / steps)).toPoint());
    pointer.release(end.toPoint());
    QCoreApplication::processEvents();
}

void ListDriver::settle() {
    if (auto* virtualClock = dynamic_cast<VirtualClock*>(&Clock::shared())) {
        virtualClock->advance(kSettleMs);
    } else {
        // With the real clock: until no list is moving any more.
        waitUntil([] {
            const auto widgets = QApplication::allWidgets();
            return std::none_of(widgets.begin(), widgets.end(), [](QWidget* w) {
                auto* scroll = qobject_cast<ScrollView*>(w);
                return scroll && scroll->isScrolling();
            });
        });
    }
    QCoreApplication::processEvents();
}

void ListDriver::scroll(ScrollView* view, QPointF contentDelta) {
    const QPointF centre(view->width() / 2.0, view->height() / 2.0);
    drag(view, centre, centre - contentDelta);
    settle();
}

void ListDriver::pullToRefresh(ScrollView* view) {
    // The pull moves the content by half the finger's travel past the top.
    const qreal travel = 2.5 * RefreshControl::kHeight;
    const QPointF from(view->width() / 2.0, 20);
    drag(view, from, from + QPointF(0, travel));
    settle();
}

void ListDriver::swipe(PagerView* pager, Swipe direction) {
    const qreal w = pager->width();
    const qreal y = pager->height() / 2.0;
    const QPointF right(w * 0.8, y);
    const QPointF left(w * 0.2, y);
    if (direction == Swipe::Left)
        drag(pager, right, left);
    else
        drag(pager, left, right);
    settle();
}

bool ListDriver::tapRow(TableView* table, const IndexPath& indexPath) {
    if (table->rectForRow(indexPath).isNull())
        return false;
    table->scrollToRow(indexPath, TableView::ScrollPosition::None, false);
    TableViewCell* cell = table->cellForRow(indexPath);
    return cell && tapAt(cell, cell->rect().center());
}

bool ListDriver::tapItem(CollectionView* view, const IndexPath& indexPath) {
    if (view->layoutFrameForItem(indexPath).isNull())
        return false;
    view->scrollToItem(indexPath, CollectionView::ScrollPosition::None, false);
    CollectionViewCell* cell = view->cellForItem(indexPath);
    return cell && tapAt(cell, cell->rect().center());
}

bool ListDriver::tapPage(PagerView* pager) {
    PagerViewCell* cell = pager->cellForItem(pager->currentIndex());
    if (!cell)
        return false;
    // The middle of the pager: the current page covers it at rest.
    return tapAt(pager, pager->rect().center());
}

} // namespace korvana::test
