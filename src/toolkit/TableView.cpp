/*
 * Shows rows as a small set of reused cell widgets placed at computed offsets. computeGeometry()
 * asks the data source and delegate for counts and heights and stores each row's top in
 * m_sections. layoutContent() then finds the rows in view by binary search, gives the cells that
 * left back to m_cells, takes cells for new rows and places them along with the header and footer
 * views. Row queries and scrolling read the same m_sections, which is empty until the first reload
 * or the first layout with a size. A reload asked for during a pass waits at m_gate until the pass
 * is over.
 */
#include "toolkit/TableView.h"

#include "toolkit/RefreshControl.h"

#include <QResizeEvent>

#include <algorithm>
#include <cmath>

namespace korvana::toolkit {

namespace {

// Far beyond any real row, and far inside what a widget's int geometry can hold.
constexpr qreal kMaxExtent = 1e6;

// A delegate's answer as a height: negative and NaN answers take no room, huge ones are capped.
qreal sane(qreal value) {
    return std::isfinite(value) && value > 0 ? std::min(value, kMaxExtent) : 0;
}

// Places a widget on whole pixels: both edges are rounded, so neighbours never gap or overlap.
// Edges far off screen are held within int range; only what is on screen needs to be exact.
void place(QWidget* widget, qreal x, qreal y, qreal w, qreal h) {
    // A row at 10.4 with height 20.4 gets the edges 10 and 31, so it is 21 high; the next row
    // starts at 30.8, which also rounds to 31.
    auto edge = [](qreal v) { return qRound(std::clamp(v, -4 * kMaxExtent, 4 * kMaxExtent)); };
    const int left = edge(x);
    const int top = edge(y);
    widget->setGeometry(left, top, edge(x + w) - left, edge(y + h) - top);
}

} // namespace

qreal TableViewDelegate::heightForRow(TableView* table, const IndexPath&) {
    return table ? table->rowHeight() : 44;
}

// The base class is built before m_cells, so viewport() exists when the cell store gets it. Taps
// on cells come back through the callback to cellTapped().
TableView::TableView(QWidget* parent)
    : ScrollView(parent)
    , m_cells(viewport(), "TableView", [this](TableViewCell* cell) { cellTapped(cell); }) {
    setBackgroundColor(Qt::white);
}

TableView::~TableView() = default;

void TableView::registerCell(const QString& reuseIdentifier, CellFactory factory) {
    m_cells.registerCell(reuseIdentifier, std::move(factory));
}

TableViewCell* TableView::dequeueReusableCell(const QString& reuseIdentifier, const IndexPath&) {
    return m_cells.dequeue(reuseIdentifier);
}

void TableView::reloadData() {
    // Inside a pass the reload is only noted; it runs through runWaiting() once the pass has left
    // the gate.
    if (m_gate.defer())
        return;
    m_laidOut = true;
    recycleAll();
    computeGeometry();
    relayout();
    m_gate.runWaiting([this] { reloadData(); });
}

void TableView::reloadSections(const QList<int>&, RowAnimation) {
    // Row offsets of later sections depend on these sections' heights, so the whole geometry is
    // computed again; only the visible rows are asked for cells, as in a full reload.
    reloadData();
}

// rowTops holds one entry more than the section has rows, hence the minus 1. Before the first load
// m_sections is empty and the answer is 0.
int TableView::numberOfRows(int section) const {
    if (section < 0 || section >= int(m_sections.size()))
        return 0;
    return int(m_sections[size_t(section)].rowTops.size()) - 1;
}

// Walks down the content once, with y as the running offset. A section at 0 with a header of 20,
// two rows of 44 and a footer of 10 gets the rowTops 20, 64, 108 and the bottom 118, where the
// next section starts.
void TableView::computeGeometry() {
    // False when layoutContent() already holds the gate; then only that caller may leave it.
    const bool outer = m_gate.enter();
    m_sections.clear();
    qreal y = 0;
    m_tableHeaderHeight = 0;
    if (m_tableHeader) {
        m_tableHeaderHeight = m_tableHeader->height() > 0 ? m_tableHeader->height()
                                                          : m_tableHeader->sizeHint().height();
        m_tableHeaderHeight = sane(m_tableHeaderHeight);
        y = m_tableHeaderHeight;
    }
    const int sections = m_dataSource ? std::max(0, m_dataSource->numberOfSections(this)) : 0;
    m_sections.reserve(size_t(sections));
    for (int s = 0; s < sections; ++s) {
        Section section;
        section.top = y;
        section.headerHeight = m_delegate ? sane(m_delegate->heightForHeader(this, s)) : 0;
        y += section.headerHeight;
        const int rows = std::max(0, m_dataSource->numberOfRows(this, s));
        section.rowTops.reserve(size_t(rows) + 1);
        for (int r = 0; r < rows; ++r) {
            section.rowTops.push_back(y);
            y += m_delegate ? sane(m_delegate->heightForRow(this, IndexPath{s, r})) : m_rowHeight;
        }
        // The end of the last row. It is pushed for an empty section too, so rowTops.back() in
        // Section::bottom() has an entry to read.
        section.rowTops.push_back(y);
        section.footerHeight = m_delegate ? sane(m_delegate->heightForFooter(this, s)) : 0;
        y += section.footerHeight;
        m_sections.push_back(std::move(section));
    }
    if (m_tableFooter) {
        const int h = m_tableFooter->height() > 0 ? m_tableFooter->height()
                                                  : m_tableFooter->sizeHint().height();
        y += sane(h);
    }
    if (outer)
        m_gate.leave();
    setContentSize(QSizeF(width(), y));
}

void TableView::recycleAll() {
    m_cells.recycleAll();
    for (auto* views : {&m_headers, &m_footers}) {
        for (auto& [section, view] : *views) {
            if (view) {
                // Hidden at once, because deleteLater() takes effect only back in the event loop.
                view->hide();
                view->deleteLater();
            }
        }
        views->clear();
    }
}

void TableView::layoutContent() {
    if (!m_gate.enter())
        return;
    if (!m_laidOut && m_dataSource && width() > 0 && height() > 0) {
        // A table that was never reloaded loads itself when it first gets a size.
        m_laidOut = true;
        computeGeometry();
    }
    const QPointF offset = contentOffset();
    const qreal w = viewport()->width();
    const qreal top = offset.y();
    const qreal bottom = offset.y() + height();

    // Rows on screen now.
    std::vector<IndexPath> wanted;
    for (int s = 0; s < int(m_sections.size()); ++s) {
        const Section& section = m_sections[size_t(s)];
        const auto& tops = section.rowTops;
        // A single entry means a section without rows. Rows that merely touch the edge of the
        // screen do not count.
        if (tops.size() < 2 || tops.back() <= top || tops.front() >= bottom)
            continue;
        // The first row whose end lies below the top of the screen.
        auto first = std::upper_bound(tops.begin() + 1, tops.end(), top);
        // With tops 20, 64, 108 and the screen's top at 64, the search runs over the row ends 64
        // and 108 and stops at 108, the end of row 1; row 0 ends exactly at the edge and is left
        // out.
        for (auto it = first; it != tops.end() && *(it - 1) < bottom; ++it) {
            if (*it > *(it - 1)) // rows of height 0 take no widget
                wanted.push_back(IndexPath{s, int(it - tops.begin()) - 1});
        }
    }
    // Cells that left the screen go back to their pools first, so the new rows can reuse them.
    m_cells.recycleIf([&wanted](const IndexPath& path) {
        // wanted was filled by rising section and row, the order binary_search() needs.
        return !std::binary_search(wanted.begin(), wanted.end(), path);
    });
    for (const IndexPath& path : wanted) {
        bool isNew = false;
        TableViewCell* cell = m_cells.liveAt(path);
        if (!cell && m_dataSource) {
            cell = m_cells.take(
                path, [this, &path] { return m_dataSource->cellForRow(this, path); }, &isNew);
        }
        if (!cell)
            continue;
        if (isNew) {
            // A pooled cell may carry the state of the row it showed before, so selection and
            // separators are set anew.
            cell->setSelected(m_hasSelection && m_selected == path);
            cell->setSeparatorVisible(m_separators);
            QPointer<TableViewCell> alive(cell);
            if (m_delegate)
                m_delegate->willDisplayCell(this, cell, path);
            if (!alive)
                continue; // deleted by the delegate; the books have struck it out
        }
        const auto& tops = m_sections[size_t(path.section)].rowTops;
        place(cell, -offset.x(), tops[size_t(path.row)] - offset.y(), w,
              tops[size_t(path.row) + 1] - tops[size_t(path.row)]);
        cell->show();
    }
    layoutSectionViews(top, bottom, w);
    placeHeaderAndFooterViews(w);
    // The gate is left first; otherwise the waiting reload would be deferred again.
    m_gate.leave();
    m_gate.runWaiting([this] { reloadData(); });
}

// Moves the views still in use from m_headers and m_footers into new maps, so whatever stays in
// the old maps belongs to sections that no longer need it.
void TableView::layoutSectionViews(qreal top, qreal bottom, qreal w) {
    const QPointF offset = contentOffset();
    // Headers float: while their section is on screen they stay at the top of the visible area,
    // pushed up by the end of their section.
    const qreal floatLine = offset.y() + adjustedContentInset().top();
    std::map<int, QPointer<QWidget>> headers;
    std::map<int, QPointer<QWidget>> footers;
    for (int s = 0; s < int(m_sections.size()); ++s) {
        const Section& section = m_sections[size_t(s)];
        const qreal end = section.bottom();
        if (end <= top || section.top >= bottom)
            continue;
        if (section.headerHeight > 0) {
            QPointer<QWidget> view;
            if (auto it = m_headers.find(s); it != m_headers.end()) {
                view = it->second;
                m_headers.erase(it);
            } else if (m_delegate) {
                view = m_delegate->viewForHeader(this, s);
                if (view)
                    view->setParent(viewport());
            }
            if (view) {
                // For a section from 100 to 500 with a header of 30, a float line at 300 gives
                // 300, and one at 490 gives 470, pushed up by the section's end. The inner max
                // keeps the upper bound from falling below the lower one, which std::clamp
                // requires.
                const qreal y = std::clamp(floatLine, section.top,
                                           std::max(section.top, end - section.headerHeight));
                place(view, -offset.x(), y - offset.y(), w, section.headerHeight);
                view->show();
                // Keeps the header above the cells it floats over.
                view->raise();
                headers[s] = view;
            }
        }
        // Footers do not float, so one is made only when its own top edge is above the bottom of
        // the screen.
        if (section.footerHeight > 0 && end - section.footerHeight < bottom) {
            QPointer<QWidget> view;
            if (auto it = m_footers.find(s); it != m_footers.end()) {
                view = it->second;
                m_footers.erase(it);
            } else if (m_delegate) {
                view = m_delegate->viewForFooter(this, s);
                if (view)
                    view->setParent(viewport());
            }
            if (view) {
                place(view, -offset.x(), end - section.footerHeight - offset.y(), w,
                      section.footerHeight);
                view->show();
                footers[s] = view;
            }
        }
    }
    // Header and footer views are made anew each time their section comes on screen.
    for (auto* gone : {&m_headers, &m_footers}) {
        for (auto& [s, view] : *gone) {
            if (view) {
                view->hide();
                view->deleteLater();
            }
        }
    }
    m_headers = std::move(headers);
    m_footers = std::move(footers);
}

void TableView::placeHeaderAndFooterViews(qreal w) {
    const QPointF offset = contentOffset();
    if (m_tableHeader) {
        place(m_tableHeader, -offset.x(), -offset.y(), w, m_tableHeaderHeight);
        m_tableHeader->show();
    }
    if (m_tableFooter) {
        const qreal end = m_sections.empty() ? m_tableHeaderHeight : m_sections.back().bottom();
        // With sections ending at 118 and a content height of 168 the footer gets 50, the height
        // computeGeometry() added for it.
        place(m_tableFooter, -offset.x(), end - offset.y(), w, contentSize().height() - end);
        m_tableFooter->show();
    }
}

void TableView::resizeEvent(QResizeEvent* event) {
    // The content is as wide as the table: a table never scrolls sideways.
    if (m_laidOut)
        setContentSize(QSizeF(event->size().width(), contentSize().height()));
    ScrollView::resizeEvent(event);
}

void TableView::scrolled() {
    if (m_delegate)
        m_delegate->scrollViewDidScroll(this);
}

TableViewCell* TableView::cellForRow(const IndexPath& indexPath) const {
    return m_cells.liveAt(indexPath);
}

QList<TableViewCell*> TableView::visibleCells() const {
    return m_cells.liveCells();
}

QList<IndexPath> TableView::indexPathsForVisibleRows() const {
    return m_cells.liveKeys();
}

IndexPath TableView::indexPathForCell(const TableViewCell* cell) const {
    const IndexPath* path = m_cells.keyOf(cell);
    return path ? *path : IndexPath{-1, -1};
}

QRectF TableView::rectForRow(const IndexPath& indexPath) const {
    if (indexPath.section < 0 || indexPath.section >= int(m_sections.size()) || indexPath.row < 0 ||
        indexPath.row >= numberOfRows(indexPath.section))
        return {};
    const auto& tops = m_sections[size_t(indexPath.section)].rowTops;
    return QRectF(0, tops[size_t(indexPath.row)], width(),
                  tops[size_t(indexPath.row) + 1] - tops[size_t(indexPath.row)]);
}

void TableView::scrollToRow(const IndexPath& indexPath, ScrollPosition position, bool animated) {
    const QRectF rect = rectForRow(indexPath);
    // A null rectangle means there is no such row. In a table with a width, a row of height 0 is
    // not null and can be scrolled to.
    if (rect.isNull())
        return;
    const QMarginsF inset = adjustedContentInset();
    const qreal h = height();
    QPointF offset = contentOffset();
    switch (position) {
    case ScrollPosition::Top:
        offset.setY(rect.top() - inset.top());
        break;
    case ScrollPosition::Middle:
        offset.setY(rect.center().y() - h / 2);
        break;
    case ScrollPosition::Bottom:
        offset.setY(rect.bottom() - h + inset.bottom());
        break;
    case ScrollPosition::None:
        // Moves only as far as needed: with no insets, a table height of 400 and offset 0, a row
        // from 380 to 424 gives offset 24. A row fully in view leaves the offset alone.
        if (rect.top() < offset.y() + inset.top())
            offset.setY(rect.top() - inset.top());
        else if (rect.bottom() > offset.y() + h - inset.bottom())
            offset.setY(rect.bottom() - h + inset.bottom());
        break;
    }
    const QPointF min = minimumContentOffset();
    const QPointF max = maximumContentOffset();
    offset.setY(std::clamp(offset.y(), min.y(), max.y()));
    setContentOffset(offset, animated);
}

// The selection is kept as a path, not a cell, so it outlasts scrolling: layoutContent() marks the
// row again when it gets a cell. The delegate is not told here; cellTapped() does that.
void TableView::selectRow(const IndexPath& indexPath) {
    if (m_hasSelection) {
        if (auto* old = cellForRow(m_selected))
            old->setSelected(false);
    }
    m_hasSelection = true;
    m_selected = indexPath;
    if (auto* cell = cellForRow(indexPath))
        cell->setSelected(true);
}

void TableView::deselectRow(const IndexPath& indexPath, bool) {
    // Only the row selected now can be deselected. m_selected keeps its old value afterwards, so
    // m_hasSelection decides whether it counts.
    if (!m_hasSelection || m_selected != indexPath)
        return;
    m_hasSelection = false;
    if (auto* cell = cellForRow(indexPath))
        cell->setSelected(false);
}

void TableView::cellTapped(TableViewCell* cell) {
    if (!m_allowsSelection)
        return;
    const IndexPath path = indexPathForCell(cell);
    if (path.section < 0)
        return;
    selectRow(path);
    if (m_delegate)
        m_delegate->didSelectRow(this, path);
}

// Live cells change now; pooled ones get the setting when layoutContent() takes them for a row.
void TableView::setSeparatorsVisible(bool visible) {
    m_separators = visible;
    for (const auto& [path, cell] : m_cells.live())
        cell->setSeparatorVisible(visible);
}

void TableView::setTableHeaderView(QWidget* view) {
    if (m_tableHeader == view)
        return;
    if (m_tableHeader)
        m_tableHeader->deleteLater();
    m_tableHeader = view;
    if (view)
        view->setParent(viewport());
    // Before the first load there is nothing to redo; computeGeometry() will read the view then.
    if (m_laidOut)
        reloadData();
}

void TableView::setTableFooterView(QWidget* view) {
    if (m_tableFooter == view)
        return;
    if (m_tableFooter)
        m_tableFooter->deleteLater();
    m_tableFooter = view;
    if (view)
        view->setParent(viewport());
    if (m_laidOut)
        reloadData();
}

int TableView::cellCount() const {
    return m_cells.count();
}

} // namespace korvana::toolkit
