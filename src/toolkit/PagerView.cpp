/*
 * Shows full-width pages in a scrolled row and tracks the nearest one as a slot, a place in that
 * row. When wrapping, the row holds three copies of the pages, and a slot's remainder by the count
 * gives the page index. Movement reaches scrolled, which updates the slot and tells the delegate;
 * layoutContent fills the slots in view with cells and recycles the others; recentre returns to
 * the middle copy. Reloads asked for during a layout pass wait in the gate.
 */
#include "toolkit/PagerView.h"

#include <QResizeEvent>

#include <algorithm>
#include <cmath>

namespace korvana::toolkit {

PagerView::PagerView(QWidget* parent)
    : ScrollView(parent)
    , m_cells(viewport(), "PagerView", [this](PagerViewCell* cell) { cellTapped(cell); }) {
    setPagingEnabled(true);
    setShowsHorizontalScrollIndicator(false);
    setShowsVerticalScrollIndicator(false);
    setAlwaysBounceHorizontal(true);
}

PagerView::~PagerView() = default;

void PagerView::registerCell(const QString& reuseIdentifier, CellFactory factory) {
    m_cells.registerCell(reuseIdentifier, std::move(factory));
}

PagerViewCell* PagerView::dequeueReusableCell(const QString& reuseIdentifier, int) {
    return m_cells.dequeue(reuseIdentifier);
}

void PagerView::reloadData() {
    if (m_gate.defer())
        return;
    // Read before m_count changes, because the index is the slot's remainder by the old count.
    const int index = currentIndex();
    m_cells.recycleAll();
    m_count = m_dataSource ? std::max(0, m_dataSource->numberOfItems(this)) : 0;
    const int keep = index < m_count ? index : 0;
    // With four pages wrapping, index 1 starts at slot 5, in the middle copy (slots 4 to 7).
    m_currentSlot = wraps() ? m_count + keep : keep;
    updateContentSize();
    setContentOffset(offsetForSlot(m_currentSlot));
    layoutContent();
    m_gate.runWaiting([this] { reloadData(); });
}

void PagerView::setIsInfinite(bool infinite) {
    if (infinite == m_infinite)
        return;
    m_infinite = infinite;
    reloadData();
}

void PagerView::setAutomaticSlidingInterval(qreal seconds) {
    // Capped at a day, so the interval always fits the clock's milliseconds.
    m_slidingInterval = std::isfinite(seconds) && seconds > 0 ? std::min<qreal>(seconds, 86400) : 0;
    m_sliding.stop();
    if (m_slidingInterval <= 0)
        return;
    m_sliding = platform::Clock::shared().every(qint64(m_slidingInterval * 1000), this, [this] {
        if (isDragging() || m_count < 2)
            return;
        // After the last page comes page 0. When wrapping, scrollToItem takes the single step
        // forward into the next copy; otherwise it runs back across the row to the start.
        const int next = currentIndex() + 1;
        scrollToItem(next < m_count ? next : 0, true);
    });
}

void PagerView::setMirrored(bool mirrored) {
    if (mirrored == m_mirrored)
        return;
    // Taken before the flag flips, since the same offset then means another slot: with three pages
    // 100 wide, offset 0 is slot 0 unmirrored but slot 2 mirrored.
    const int slot = m_currentSlot;
    m_mirrored = mirrored;
    setAnchoredRight(mirrored);
    setContentOffset(offsetForSlot(slot));
}

void PagerView::updateContentSize() {
    setContentSize(QSizeF(qreal(slots()) * width(), height()));
}

QPointF PagerView::offsetForSlot(int slot) const {
    const qreal w = width();
    const qreal x = m_mirrored ? (slots() - slot - 1) * w : slot * w;
    return QPointF(x, 0);
}

qreal PagerView::slotPosition() const {
    const qreal w = width();
    if (w <= 0)
        return m_currentSlot;
    const qreal x = contentOffset().x();
    return m_mirrored ? (slots() - 1) - x / w : x / w;
}

int PagerView::currentIndex() const {
    return indexOfSlot(m_currentSlot);
}

void PagerView::scrolled() {
    // Rounds to the nearest slot, so 1.6 counts as slot 2; the clamp covers positions pulled
    // beyond either end of the row.
    if (width() > 0 && m_count > 0)
        m_currentSlot = std::clamp(int(std::lround(slotPosition())), 0, slots() - 1);
    if (m_delegate)
        m_delegate->pagerViewDidScroll(this);
}

void PagerView::settled() {
    recentre();
}

void PagerView::recentre() {
    if (!wraps())
        return;
    // Keep the page in the middle copy of the pages, so there is always a page on either side.
    const int slot = m_currentSlot;
    const int target = m_count + indexOfSlot(slot);
    if (target == slot)
        return;
    // Live cells are keyed by slot, so they move by the same shift as the offset. Without this,
    // layoutContent would find nothing under the new slots, recycle the cells on screen and ask
    // the data source for them again.
    auto& live = m_cells.live();
    std::map<int, PagerViewCell*> moved;
    for (const auto& [s, cell] : live)
        moved[s + (target - slot)] = cell;
    live = std::move(moved);
    m_currentSlot = target;
    setContentOffset(offsetForSlot(target));
}

void PagerView::scrollToItem(int index, bool animated) {
    if (m_count == 0 || index < 0 || index >= m_count)
        return;
    int target = index;
    if (wraps()) {
        // The nearest copy of the page, forward on a tie.
        const int slot = m_currentSlot;
        // Steps forward to the page, from 0 to m_count - 1. With four pages, going from slot 7
        // (page 3) to page 0 gives 1 forward against 3 backward, so the target is slot 8.
        const int forward = ((index - indexOfSlot(slot)) % m_count + m_count) % m_count;
        const int backward = m_count - forward;
        target = forward <= backward ? slot + forward : slot - backward;
        target = std::clamp(target, 0, slots() - 1);
    }
    if (animated) {
        setContentOffset(offsetForSlot(target), true);
    } else {
        setContentOffset(offsetForSlot(target));
        recentre();
    }
}

void PagerView::layoutContent() {
    if (!m_gate.enter())
        return;
    const qreal w = width();
    std::vector<int> wanted;
    if (w > 0 && m_count > 0) {
        const qreal p = slotPosition();
        // The small tolerance stops rounding noise from adding a neighbour: a position of
        // 2.9999999 wants slot 3 alone, while 2.5 wants slots 2 and 3.
        const int first = std::max(0, int(std::floor(p + 1e-6)));
        const int last = std::min(slots() - 1, int(std::ceil(p - 1e-6)));
        for (int s = first; s <= last; ++s)
            wanted.push_back(s);
    }
    m_cells.recycleIf([&wanted](int slot) {
        return std::find(wanted.begin(), wanted.end(), slot) == wanted.end();
    });
    const qreal offsetX = contentOffset().x();
    for (int slot : wanted) {
        PagerViewCell* cell = m_cells.liveAt(slot);
        if (!cell && m_dataSource) {
            cell = m_cells.take(
                slot, [this, slot] { return m_dataSource->cellForItem(this, indexOfSlot(slot)); });
        }
        if (!cell)
            continue;
        const qreal x = offsetForSlot(slot).x() - offsetX;
        // Both edges are rounded, not the width, so neighbours share an edge: at offset 33.4 with
        // pages 100 wide, one ends at 67 and the next starts there.
        const int left = qRound(x);
        cell->setGeometry(left, 0, qRound(x + w) - left, height());
        cell->show();
    }
    // The gate must be left first, as runWaiting does nothing during a pass.
    m_gate.leave();
    m_gate.runWaiting([this] { reloadData(); });
}

void PagerView::resizeEvent(QResizeEvent* event) {
    // Saved because the old offset measured by the new width gives another slot: offset 200 is
    // slot 2 at width 100, but slot 1 at width 200.
    const int slot = m_currentSlot;
    ScrollView::resizeEvent(event);
    updateContentSize();
    m_currentSlot = slot;
    setContentOffset(offsetForSlot(slot));
    layoutContent();
}

PagerViewCell* PagerView::cellForItem(int index) const {
    // The copy nearest the current page, when several copies are on screen.
    PagerViewCell* best = nullptr;
    int bestDistance = 0;
    for (const auto& [slot, cell] : m_cells.live()) {
        if (indexOfSlot(slot) != index)
            continue;
        const int distance = std::abs(slot - m_currentSlot);
        if (!best || distance < bestDistance) {
            best = cell;
            bestDistance = distance;
        }
    }
    return best;
}

QList<PagerViewCell*> PagerView::visibleCells() const {
    return m_cells.liveCells();
}

int PagerView::cellCount() const {
    return m_cells.count();
}

void PagerView::cellTapped(PagerViewCell* cell) {
    const int* slot = m_cells.keyOf(cell);
    // A cell that is no longer live has no slot, so its tap is dropped.
    if (!slot)
        return;
    const int index = indexOfSlot(*slot);
    if (m_delegate && m_delegate->shouldHighlightItem(this, index) &&
        m_delegate->shouldSelectItem(this, index))
        m_delegate->didSelectItemAt(this, index);
}

} // namespace korvana::toolkit
