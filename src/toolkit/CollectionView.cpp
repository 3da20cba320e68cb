/*
 * Lays out sections of items in lines along one scroll direction and keeps widgets only for the
 * cells and headers that meet the view's rectangle. computeGeometry turns the data source's counts
 * and the delegate's sizes into logical frames in m_sections; layoutContent maps those to physical
 * positions, recycles what left the screen and places the rest relative to the content offset.
 * m_geometryValid says whether the frames still hold, and m_gate keeps one pass from starting
 * inside another. Cell and header factories must be registered before the data source dequeues
 * from them.
 */
#include "toolkit/CollectionView.h"

#include <QDebug>
#include <QEvent>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

namespace korvana::toolkit {

namespace {

// Lines fill up to their end within this slack, so sizes that add up to the space exactly (an
// item as high as the view less its insets) never spill over through rounding.
constexpr qreal kFitSlack = 0.001;

// Far beyond any real item, and far inside what a widget's int geometry can hold.
constexpr qreal kMaxExtent = 1e6;

// A delegate's answer as a length: negative and NaN answers take no room, huge ones are capped.
qreal sane(qreal value) {
    // Infinity gives 0 like NaN; only finite values reach the cap, so 1e9 becomes 1e6.
    return std::isfinite(value) && value > 0 ? std::min(value, kMaxExtent) : 0;
}

QSizeF sane(QSizeF size) {
    return QSizeF(sane(size.width()), sane(size.height()));
}

// Unlike sizes, insets may be negative, so they are clamped on both sides; NaN and infinity become
// 0.
QMarginsF sane(const QMarginsF& m) {
    auto f = [](qreal v) { return std::isfinite(v) ? std::clamp(v, -kMaxExtent, kMaxExtent) : 0; };
    return QMarginsF(f(m.left()), f(m.top()), f(m.right()), f(m.bottom()));
}

// Edges far off screen are held within int range; only what is on screen needs to be exact.
void place(QWidget* widget, const QRectF& r) {
    auto edge = [](qreal v) { return qRound(std::clamp(v, -4 * kMaxExtent, 4 * kMaxExtent)); };
    const int left = edge(r.left());
    const int top = edge(r.top());
    // The size comes from the rounded edges, not from a rounded width, so neighbours that share an
    // edge stay flush: 10.4 to 20.6 becomes 10 to 21, and an item starting at 20.6 starts at 21.
    widget->setGeometry(left, top, edge(r.right()) - left, edge(r.bottom()) - top);
}

} // namespace

// computeGeometry uses a plain instance of this class when no delegate is set, so these defaults
// serve both that case and a delegate that overrides only some questions.
QSizeF CollectionViewDelegateFlowLayout::sizeForItem(CollectionView* view, const IndexPath&) {
    return view ? view->flowLayout()->itemSize() : QSizeF();
}

QMarginsF CollectionViewDelegateFlowLayout::insetForSection(CollectionView* view, int) {
    return view ? view->flowLayout()->sectionInset() : QMarginsF();
}

qreal CollectionViewDelegateFlowLayout::minimumLineSpacing(CollectionView* view, int) {
    return view ? view->flowLayout()->minimumLineSpacing() : 0;
}

qreal CollectionViewDelegateFlowLayout::minimumInteritemSpacing(CollectionView* view, int) {
    return view ? view->flowLayout()->minimumInteritemSpacing() : 0;
}

QSizeF CollectionViewDelegateFlowLayout::referenceSizeForHeader(CollectionView* view, int) {
    return view ? view->flowLayout()->headerReferenceSize() : QSizeF();
}

CollectionView::CollectionView(QWidget* parent)
    : CollectionView(std::make_unique<FlowLayout>(), parent) {}

// A null layout is replaced by a default one, so m_layout can be used without a check everywhere
// else. The cell pool needs viewport(), which exists because the ScrollView base is built first.
CollectionView::CollectionView(std::unique_ptr<FlowLayout> layout, QWidget* parent)
    : ScrollView(parent)
    , m_layout(layout ? std::move(layout) : std::make_unique<FlowLayout>())
    , m_cells(viewport(), "CollectionView",
              [this](CollectionViewCell* cell) { cellTapped(cell); }) {}

CollectionView::~CollectionView() = default;

void CollectionView::registerCell(const QString& reuseIdentifier, CellFactory factory) {
    m_cells.registerCell(reuseIdentifier, std::move(factory));
}

CollectionViewCell* CollectionView::dequeueReusableCell(const QString& reuseIdentifier,
                                                        const IndexPath&) {
    return m_cells.dequeue(reuseIdentifier);
}

// Kind and identifier together form the key, such as "header/title"; registering the same pair
// again replaces the earlier factory.
void CollectionView::registerSupplementaryView(const QString& kind, const QString& reuseIdentifier,
                                               ViewFactory factory) {
    m_viewFactories.insert(kind + QLatin1Char('/') + reuseIdentifier, factory);
}

QWidget* CollectionView::dequeueReusableSupplementaryView(const QString& kind,
                                                          const QString& reuseIdentifier,
                                                          const IndexPath&) {
    QWidget* view = nullptr;
    const auto factory = m_viewFactories.constFind(kind + QLatin1Char('/') + reuseIdentifier);
    if (factory != m_viewFactories.constEnd() && *factory)
        view = (*factory)();
    // Reached both when nothing is registered and when the factory returns null; the plain widget
    // means the caller gets a view in either case.
    if (!view) {
        qWarning() << "CollectionView: no view registered for" << kind << reuseIdentifier;
        view = new QWidget();
    }
    view->setParent(viewport());
    // Stays hidden until layoutContent has given it its place.
    view->hide();
    return view;
}

// Starts over from the data source. A call made while a pass is running is only noted by the gate,
// and the runWaiting at the end of a pass carries it out.
void CollectionView::reloadData() {
    if (m_gate.defer())
        return;
    // Live cells must go first: layoutContent asks the data source only for paths without a live
    // cell, so a path that stayed on screen would otherwise keep showing its old content.
    recycleAll();
    m_geometryValid = false;
    relayout();
    m_gate.runWaiting([this] { reloadData(); });
}

// Only reloadData, a resize and a change of layout direction clear the flag, so new FlowLayout
// values or delegate answers take effect after one of these.
void CollectionView::ensureGeometry() {
    if (m_geometryValid)
        return;
    // Set before computing, so a delegate that comes back here from one of its own answers returns
    // at once instead of recursing.
    m_geometryValid = true;
    // False when layoutContent already holds the gate; that pass then does the placing itself and
    // leaves the gate itself.
    const bool outer = m_gate.enter();
    computeGeometry();
    if (outer) {
        // Asked outside a pass (scrollToItem): place the cells on the new geometry now.
        m_gate.leave();
        // The gate has to be left before this, since layoutContent returns at once when it cannot
        // enter. The flag is already set, so the frames are not computed a second time.
        relayout();
        m_gate.runWaiting([this] { reloadData(); });
    }
}

// Counts come from the last computed geometry, not from the data source, and a section out of
// range counts as empty.
int CollectionView::numberOfItems(int section) const {
    if (section < 0 || section >= int(m_sections.size()))
        return 0;
    return int(m_sections[size_t(section)].frames.size());
}

bool CollectionView::isLayoutMirrored() const {
    return FlowLayout::flipsHorizontallyInOppositeLayoutDirection() && isRightToLeft();
}

// Rebuilds m_sections in logical coordinates, with x running left to right whatever the layout
// direction. One loop serves both scroll directions by working in along and across lengths and
// swapping width and height at the edges.
void CollectionView::computeGeometry() {
    m_sections.clear();
    const bool vertical = m_layout->scrollDirection() == FlowLayout::ScrollDirection::Vertical;
    const qreal viewW = width();
    const qreal viewH = height();
    // Without a data source there are no sections, so the loop below never reaches m_dataSource. A
    // negative count is read as zero.
    const int sections = m_dataSource ? std::max(0, m_dataSource->numberOfSections(this)) : 0;
    CollectionViewDelegateFlowLayout fallback;
    CollectionViewDelegateFlowLayout* d = m_delegate ? m_delegate : &fallback;
    // Along: the scroll direction; across: the direction in which a line fills.
    qreal along = 0;
    for (int s = 0; s < sections; ++s) {
        Section section;
        // Only the length along the scroll direction is taken from the answer; across it the
        // header spans the whole view, outside the section's insets.
        const QSizeF headerSize = sane(d->referenceSizeForHeader(this, s));
        if (vertical && headerSize.height() > 0) {
            section.header = QRectF(0, along, viewW, headerSize.height());
            along += headerSize.height();
        } else if (!vertical && headerSize.width() > 0) {
            section.header = QRectF(along, 0, headerSize.width(), viewH);
            along += headerSize.width();
        }
        const int items = std::max(0, m_dataSource->numberOfItems(this, s));
        // An empty section keeps its header but takes no insets. It is still stored, so that
        // section numbers go on matching the indexes of m_sections.
        if (items == 0) {
            m_sections.push_back(std::move(section));
            continue;
        }
        const QMarginsF inset = sane(d->insetForSection(this, s));
        const qreal lineSpacing = sane(d->minimumLineSpacing(this, s));
        const qreal itemSpacing = sane(d->minimumInteritemSpacing(this, s));
        const qreal acrossStart = vertical ? inset.left() : inset.top();
        const qreal acrossEnd = vertical ? viewW - inset.right() : viewH - inset.bottom();
        along += vertical ? inset.top() : inset.left();
        section.frames.resize(size_t(items));
        // These four describe the line being filled. Items are first put at lineStart, because the
        // line's thickness is known only once its last item has been measured.
        qreal lineStart = along;
        qreal lineThickness = 0;
        qreal cursor = acrossStart;
        size_t lineFirst = 0;
        // Closes the line that runs from lineFirst up to, but not including, end. In a vertical
        // layout with items 40 and 60 high, the thickness is 60 and the lower item moves down by
        // 10.
        auto finishLine = [&](size_t end) {
            // Items of a line are centred across its thickness.
            for (size_t i = lineFirst; i < end; ++i) {
                QRectF& f = section.frames[i];
                if (vertical)
                    f.moveTop(lineStart + (lineThickness - f.height()) / 2);
                else
                    f.moveLeft(lineStart + (lineThickness - f.width()) / 2);
            }
        };
        for (int i = 0; i < items; ++i) {
            const QSizeF size = sane(d->sizeForItem(this, IndexPath{s, i}));
            const qreal extent = vertical ? size.width() : size.height();
            const qreal thickness = vertical ? size.height() : size.width();
            // In a view 320 wide with side insets of 10, items 100 wide and spacing 10, the cursor
            // goes 10, 120, 230; the third item would end at 330, past 310, and wraps. With no
            // insets it ends at exactly 320 and stays. The first test keeps an item that is too
            // wide on a line of its own instead of leaving an empty line before it.
            if (size_t(i) > lineFirst && cursor + extent > acrossEnd + kFitSlack) {
                finishLine(size_t(i));
                lineStart += lineThickness + lineSpacing;
                lineThickness = 0;
                cursor = acrossStart;
                lineFirst = size_t(i);
            }
            section.frames[size_t(i)] = vertical ? QRectF(cursor, lineStart, extent, thickness)
                                                 : QRectF(lineStart, cursor, thickness, extent);
            // The minimum spacing is used as it is; room left over at the end of a line is not
            // shared out.
            cursor += extent + itemSpacing;
            lineThickness = std::max(lineThickness, thickness);
        }
        // The last line has no following item to close it.
        finishLine(section.frames.size());
        // Line spacing goes between lines only, so the last one is followed just by the end inset.
        along = lineStart + lineThickness + (vertical ? inset.bottom() : inset.right());
        m_sections.push_back(std::move(section));
    }
    m_contentWidth = vertical ? viewW : along;
    const bool mirrored = isLayoutMirrored();
    // Mirrored content is laid out across at least the view's width, so a short strip hugs the
    // right edge.
    const qreal contentW = mirrored ? std::max(m_contentWidth, viewW) : m_contentWidth;
    // Must be up to date before frames are read, since physical() mirrors within this width.
    m_contentWidth = contentW;
    setAnchoredRight(mirrored);
    // Across the scroll direction the content is exactly as large as the view.
    setContentSize(QSizeF(contentW, vertical ? along : viewH));
}

// Mirrors x within m_contentWidth when the layout is flipped: a frame from 0 to 50 in a content
// width of 320 moves to x 270. Stored frames stay logical, so this has to be applied once, at each
// use.
QRectF CollectionView::physical(const QRectF& logical) const {
    if (!isLayoutMirrored())
        return logical;
    return QRectF(m_contentWidth - logical.right(), logical.top(), logical.width(),
                  logical.height());
}

// Cells go back to their pool, but headers are not pooled and are deleted. deleteLater lets a
// reload started from a header's own event handler finish before the widget goes.
void CollectionView::recycleAll() {
    m_cells.recycleAll();
    for (auto& [s, view] : m_headers) {
        if (view) {
            view->hide();
            view->deleteLater();
        }
    }
    m_headers.clear();
}

void CollectionView::layoutContent() {
    // A call made from inside a running pass does nothing; the outer pass completes the work.
    if (!m_gate.enter())
        return;
    ensureGeometry();
    const QPointF offset = contentOffset();
    const QRectF visible(offset, QSizeF(width(), height()));
    // Filled in section order and then row order, which the binary search below depends on.
    std::vector<IndexPath> wanted;
    for (int s = 0; s < int(m_sections.size()); ++s) {
        const auto& frames = m_sections[size_t(s)].frames;
        for (int i = 0; i < int(frames.size()); ++i) {
            const QRectF f = physical(frames[size_t(i)]);
            // An item with no width or height never gets a cell, and one that merely touches the
            // view's edge does not count as visible.
            if (!f.isEmpty() && f.intersects(visible))
                wanted.push_back(IndexPath{s, i});
        }
    }
    // Runs before any cell is taken, so that cells which just left the screen are in the pool when
    // the data source dequeues for the new paths.
    m_cells.recycleIf([&wanted](const IndexPath& path) {
        return !std::binary_search(wanted.begin(), wanted.end(), path);
    });
    for (const IndexPath& path : wanted) {
        // Set by take for a cell that has just come into use; cells that were live already are
        // only moved, without another willDisplayCell.
        bool isNew = false;
        CollectionViewCell* cell = m_cells.liveAt(path);
        if (!cell && m_dataSource) {
            cell = m_cells.take(
                path, [this, &path] { return m_dataSource->cellForItem(this, path); }, &isNew);
        }
        if (!cell)
            continue;
        if (isNew && m_delegate) {
            QPointer<CollectionViewCell> alive(cell);
            m_delegate->willDisplayCell(this, cell, path);
            if (!alive)
                continue; // deleted by the delegate; the books have struck it out
        }
        // Content coordinates become viewport coordinates here: a frame at y 500 with an offset of
        // 480 is placed at y 20.
        place(cell, physical(m_sections[size_t(path.section)].frames[size_t(path.row)])
                        .translated(-offset));
        cell->show();
    }
    // Headers still on screen move from m_headers into this map, so whatever is left in m_headers
    // afterwards has scrolled away and is deleted.
    std::map<int, QPointer<QWidget>> headers;
    for (int s = 0; s < int(m_sections.size()); ++s) {
        const QRectF header = physical(m_sections[size_t(s)].header);
        if (header.isEmpty() || !header.intersects(visible))
            continue;
        QPointer<QWidget> view;
        if (auto it = m_headers.find(s); it != m_headers.end()) {
            view = it->second;
            m_headers.erase(it);
        } else if (m_dataSource) {
            // A null answer is not stored, so the data source is asked again on each pass while
            // the header's space is visible.
            view = m_dataSource->viewForSupplementaryElement(this, kSectionHeader, IndexPath{s, 0});
            if (view)
                view->setParent(viewport());
        }
        if (view) {
            place(view, header.translated(-offset));
            view->show();
            headers[s] = view;
        }
    }
    for (auto& [s, view] : m_headers) {
        if (view) {
            view->hide();
            view->deleteLater();
        }
    }
    m_headers = std::move(headers);
    // Leave first: a reload run while the gate is still held would only be put off again.
    m_gate.leave();
    m_gate.runWaiting([this] { reloadData(); });
}

void CollectionView::scrolled() {
    if (m_delegate)
        m_delegate->scrollViewDidScroll(this);
}

// Direction decides the mirroring and the content width. The flag is cleared before the base class
// sees the event, so any layout it starts works on new frames.
void CollectionView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LayoutDirectionChange)
        m_geometryValid = false;
    ScrollView::changeEvent(event);
}

// Width and height decide where lines wrap and how far headers span, so the frames hold only for
// the size they were computed for.
void CollectionView::resizeEvent(QResizeEvent* event) {
    if (event->size() != event->oldSize())
        m_geometryValid = false;
    ScrollView::resizeEvent(event);
}

CollectionViewCell* CollectionView::cellForItem(const IndexPath& indexPath) const {
    return m_cells.liveAt(indexPath);
}

QList<CollectionViewCell*> CollectionView::visibleCells() const {
    return m_cells.liveCells();
}

QList<IndexPath> CollectionView::indexPathsForVisibleItems() const {
    return m_cells.liveKeys();
}

// Returns section and row -1 for a cell that is not live, which cellTapped relies on.
IndexPath CollectionView::indexPathForCell(const CollectionViewCell* cell) const {
    const IndexPath* path = m_cells.keyOf(cell);
    return path ? *path : IndexPath{-1, -1};
}

// Reads the last computed geometry without refreshing it. A bad section has 0 items, so the row
// test rejects it too and the result is a null rectangle.
QRectF CollectionView::layoutFrameForItem(const IndexPath& indexPath) const {
    if (indexPath.row < 0 || indexPath.row >= numberOfItems(indexPath.section))
        return {};
    return physical(m_sections[size_t(indexPath.section)].frames[size_t(indexPath.row)]);
}

void CollectionView::scrollToItem(const IndexPath& indexPath, ScrollPosition position,
                                  bool animated) {
    ensureGeometry();
    const QRectF f = layoutFrameForItem(indexPath);
    // Null for an index path out of range, and also for an item with neither width nor height.
    if (f.isNull())
        return;
    const QMarginsF inset = adjustedContentInset();
    const qreal w = width();
    const qreal h = height();
    QPointF offset = contentOffset();
    const bool vertical = m_layout->scrollDirection() == FlowLayout::ScrollDirection::Vertical;
    // The edge positions leave the inset free beside the item. For Bottom, an item ending at 900
    // in a view 600 high with a bottom inset of 20 gives offset 320, and the item ends at 580 on
    // screen. The centred positions ignore the insets.
    switch (position) {
    case ScrollPosition::Left:
        offset.setX(f.left() - inset.left());
        break;
    case ScrollPosition::CenteredHorizontally:
        offset.setX(f.center().x() - w / 2);
        break;
    case ScrollPosition::Right:
        offset.setX(f.right() - w + inset.right());
        break;
    case ScrollPosition::Top:
        offset.setY(f.top() - inset.top());
        break;
    case ScrollPosition::CenteredVertically:
        offset.setY(f.center().y() - h / 2);
        break;
    case ScrollPosition::Bottom:
        offset.setY(f.bottom() - h + inset.bottom());
        break;
    // Moves only along the scroll direction, and not at all when the item already lies between the
    // view's edges.
    case ScrollPosition::None:
        if (vertical) {
            if (f.top() < offset.y())
                offset.setY(f.top() - inset.top());
            else if (f.bottom() > offset.y() + h)
                offset.setY(f.bottom() - h + inset.bottom());
        } else {
            if (f.left() < offset.x())
                offset.setX(f.left() - inset.left());
            else if (f.right() > offset.x() + w)
                offset.setX(f.right() - w + inset.right());
        }
        break;
    }
    // An item near the end cannot always reach the asked position; the offset then stops at the
    // limit. std::clamp needs each minimum to be no greater than its maximum.
    const QPointF min = minimumContentOffset();
    const QPointF max = maximumContentOffset();
    offset =
        QPointF(std::clamp(offset.x(), min.x(), max.x()), std::clamp(offset.y(), min.y(), max.y()));
    setContentOffset(offset, animated);
}

// The path is looked up at the time of the tap, so a reused cell reports the item it shows now,
// and a cell no longer live reports nothing.
void CollectionView::cellTapped(CollectionViewCell* cell) {
    const IndexPath path = indexPathForCell(cell);
    if (path.section >= 0 && m_delegate)
        m_delegate->didSelectItem(this, path);
}

int CollectionView::cellCount() const {
    return m_cells.count();
}

} // namespace korvana::toolkit
