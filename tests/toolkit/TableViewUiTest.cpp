#include "ListDriver.h"
#include "platform/VirtualClock.h"
#include "toolkit/RefreshControl.h"
#include "toolkit/TableView.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QWheelEvent>

#include <array>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <map>

using namespace korvana::toolkit;
using namespace korvana::platform;
using korvana::test::ListDriver;

namespace {

// A row that remembers which row it was configured for and counts the times it was reused.
class RowCell : public TableViewCell {
public:
    RowCell()
        : button(new QPushButton(QStringLiteral("buy"), contentView())) {
        button->setGeometry(10, 10, 60, 30);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
    }
    void prepareForReuse() override { ++reuses; }
    IndexPath path{-1, -1};
    int reuses = 0;
    int clicks = 0;
    QPushButton* button;
};

class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    std::vector<int> rows{10000};
    std::map<int, qreal> rowHeights; // by section; 80 when absent
    qreal headerHeight = 0;
    qreal footerHeight = 0;
    int headerViewsMade = 0;
    QList<IndexPath> selected;
    QList<QPointer<QWidget>> headerViews;
    // Hooks for the cases that misbehave on purpose.
    std::function<void(TableView*, const IndexPath&)> onCell;
    std::function<void(TableView*, const IndexPath&)> onWillDisplay;

    int numberOfSections(TableView*) override { return int(rows.size()); }
    int numberOfRows(TableView*, int section) override { return rows[size_t(section)]; }
    TableViewCell* cellForRow(TableView* table, const IndexPath& path) override {
        auto* cell = static_cast<RowCell*>(table->dequeueReusableCell("RowCell", path));
        cell->path = path;
        if (onCell)
            onCell(table, path);
        return cell;
    }
    void willDisplayCell(TableView* table, TableViewCell*, const IndexPath& path) override {
        if (onWillDisplay)
            onWillDisplay(table, path);
    }
    qreal heightForRow(TableView*, const IndexPath& path) override {
        auto it = rowHeights.find(path.section);
        return it == rowHeights.end() ? 80 : it->second;
    }
    qreal heightForHeader(TableView*, int) override { return headerHeight; }
    qreal heightForFooter(TableView*, int) override { return footerHeight; }
    QWidget* viewForHeader(TableView*, int section) override {
        ++headerViewsMade;
        auto* label = new QLabel(QStringLiteral("H%1").arg(section));
        headerViews.append(label);
        return label;
    }
    QWidget* viewForFooter(TableView*, int) override { return new QWidget(); }
    void didSelectRow(TableView*, const IndexPath& path) override { selected.append(path); }
};

class TableViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(390, 844);
        table = new TableView(&window);
        table->setGeometry(window.rect());
        table->registerCell<RowCell>("RowCell");
        table->setDataSource(&rows);
        table->setDelegate(&rows);
    }
    void show() {
        table->reloadData();
        window.show();
        QCoreApplication::processEvents();
    }
    QList<RowCell*> liveCells() const {
        QList<RowCell*> cells;
        for (auto* cell : table->visibleCells())
            cells.append(static_cast<RowCell*>(cell));
        return cells;
    }
    // Every live cell shows the row it is filed under, where that row is on screen.
    void expectCellsMatchRows() const {
        for (auto* cell : liveCells()) {
            const IndexPath path = table->indexPathForCell(cell);
            EXPECT_EQ(cell->path, path);
            const QRectF rect = table->rectForRow(path);
            EXPECT_EQ(cell->y(), qRound(rect.y() - table->contentOffset().y()));
            EXPECT_EQ(cell->height(), qRound(rect.bottom()) - qRound(rect.top()));
            EXPECT_TRUE(cell->isVisible());
        }
    }

    ScopedVirtualClock clock;
    QWidget window;
    Rows rows;
    TableView* table = nullptr;
};

TEST_F(TableViewTest, TenThousandRowsKeepOnlyTheVisibleCellsAliveAndReuseThem) {
    show();
    // 844 / 80 rounds up to 11 rows on screen.
    EXPECT_EQ(table->visibleCells().size(), 11);
    EXPECT_EQ(table->cellCount(), 11);
    EXPECT_DOUBLE_EQ(table->contentSize().height(), 800000.0);
    expectCellsMatchRows();

    for (int i = 0; i < 15; ++i)
        ListDriver::scroll(table, QPointF(0, 300));
    EXPECT_DOUBLE_EQ(table->contentOffset().y(), 4500.0);
    expectCellsMatchRows();
    EXPECT_LE(table->cellCount(), 13);
    int reuses = 0;
    for (auto* cell : liveCells())
        reuses += cell->reuses;
    EXPECT_GT(reuses, 0);

    // A jump deep into the list shows those rows with the same few widgets.
    table->setContentOffset(QPointF(0, 9990 * 80));
    EXPECT_LE(table->cellCount(), 13);
    expectCellsMatchRows();
    ASSERT_NE(table->cellForRow(IndexPath{0, 9990}), nullptr);
    EXPECT_EQ(table->cellForRow(IndexPath{0, 9989}), nullptr);
    EXPECT_EQ(table->maximumContentOffset().y(), 800000.0 - 844);
}

TEST_F(TableViewTest, HeightsSectionsHeadersAndFootersFromTheDelegate) {
    rows.rows = {2, 0, 30};
    rows.rowHeights = {{0, 50.5}, {2, 100}};
    rows.headerHeight = 40;
    rows.footerHeight = 10;
    auto* header = new QWidget();
    header->resize(390, 120);
    table->setTableHeaderView(header);
    show();

    EXPECT_EQ(table->numberOfSections(), 3);
    EXPECT_EQ(table->numberOfRows(1), 0);
    // Table header 120, header 40, rows of 50.5, footer 10; the empty section is header + footer.
    EXPECT_DOUBLE_EQ(table->rectForRow(IndexPath{0, 0}).top(), 160.0);
    EXPECT_DOUBLE_EQ(table->rectForRow(IndexPath{0, 1}).top(), 210.5);
    EXPECT_DOUBLE_EQ(table->rectForRow(IndexPath{2, 0}).top(), 120 + 40 + 101 + 10 + 50 + 40);
    EXPECT_DOUBLE_EQ(table->contentSize().height(), 120 + 40 + 101 + 10 + 50 + 40 + 3000 + 10);
    EXPECT_EQ(header->geometry(), QRect(0, 0, 390, 120));
    expectCellsMatchRows();
    ASSERT_EQ(rows.headerViews.size(), 3);
    EXPECT_EQ(rows.headerViews[0]->geometry(), QRect(0, 120, 390, 40));

    // Deep in section 2 its header floats at the top of the screen.
    table->setContentOffset(QPointF(0, 1500));
    QWidget* floating = nullptr;
    for (const auto& view : rows.headerViews) {
        if (view && view->isVisible() && static_cast<QLabel*>(view.data())->text() == "H2")
            floating = view;
    }
    ASSERT_NE(floating, nullptr);
    EXPECT_EQ(floating->y(), 0);
    expectCellsMatchRows();

    // Headers are made anew after a reload; the old ones are deleted.
    const auto before = rows.headerViews;
    table->reloadData();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const auto& old : before)
        EXPECT_TRUE(old.isNull());
}

TEST_F(TableViewTest, RefreshControlReportsOncePerPullAndNotWhileRefreshing) {
    rows.rows = {3};
    table->setAlwaysBounceVertical(true);
    auto* refresh = new RefreshControl();
    table->setRefreshControl(refresh);
    int pulls = 0;
    refresh->onValueChanged([&] { ++pulls; });
    show();

    ListDriver::scroll(table, QPointF(0, -40)); // a short pull is no refresh
    EXPECT_EQ(pulls, 0);
    EXPECT_FALSE(refresh->isRefreshing());
    EXPECT_EQ(table->contentOffset().y(), 0);

    ListDriver::pullToRefresh(table);
    EXPECT_EQ(pulls, 1);
    EXPECT_TRUE(refresh->isRefreshing());
    // While refreshing the control keeps its room at the top, visible.
    EXPECT_EQ(table->contentOffset().y(), -RefreshControl::kHeight);
    EXPECT_TRUE(refresh->isVisible());
    EXPECT_EQ(refresh->geometry().top(), 0);

    ListDriver::pullToRefresh(table);
    EXPECT_EQ(pulls, 1);

    refresh->endRefreshing();
    ListDriver::settle();
    EXPECT_FALSE(refresh->isRefreshing());
    EXPECT_EQ(table->contentOffset().y(), 0);

    ListDriver::pullToRefresh(table);
    EXPECT_EQ(pulls, 2);

    // Refreshing from code shows the spinner without reporting a pull.
    refresh->endRefreshing();
    refresh->beginRefreshing();
    EXPECT_TRUE(refresh->isRefreshing());
    EXPECT_EQ(pulls, 2);
}

TEST_F(TableViewTest, TapsSelectRowsButButtonsAndDragsDoNot) {
    rows.rows = {20};
    show();

    ASSERT_TRUE(ListDriver::tapRow(table, IndexPath{0, 3}));
    ASSERT_TRUE(ListDriver::tapRow(table, IndexPath{0, 15})); // brought on screen first
    EXPECT_EQ(rows.selected, (QList<IndexPath>{{0, 3}, {0, 15}}));
    EXPECT_TRUE(table->cellForRow(IndexPath{0, 15})->isSelected());

    // A tap on a button in a row clicks the button and selects nothing.
    auto* cell = static_cast<RowCell*>(table->cellForRow(IndexPath{0, 15}));
    const QPointF onButton = cell->button->geometry().center();
    ListDriver::drag(cell, onButton, onButton, 1);
    EXPECT_EQ(cell->clicks, 1);
    EXPECT_EQ(rows.selected.size(), 2);

    // A drag that starts on the button scrolls the table and does not click.
    const qreal before = table->contentOffset().y();
    ListDriver::drag(cell, onButton, onButton - QPointF(0, 200));
    ListDriver::settle();
    EXPECT_EQ(cell->clicks, 1);
    EXPECT_GT(table->contentOffset().y(), before);
    EXPECT_EQ(rows.selected.size(), 2);

    table->setAllowsSelection(false);
    ASSERT_TRUE(ListDriver::tapRow(table, IndexPath{0, 1}));
    EXPECT_EQ(rows.selected.size(), 2);
}

TEST_F(TableViewTest, WheelScrollsWithinTheContent) {
    rows.rows = {20}; // 1600 high in an 844 window
    show();
    QWheelEvent down(QPointF(100, 100), table->mapToGlobal(QPointF(100, 100)), QPoint(),
                     QPoint(0, -120 * 30), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(table, &down);
    EXPECT_DOUBLE_EQ(table->contentOffset().y(), 1600.0 - 844);
    expectCellsMatchRows();
}

TEST_F(TableViewTest, UnregisteredIdentifiersAndMissingCellsDoNotCrash) {
    struct Odd : TableViewDataSource {
        int numberOfRows(TableView*, int) override { return 3; }
        TableViewCell* cellForRow(TableView* table, const IndexPath& path) override {
            if (path.row == 1)
                return nullptr;
            return table->dequeueReusableCell("NeverRegistered", path);
        }
    } odd;
    table->setDataSource(&odd);
    table->setDelegate(nullptr);
    show();
    EXPECT_EQ(table->visibleCells().size(), 2);
    EXPECT_EQ(table->cellForRow(IndexPath{0, 1}), nullptr);
    EXPECT_DOUBLE_EQ(table->rectForRow(IndexPath{0, 2}).top(), 88.0); // the default 44
    EXPECT_FALSE(ListDriver::tapRow(table, IndexPath{0, 7}));
}

// The table's own books agree with the widgets that exist: every cell it counts is alive and a
// child of its viewport, and no cell of the viewport is lost to it.
void expectBooksMatchWidgets(TableView* table) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const auto cells = table->viewport()->findChildren<TableViewCell*>(Qt::FindDirectChildrenOnly);
    EXPECT_EQ(table->cellCount(), cells.size());
    for (auto* cell : table->visibleCells())
        EXPECT_TRUE(cells.contains(cell));
}

TEST_F(TableViewTest, CellsDeletedByTheirUsersAreForgotten) {
    rows.rows = {100};
    show();
    delete table->cellForRow(IndexPath{0, 2}); // a live cell
    EXPECT_EQ(table->cellForRow(IndexPath{0, 2}), nullptr);
    expectBooksMatchWidgets(table);

    ListDriver::scroll(table, QPointF(0, 400)); // rows 0-4 go to the pool
    for (auto* cell : table->viewport()->findChildren<RowCell*>(Qt::FindDirectChildrenOnly)) {
        if (!cell->isVisible())
            delete cell; // pooled cells
    }
    expectBooksMatchWidgets(table);
    ListDriver::scroll(table, QPointF(0, 2000));
    ListDriver::scroll(table, QPointF(0, -2400));
    expectCellsMatchRows();
    expectBooksMatchWidgets(table);
    EXPECT_EQ(table->visibleCells().size(), 11);
}

TEST_F(TableViewTest, CellsDequeuedButNotReturnedGoBackToThePool) {
    // Odd rows are dropped after their cell was dequeued: the table must not make new cells for
    // them at every pass.
    struct Picky : TableViewDataSource {
        int numberOfRows(TableView*, int) override { return 1000; }
        TableViewCell* cellForRow(TableView* table, const IndexPath& path) override {
            TableViewCell* cell = table->dequeueReusableCell("RowCell", path);
            return path.row % 2 ? nullptr : cell;
        }
    } picky;
    table->setDataSource(&picky);
    show();
    for (int i = 0; i < 30; ++i)
        ListDriver::scroll(table, QPointF(0, 250));
    EXPECT_LE(table->cellCount(), 13);
    expectBooksMatchWidgets(table);
}

TEST_F(TableViewTest, OddHeightsTakeNoRoomAndHugeOnesAreCapped) {
    rows.rows = {5};
    struct Heights : Rows {
        qreal heightForRow(TableView*, const IndexPath& path) override {
            const qreal nan = std::numeric_limits<qreal>::quiet_NaN();
            const qreal inf = std::numeric_limits<qreal>::infinity();
            return std::array<qreal, 5>{nan, -30, inf, 1e300, 50}[size_t(path.row)];
        }
    } heights;
    heights.rows = {5};
    table->setDataSource(&heights);
    table->setDelegate(&heights);
    show();
    for (int row : {0, 1, 2})
        EXPECT_EQ(table->rectForRow(IndexPath{0, row}).height(), 0) << row;
    EXPECT_DOUBLE_EQ(table->rectForRow(IndexPath{0, 3}).height(), 1e6);
    EXPECT_DOUBLE_EQ(table->contentSize().height(), 1e6 + 50);
    // The giant row fills the screen with a widget of a sane size.
    ASSERT_NE(table->cellForRow(IndexPath{0, 3}), nullptr);
    EXPECT_EQ(table->cellForRow(IndexPath{0, 3})->geometry(), QRect(0, 0, 390, 1000000));
    table->scrollToRow(IndexPath{0, 4}, TableView::ScrollPosition::Bottom, false);
    ASSERT_NE(table->cellForRow(IndexPath{0, 4}), nullptr);
    EXPECT_EQ(table->cellForRow(IndexPath{0, 4})->geometry(), QRect(0, 844 - 50, 390, 50));

    // An offset that is no number is taken as 0.
    const qreal nan = std::numeric_limits<qreal>::quiet_NaN();
    table->setContentOffset(QPointF(nan, nan));
    EXPECT_EQ(table->contentOffset(), QPointF(0, 0));
    EXPECT_EQ(table->cellForRow(IndexPath{0, 3})->geometry(), QRect(0, 0, 390, 1000000));
}

TEST(TableViewReload, AReloadAskedFromInsideTheTablesQuestionsRunsAfterThePass) {
    // The list shrinks to two rows while the table is asking for row 3 of ten thousand.
    struct Case {
        const char* name;
        bool fromWillDisplay;
    };
    for (const Case& c : {Case{"cellForRow", false}, Case{"willDisplayCell", true}}) {
        SCOPED_TRACE(c.name);
        ScopedVirtualClock clock;
        QWidget window;
        window.resize(390, 844);
        auto* table = new TableView(&window);
        table->setGeometry(window.rect());
        table->registerCell<RowCell>("RowCell");
        Rows rows;
        auto shrink = [&rows](TableView* t, const IndexPath& path) {
            if (path.row == 3 && rows.rows[0] > 2) {
                rows.rows = {2};
                t->reloadData();
            }
        };
        (c.fromWillDisplay ? rows.onWillDisplay : rows.onCell) = shrink;
        table->setDataSource(&rows);
        table->setDelegate(&rows);
        table->reloadData();
        window.show();
        QCoreApplication::processEvents();

        EXPECT_EQ(table->numberOfRows(0), 2);
        EXPECT_EQ(table->indexPathsForVisibleRows(), (QList<IndexPath>{{0, 0}, {0, 1}}));
        for (auto* cell : table->visibleCells()) {
            const IndexPath path = table->indexPathForCell(cell);
            EXPECT_EQ(static_cast<RowCell*>(cell)->path, path);
            EXPECT_EQ(cell->y(), path.row * 80);
        }
        expectBooksMatchWidgets(table);
    }
}

TEST_F(TableViewTest, ScrollIndicatorsShowOnlyWhileScrollingThenFade) {
    rows.rows = {100};
    show();
    // Whether the vertical indicator is drawn: a dark knob in the strip at the right edge.
    auto knobDrawn = [&] {
        const QImage image = table->grab().toImage();
        for (int y = 0; y < image.height(); ++y) {
            if (qGray(image.pixel(387, y)) < 190)
                return true;
        }
        return false;
    };
    EXPECT_FALSE(knobDrawn());
    table->setContentOffset(QPointF(0, 500)); // moved by code: no indicator
    EXPECT_EQ(table->scrollIndicatorOpacity(), 0);

    const QPointF middle(195, 400);
    table->beginDrag();
    table->dragBy(QPointF(0, -300));
    EXPECT_EQ(table->scrollIndicatorOpacity(), 1);
    EXPECT_TRUE(knobDrawn());
    clock->advance(2000); // a finger resting on the list keeps it
    EXPECT_EQ(table->scrollIndicatorOpacity(), 1);
    table->endDrag();
    clock->advance(ScrollView::kIndicatorHoldMs - 100);
    EXPECT_EQ(table->scrollIndicatorOpacity(), 1);
    clock->advance(100 + ScrollView::kIndicatorFadeMs / 2);
    EXPECT_GT(table->scrollIndicatorOpacity(), 0);
    EXPECT_LT(table->scrollIndicatorOpacity(), 1);
    clock->advance(ScrollView::kIndicatorFadeMs);
    EXPECT_EQ(table->scrollIndicatorOpacity(), 0);
    EXPECT_FALSE(knobDrawn());

    // Turned off, the indicator never shows.
    table->setShowsVerticalScrollIndicator(false);
    ListDriver::drag(table, middle, middle - QPointF(0, 200), 4);
    EXPECT_FALSE(knobDrawn());
}

} // namespace
