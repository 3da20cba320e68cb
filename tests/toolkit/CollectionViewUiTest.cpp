/*
 * Runs a CollectionView and its flow layout in a shown window and compares cell frames, offsets
 * and selections with values worked out by hand. Items plays data source and delegate at once: the
 * view asks it for counts, sizes and cells, and it records the selections that come back.
 * FlowLayoutTest covers placement, StripTest scrolling, reuse, paging and nesting in a table, and
 * the last test the static mirroring switch. The order matters: clock before window, cell type
 * registered before the first reload, events pumped after showing and before cells are looked up.
 */
#include "ListDriver.h"
#include "platform/VirtualClock.h"
#include "toolkit/CollectionView.h"
#include "toolkit/TableView.h"

#include <QApplication>

#include <gtest/gtest.h>
#include <vector>

using namespace korvana::toolkit;
using namespace korvana::platform;
using korvana::test::ListDriver;

namespace {

class ItemCell : public CollectionViewCell {
public:
    // Counts returns from the reuse pool, which is how the scroll test tells a recycled cell from
    // a new one.
    void prepareForReuse() override { ++reuses; }
    IndexPath path{-1, -1};
    int reuses = 0;
};

class Items : public CollectionViewDataSource, public CollectionViewDelegateFlowLayout {
public:
    std::vector<QSizeF> sizes;
    QList<IndexPath> selected;

    int numberOfItems(CollectionView*, int) override { return int(sizes.size()); }
    CollectionViewCell* cellForItem(CollectionView* view, const IndexPath& path) override {
        // The cast holds only while the name ItemCell is registered with the ItemCell class, so
        // registerCell must come before the first reload.
        auto* cell = static_cast<ItemCell*>(view->dequeueReusableCell("ItemCell", path));
        cell->path = path;
        return cell;
    }
    QSizeF sizeForItem(CollectionView*, const IndexPath& path) override {
        return sizes[size_t(path.row)];
    }
    void didSelectItem(CollectionView*, const IndexPath& path) override { selected.append(path); }
};

// Geometry is checked in the view's own coordinates, with the content at its starting offset.
struct FlowCase {
    const char* name;
    Qt::LayoutDirection direction;
    FlowLayout::ScrollDirection scroll;
    QSize viewSize;
    std::vector<QSizeF> sizes;
    std::vector<QRect> expected; // on-screen frames of the first items
};

class FlowLayoutTest : public ::testing::TestWithParam<FlowCase> {};

// A mirrored left edge is the view's width minus the item's left-to-right right edge: for
// StripRtl, 390 - (8 + 170) = 212 for item 0 and 390 - (188 + 170) = 32 for item 1.
TEST_P(FlowLayoutTest, PlacesItemsWithInsetsAndSpacingMirroredInRightToLeft) {
    const FlowCase& c = GetParam();
    ScopedVirtualClock clock;
    QWidget window;
    window.setLayoutDirection(c.direction);
    window.resize(c.viewSize);
    auto* view = new CollectionView(&window);
    view->setGeometry(window.rect());
    view->flowLayout()->setScrollDirection(c.scroll);
    view->flowLayout()->setSectionInset(QMarginsF(8, 5, 8, 5));
    view->flowLayout()->setMinimumLineSpacing(10);
    view->flowLayout()->setMinimumInteritemSpacing(10);
    view->registerCell<ItemCell>("ItemCell");
    Items items;
    items.sizes = c.sizes;
    view->setDataSource(&items);
    view->setDelegate(&items);
    view->reloadData();
    window.show();
    QCoreApplication::processEvents();

    for (size_t i = 0; i < c.expected.size(); ++i) {
        CollectionViewCell* cell = view->cellForItem(IndexPath{0, int(i)});
        ASSERT_NE(cell, nullptr) << "item " << i;
        EXPECT_EQ(cell->geometry(), c.expected[i]) << "item " << i;
        EXPECT_EQ(static_cast<ItemCell*>(cell)->path, (IndexPath{0, int(i)}));
    }
    // Sizes stay fractional in the layout.
    EXPECT_DOUBLE_EQ(view->layoutFrameForItem(IndexPath{0, 0}).width(), c.sizes[0].width());

    // A person's tap at item 1's place on screen selects item 1.
    ASSERT_TRUE(ListDriver::tapItem(view, IndexPath{0, 1}));
    // Comparing the whole list also proves that the tap selected once and nothing else.
    EXPECT_EQ(items.selected, (QList<IndexPath>{{0, 1}}));
}

// The sliver above 170 would vanish if the layout rounded its sizes. Item 1 starts at 8 +
// 170.000001 + 10 = 188.000001, which still lands on pixel 188.
const std::vector<QSizeF> kStrip{{170.000001, 50}, {170, 50}, {170, 50}};
const std::vector<QSizeF> kGrid(7, QSizeF(100, 100));
// Two to a column, so item 2 opens the second one at x = 8 + 60 + 10 = 78, or 390 - 78 - 60 = 252
// when mirrored. All three columns take 216, so the mirrored case also covers content narrower
// than the view.
const std::vector<QSizeF> kColumns(5, QSizeF(60, 20));

INSTANTIATE_TEST_SUITE_P(
    BothDirections, FlowLayoutTest,
    ::testing::Values(
        // One line of cards 8 in from the leading edge, 10 apart; the strip is 546.000001 wide.
        FlowCase{"StripLtr",
                 Qt::LeftToRight,
                 FlowLayout::ScrollDirection::Horizontal,
                 QSize(390, 60),
                 kStrip,
                 {QRect(8, 5, 170, 50), QRect(188, 5, 170, 50)}},
        // Mirrored: item 0 ends 8 before the right edge, item 1 follows to its left.
        FlowCase{"StripRtl",
                 Qt::RightToLeft,
                 FlowLayout::ScrollDirection::Horizontal,
                 QSize(390, 60),
                 kStrip,
                 {QRect(212, 5, 170, 50), QRect(32, 5, 170, 50)}},
        // Three 100-point items fit a 390-point row (8 + 3 x 100 + 2 x 10 <= 382).
        FlowCase{"GridLtr",
                 Qt::LeftToRight,
                 FlowLayout::ScrollDirection::Vertical,
                 QSize(390, 400),
                 kGrid,
                 {QRect(8, 5, 100, 100), QRect(118, 5, 100, 100), QRect(228, 5, 100, 100),
                  QRect(8, 115, 100, 100)}},
        FlowCase{"GridRtl",
                 Qt::RightToLeft,
                 FlowLayout::ScrollDirection::Vertical,
                 QSize(390, 400),
                 kGrid,
                 {QRect(282, 5, 100, 100), QRect(172, 5, 100, 100), QRect(62, 5, 100, 100),
                  QRect(282, 115, 100, 100)}},
        // Sideways scrolling fills a column top to bottom (5 + 20 + 10 + 20 = 55 <= 55), then
        // moves on by the line spacing.
        FlowCase{"ColumnsLtr",
                 Qt::LeftToRight,
                 FlowLayout::ScrollDirection::Horizontal,
                 QSize(390, 60),
                 kColumns,
                 {QRect(8, 5, 60, 20), QRect(8, 35, 60, 20), QRect(78, 5, 60, 20)}},
        FlowCase{"ColumnsRtl",
                 Qt::RightToLeft,
                 FlowLayout::ScrollDirection::Horizontal,
                 QSize(390, 60),
                 kColumns,
                 {QRect(322, 5, 60, 20), QRect(322, 35, 60, 20), QRect(252, 5, 60, 20)}}),
    [](const auto& param) { return std::string(param.param.name); });

class StripTest : public ::testing::TestWithParam<Qt::LayoutDirection> {
protected:
    void SetUp() override {
        window.setLayoutDirection(GetParam());
        window.resize(390, 300);
        view = new CollectionView(&window);
        view->setGeometry(0, 0, 390, 120);
        view->flowLayout()->setScrollDirection(FlowLayout::ScrollDirection::Horizontal);
        view->flowLayout()->setSectionInset(QMarginsF(8, 0, 8, 0));
        view->registerCell<ItemCell>("ItemCell");
        items.sizes.assign(1000, QSizeF(100, 120));
        view->setDataSource(&items);
        view->setDelegate(&items);
        view->reloadData();
        window.show();
        QCoreApplication::processEvents();
    }
    bool rtl() const { return GetParam() == Qt::RightToLeft; }
    // Distance scrolled from the leading end.
    qreal scrolledFromStart() const {
        // A right-to-left strip opens at its maximum offset and moves towards 0, so the distance
        // is taken from that end: an offset of maximum - 300 reads as 300, just as 300 does in
        // left-to-right.
        return rtl() ? view->maximumContentOffset().x() - view->contentOffset().x()
                     : view->contentOffset().x();
    }

    // Declared before window so that it is installed first and removed last, after the views that
    // may animate on it are gone.
    ScopedVirtualClock clock;
    QWidget window;
    Items items;
    CollectionView* view = nullptr;
};

TEST_P(StripTest, StartsAtTheLeadingEndAndScrollsTowardsTheTrailingSide) {
    EXPECT_EQ(scrolledFromStart(), 0);
    // Dragging towards the leading side reveals later items: leftwards in LTR, rightwards in RTL.
    ListDriver::scroll(view, QPointF(rtl() ? -300 : 300, 0));
    EXPECT_DOUBLE_EQ(scrolledFromStart(), 300.0);
    ASSERT_NE(view->cellForItem(IndexPath{0, 4}), nullptr);
    // Item 0 covers 8 to 108, wholly before the offset of 300, so its cell must have been given
    // back.
    EXPECT_EQ(view->cellForItem(IndexPath{0, 0}), nullptr);

    // Only the visible items are live, and cells come back through the reuse pool.
    for (int i = 0; i < 10; ++i)
        ListDriver::scroll(view, QPointF(rtl() ? -250 : 250, 0));
    // At most five 100-wide items can touch a 390-wide view at once; 7 leaves a little slack.
    EXPECT_LE(view->cellCount(), 7);
    int reuses = 0;
    for (auto* cell : view->visibleCells()) {
        EXPECT_EQ(static_cast<ItemCell*>(cell)->path, view->indexPathForCell(cell));
        reuses += static_cast<ItemCell*>(cell)->reuses;
    }
    EXPECT_GT(reuses, 0);

    // Scrolling to an item brings it to the leading edge.
    view->scrollToItem(IndexPath{0, 500},
                       rtl() ? CollectionView::ScrollPosition::Right
                             : CollectionView::ScrollPosition::Left,
                       false);
    CollectionViewCell* cell = view->cellForItem(IndexPath{0, 500});
    ASSERT_NE(cell, nullptr);
    // QRect::right() is left + width - 1, hence the + 1 to get the edge itself. In both directions
    // the item sits flush with the view's edge, without the 8 of section inset.
    EXPECT_EQ(rtl() ? cell->geometry().right() + 1 : cell->x(), rtl() ? 390 : 0);
}

TEST_P(StripTest, PagingSettlesOnWholePages) {
    // A page is the view's width, 390, and a fifth of it is 78: the drag of 120 passes that and
    // goes on to 390, while the later one of 40 does not and falls back.
    view->setPagingEnabled(true);
    ListDriver::scroll(view, QPointF(rtl() ? -120 : 120, 0)); // past a fifth of a page
    EXPECT_DOUBLE_EQ(scrolledFromStart(), 390.0);
    ListDriver::scroll(view, QPointF(rtl() ? -40 : 40, 0)); // too little: stays
    EXPECT_DOUBLE_EQ(scrolledFromStart(), 390.0);
}

TEST_P(StripTest, HorizontalStripInsideAVerticalTable) {
    // The strip is the only row of a tall table; horizontal drags move the strip, vertical ones
    // the table.
    struct OneStrip : TableViewDataSource, TableViewDelegate {
        CollectionView* strip = nullptr;
        // 20 rows of 120 make 2400 in a 300-high table, so it has room for the vertical drag.
        int numberOfRows(TableView*, int) override { return 20; }
        qreal heightForRow(TableView*, const IndexPath&) override { return 120; }
        TableViewCell* cellForRow(TableView* table, const IndexPath& path) override {
            auto* cell = table->dequeueReusableCell("Cell", path);
            // Row 0 may be given a different cell on a later call, so the strip moves to whichever
            // cell holds the row now; with an unchanged parent nothing is touched. setParent()
            // hides a widget, hence the show().
            if (path.row == 0 && strip->parentWidget() != cell->contentView()) {
                strip->setParent(cell->contentView());
                strip->setGeometry(0, 0, 390, 120);
                strip->show();
            }
            return cell;
        }
    } rows;
    auto* table = new TableView(&window);
    table->setGeometry(window.rect());
    table->registerCell<TableViewCell>("Cell");
    rows.strip = view;
    table->setDataSource(&rows);
    table->setDelegate(&rows);
    table->reloadData();
    table->show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(view->isVisible());

    const QPointF middle(195, 60);
    ListDriver::drag(view, middle, middle + QPointF(rtl() ? 150 : -150, 10));
    ListDriver::settle();
    EXPECT_DOUBLE_EQ(scrolledFromStart(), 150.0);
    EXPECT_EQ(table->contentOffset().y(), 0);

    // Starts on the strip again, yet 100 upwards against 10 sideways belongs to the table: it
    // moves by 100 and the strip keeps its 150.
    ListDriver::drag(view, middle, middle + QPointF(10, -100));
    ListDriver::settle();
    EXPECT_DOUBLE_EQ(table->contentOffset().y(), 100.0);
    EXPECT_DOUBLE_EQ(scrolledFromStart(), 150.0);
}

INSTANTIATE_TEST_SUITE_P(BothDirections, StripTest,
                         ::testing::Values(Qt::LeftToRight, Qt::RightToLeft),
                         [](const auto& param) {
                             return param.param == Qt::RightToLeft ? "Rtl" : "Ltr";
                         });

TEST(FlowLayoutSwitch, TurnedOffLeavesRightToLeftStripsUnmirrored) {
    ScopedVirtualClock clock;
    // The switch is static and outlives the test; the destructor puts it back even when an ASSERT
    // returns early. Being declared before the window, it runs after the view is gone.
    struct Restore {
        ~Restore() { FlowLayout::setFlipsHorizontallyInOppositeLayoutDirection(true); }
    } restore;
    FlowLayout::setFlipsHorizontallyInOppositeLayoutDirection(false);
    QWidget window;
    window.setLayoutDirection(Qt::RightToLeft);
    window.resize(390, 60);
    auto* view = new CollectionView(&window);
    view->setGeometry(window.rect());
    view->flowLayout()->setScrollDirection(FlowLayout::ScrollDirection::Horizontal);
    view->registerCell<ItemCell>("ItemCell");
    Items items;
    items.sizes = kStrip;
    view->setDataSource(&items);
    view->setDelegate(&items);
    view->reloadData();
    window.show();
    QCoreApplication::processEvents();
    ASSERT_NE(view->cellForItem(IndexPath{0, 0}), nullptr);
    // Unmirrored and with no inset set, item 0 starts at the left edge; mirrored, it would stand
    // at 390 - 170 = 220.
    EXPECT_EQ(view->cellForItem(IndexPath{0, 0})->x(), 0);
    EXPECT_FALSE(view->isLayoutMirrored());
}

} // namespace
