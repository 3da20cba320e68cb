#include "ListDriver.h"
#include "toolkit/RefreshControl.h"
#include "toolkit/TableView.h"
#include "toolkit/VirtualClock.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QWheelEvent>

#include <cmath>
#include <gtest/gtest.h>
#include <map>

using namespace korvana::toolkit;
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

    int numberOfSections(TableView*) override { return int(rows.size()); }
    int numberOfRows(TableView*, int section) override { return rows[size_t(section)]; }
    TableViewCell* cellForRow(TableView* table, const IndexPath& path) override {
        auto* cell = static_cast<RowCell*>(table->dequeueReusableCell("RowCell", path));
        cell->path = path;
        return cell;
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

} // namespace
