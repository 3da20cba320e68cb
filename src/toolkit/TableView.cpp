#include "toolkit/TableView.h"

#include "toolkit/RefreshControl.h"

#include <QDebug>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

namespace korvana::toolkit {

namespace {

qreal sane(qreal value) {
    return std::isfinite(value) && value > 0 ? value : 0;
}

// Places a widget on whole pixels: both edges are rounded, so neighbours never gap or overlap.
void place(QWidget* widget, qreal x, qreal y, qreal w, qreal h) {
    const int left = qRound(x);
    const int top = qRound(y);
    widget->setGeometry(left, top, qRound(x + w) - left, qRound(y + h) - top);
}

} // namespace

qreal TableViewDelegate::heightForRow(TableView* table, const IndexPath&) {
    return table ? table->rowHeight() : 44;
}

TableView::TableView(QWidget* parent)
    : ScrollView(parent) {
    setBackgroundColor(Qt::white);
}

TableView::~TableView() = default;

void TableView::registerCell(const QString& reuseIdentifier, CellFactory factory) {
    m_factories.insert(reuseIdentifier, std::move(factory));
}

TableViewCell* TableView::dequeueReusableCell(const QString& reuseIdentifier, const IndexPath&) {
    auto pooled = m_pool.find(reuseIdentifier);
    if (pooled != m_pool.end() && !pooled->isEmpty()) {
        TableViewCell* cell = pooled->takeLast();
        cell->setSelected(false);
        cell->prepareForReuse();
        return cell;
    }
    TableViewCell* cell = nullptr;
    const auto factory = m_factories.constFind(reuseIdentifier);
    if (factory != m_factories.constEnd() && *factory)
        cell = (*factory)();
    if (!cell) {
        qWarning() << "TableView: no cell registered for" << reuseIdentifier;
        cell = new TableViewCell();
    }
    cell->setReuseIdentifier(reuseIdentifier);
    cell->setParent(viewport());
    cell->hide();
    return cell;
}

void TableView::reloadData() {
    m_laidOut = true;
    recycleAll();
    computeGeometry();
    relayout();
}

void TableView::reloadSections(const QList<int>&, RowAnimation) {
    // Row offsets of later sections depend on these sections' heights, so the whole geometry is
    // computed again; only the visible rows are asked for cells, as in a full reload.
    reloadData();
}

int TableView::numberOfRows(int section) const {
    if (section < 0 || section >= int(m_sections.size()))
        return 0;
    return int(m_sections[size_t(section)].rowTops.size()) - 1;
}

void TableView::computeGeometry() {
    m_sections.clear();
    qreal y = 0;
    m_tableHeaderHeight = 0;
    if (m_tableHeader) {
        m_tableHeaderHeight = m_tableHeader->height() > 0 ? m_tableHeader->height()
                                                          : m_tableHeader->sizeHint().height();
        m_tableHeaderHeight = std::max<qreal>(0, m_tableHeaderHeight);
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
        section.rowTops.push_back(y);
        section.footerHeight = m_delegate ? sane(m_delegate->heightForFooter(this, s)) : 0;
        y += section.footerHeight;
        m_sections.push_back(std::move(section));
    }
    if (m_tableFooter) {
        const int h = m_tableFooter->height() > 0 ? m_tableFooter->height()
                                                  : m_tableFooter->sizeHint().height();
        y += std::max(0, h);
    }
    setContentSize(QSizeF(width(), y));
}

void TableView::recycle(TableViewCell* cell) {
    cell->hide();
    if (m_factories.contains(cell->reuseIdentifier()))
        m_pool[cell->reuseIdentifier()].append(cell);
    else
        cell->deleteLater(); // made without a registered identifier: it can never be handed out
}

void TableView::recycleAll() {
    for (auto& [path, cell] : m_visible)
        recycle(cell);
    m_visible.clear();
    for (auto* views : {&m_headers, &m_footers}) {
        for (auto& [section, view] : *views) {
            if (view) {
                view->hide();
                view->deleteLater();
            }
        }
        views->clear();
    }
}

void TableView::layoutContent() {
    if (m_inLayout)
        return;
    if (!m_laidOut && m_dataSource && width() > 0 && height() > 0) {
        // A table that was never reloaded loads itself when it first gets a size.
        m_laidOut = true;
        computeGeometry();
    }
    m_inLayout = true;
    const QPointF offset = contentOffset();
    const qreal w = viewport()->width();
    const qreal top = offset.y();
    const qreal bottom = offset.y() + height();

    // Rows on screen now.
    std::vector<IndexPath> wanted;
    for (int s = 0; s < int(m_sections.size()); ++s) {
        const Section& section = m_sections[size_t(s)];
        const auto& tops = section.rowTops;
        if (tops.size() < 2 || tops.back() <= top || tops.front() >= bottom)
            continue;
        // The first row whose end lies below the top of the screen.
        auto first = std::upper_bound(tops.begin() + 1, tops.end(), top);
        for (auto it = first; it != tops.end() && *(it - 1) < bottom; ++it) {
            if (*it > *(it - 1)) // rows of height 0 take no widget
                wanted.push_back(IndexPath{s, int(it - tops.begin()) - 1});
        }
    }
    // Cells that left the screen go back to their pools first, so the new rows can reuse them.
    for (auto it = m_visible.begin(); it != m_visible.end();) {
        if (!std::binary_search(wanted.begin(), wanted.end(), it->first)) {
            recycle(it->second);
            it = m_visible.erase(it);
        } else {
            ++it;
        }
    }
    for (const IndexPath& path : wanted) {
        auto found = m_visible.find(path);
        TableViewCell* cell = found != m_visible.end() ? found->second : nullptr;
        if (!cell && m_dataSource) {
            cell = m_dataSource->cellForRow(this, path);
            if (!cell)
                continue;
            if (cell->parentWidget() != viewport())
                cell->setParent(viewport());
            m_visible[path] = cell;
            cell->setSelected(m_hasSelection && m_selected == path);
            cell->setSeparatorVisible(m_separators);
            if (m_delegate)
                m_delegate->willDisplayCell(this, cell, path);
        }
        if (!cell)
            continue;
        const auto& tops = m_sections[size_t(path.section)].rowTops;
        place(cell, -offset.x(), tops[size_t(path.row)] - offset.y(), w,
              tops[size_t(path.row) + 1] - tops[size_t(path.row)]);
        cell->show();
    }
    layoutSectionViews(top, bottom, w);
    placeHeaderAndFooterViews(w);
    m_inLayout = false;
}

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
                const qreal y = std::clamp(floatLine, section.top,
                                           std::max(section.top, end - section.headerHeight));
                place(view, -offset.x(), y - offset.y(), w, section.headerHeight);
                view->show();
                view->raise();
                headers[s] = view;
            }
        }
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
    auto it = m_visible.find(indexPath);
    return it != m_visible.end() ? it->second : nullptr;
}

QList<TableViewCell*> TableView::visibleCells() const {
    QList<TableViewCell*> cells;
    for (const auto& [path, cell] : m_visible)
        cells.append(cell);
    return cells;
}

QList<IndexPath> TableView::indexPathsForVisibleRows() const {
    QList<IndexPath> paths;
    for (const auto& [path, cell] : m_visible)
        paths.append(path);
    return paths;
}

IndexPath TableView::indexPathForCell(const TableViewCell* cell) const {
    for (const auto& [path, live] : m_visible) {
        if (live == cell)
            return path;
    }
    return IndexPath{-1, -1};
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

void TableView::setSeparatorsVisible(bool visible) {
    m_separators = visible;
    for (const auto& [path, cell] : m_visible)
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
    int count = int(m_visible.size());
    for (const auto& pool : m_pool)
        count += int(pool.size());
    return count;
}

} // namespace korvana::toolkit
