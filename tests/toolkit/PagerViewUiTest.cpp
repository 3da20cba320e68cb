/*
 * Drives a PagerView with page dots over its lower edge through swipes, held drags, taps and keys,
 * under three pairings of layout direction and mirroring. Slides is both data source and delegate:
 * it labels each cell with its index and copies the pager's index to the dots on scroll. A test
 * calls load() first, then moves the pager and compares the pager, the dots and the cell on show.
 */
#include "ListDriver.h"
#include "platform/VirtualClock.h"
#include "toolkit/PageControl.h"
#include "toolkit/PagerView.h"

#include <QApplication>
#include <QImage>
#include <QKeySequence>
#include <QTest>

#include <functional>
#include <gtest/gtest.h>

using namespace korvana::toolkit;
using namespace korvana::platform;
using korvana::test::ListDriver;

namespace {

// The index is the one the cell was last configured for, so a reused widget still carrying another
// page's content is noticed.
class Page : public PagerViewCell {
public:
    void prepareForReuse() override { ++reuses; }
    int index = -1;
    int reuses = 0;
};

// Answers the pager the way the home slider does: pages by index, dots kept in step on scroll.
class Slides : public PagerViewDataSource, public PagerViewDelegate {
public:
    int count = 3;
    bool highlight = true;
    PageControl* dots = nullptr;
    QList<int> selected;
    // Runs inside cellForItem, for the cases that change the pages while the pager asks.
    std::function<void(PagerView*, int)> onCell;

    int numberOfItems(PagerView*) override { return count; }
    // The cast relies on "Page" being registered with the Page class, as SetUp does. The index is
    // stored before the hook runs, so the cell is already labelled if the hook reloads the pager.
    PagerViewCell* cellForItem(PagerView* pager, int index) override {
        auto* page = static_cast<Page*>(pager->dequeueReusableCell("Page", index));
        page->index = index;
        if (onCell)
            onCell(pager, index);
        return page;
    }
    bool shouldHighlightItem(PagerView*, int) override { return highlight; }
    void didSelectItemAt(PagerView*, int index) override { selected.append(index); }
    void pagerViewDidScroll(PagerView* pager) override {
        // Scrolling reports far more often than the page changes, so the dots are touched only
        // when the index differs.
        if (dots && dots->currentPage() != pager->currentIndex())
            dots->setCurrentPage(pager->currentIndex());
    }
};

// Direction and mirroring are separate fields because the pager follows only the second; the
// expected side of a page is always worked out from mirrored.
struct PagerCase {
    const char* name;
    Qt::LayoutDirection direction;
    bool mirrored;
};

class PagerViewTest : public ::testing::TestWithParam<PagerCase> {
protected:
    void SetUp() override {
        window.setLayoutDirection(GetParam().direction);
        window.resize(390, 200);
        pager = new PagerView(&window);
        pager->setGeometry(window.rect());
        pager->registerCell<Page>("Page");
        dots = new PageControl(&window);
        dots->setGeometry(0, 180, 390, 10);
        dots->setHidesForSinglePage(true);
        slides.dots = dots;
    }
    // The count must be in place before the pager reloads and asks for it. The dots have no data
    // source, so they get the count, index and mirroring by hand.
    void load(int count, bool infinite) {
        slides.count = count;
        pager->setIsInfinite(infinite);
        pager->setDataSource(&slides);
        pager->setDelegate(&slides);
        pager->reloadData();
        pager->setMirrored(GetParam().mirrored);
        dots->setNumberOfPages(count);
        dots->setCurrentPage(pager->currentIndex());
        dots->setMirrored(GetParam().mirrored);
        window.show();
        QCoreApplication::processEvents();
    }
    // The finger's way to the next page: leftwards, or rightwards when the pages run right to left.
    ListDriver::Swipe forward() const {
        return GetParam().mirrored ? ListDriver::Swipe::Right : ListDriver::Swipe::Left;
    }
    ListDriver::Swipe back() const {
        return GetParam().mirrored ? ListDriver::Swipe::Left : ListDriver::Swipe::Right;
    }
    // The page filling the pager, and the dots showing it.
    void expectShowing(int index) {
        EXPECT_EQ(pager->currentIndex(), index);
        EXPECT_EQ(dots->currentPage(), index);
        auto* page = static_cast<Page*>(pager->cellForItem(index));
        // A failed ASSERT returns from this helper only; the calling test carries on.
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->index, index);
        // Equal geometry means the pager has come to rest exactly on the page, with no leftover
        // offset.
        EXPECT_EQ(page->geometry(), pager->rect());
    }

    ScopedVirtualClock clock;
    QWidget window;
    PagerView* pager = nullptr;
    PageControl* dots = nullptr;
    Slides slides;
};

TEST_P(PagerViewTest, WrapsAroundBothWays) {
    load(3, true);
    expectShowing(0);
    // Starting on page 0, the third swipe wraps from 2 to 0.
    for (int expected : {1, 2, 0, 1}) {
        ListDriver::swipe(pager, forward());
        expectShowing(expected);
    }
    // From page 1 the second swipe back wraps from 0 to 2.
    for (int expected : {0, 2, 1}) {
        ListDriver::swipe(pager, back());
        expectShowing(expected);
    }
    // Pages are reused: a handful of widgets however long one swipes.
    for (int i = 0; i < 12; ++i)
        ListDriver::swipe(pager, forward());
    EXPECT_LE(pager->cellCount(), 4);
}

TEST_P(PagerViewTest, TheNextPageComesInFromTheSideTheMirrorSays) {
    load(3, true);
    // The drag is held without release, so positions can be read midway. Mirrored, the next page
    // has its right edge at 119, since QRect::right() is left + width - 1; otherwise its left edge
    // is at 390 - 120 = 270.
    pager->beginDrag();
    pager->dragBy(QPointF(GetParam().mirrored ? 120 : -120, 0));
    PagerViewCell* next = pager->cellForItem(1);
    ASSERT_NE(next, nullptr);
    if (GetParam().mirrored)
        EXPECT_EQ(next->geometry().right(), 120 - 1); // from the left
    else
        EXPECT_EQ(next->x(), 390 - 120); // from the right
    // Back from the first page shows the last one, on the other side.
    pager->dragBy(QPointF(GetParam().mirrored ? -120 : 120, 0));
    // The distance given to dragBy counts from the start of the drag, not from the last call: -120
    // followed by 120 leaves the pages 120 to the right of their start, not back at rest.
    PagerViewCell* last = pager->cellForItem(2);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(GetParam().mirrored ? last->x() : last->geometry().right() + 1,
              GetParam().mirrored ? 390 - 120 : 120);
    // Released at 120 of 390 pixels, less than a third of the width, the pager still goes on to
    // the last page.
    pager->endDrag();
    ListDriver::settle();
    expectShowing(2);
}

TEST_P(PagerViewTest, OnePageNeitherWrapsNorShowsDots) {
    // Wrapping is requested, yet a single page must stay put and must not appear twice as its own
    // neighbour. The dots vanish because SetUp turns on hiding for a single page.
    load(1, true);
    for (auto swipe : {forward(), back()}) {
        ListDriver::swipe(pager, swipe);
        expectShowing(0);
    }
    EXPECT_EQ(pager->visibleCells().size(), 1);
    EXPECT_FALSE(dots->showsDots());
}

TEST_P(PagerViewTest, WithoutWrapAroundTheEndsStay) {
    load(3, false);
    ListDriver::swipe(pager, back());
    expectShowing(0);
    // The repeated 2 is the swipe at the last page, which changes nothing.
    for (int expected : {1, 2, 2}) {
        ListDriver::swipe(pager, forward());
        expectShowing(expected);
    }
}

TEST_P(PagerViewTest, ATapReportsTheCurrentPageUnlessHighlightingIsRefused) {
    load(3, true);
    ListDriver::swipe(pager, forward());
    ASSERT_TRUE(ListDriver::tapPage(pager));
    EXPECT_EQ(slides.selected, QList<int>{1});
    slides.highlight = false;
    // The tap still finds the page and returns true; only the report to the delegate is withheld,
    // so the list keeps its single entry.
    ASSERT_TRUE(ListDriver::tapPage(pager));
    EXPECT_EQ(slides.selected, QList<int>{1});
}

TEST_P(PagerViewTest, DotsShowTheCurrentPageInItsColourAndMirrorTheirOrder) {
    load(3, true);
    dots->setFillColor(Qt::gray, PageControl::State::Normal);
    dots->setFillColor(Qt::red, PageControl::State::Selected);
    ListDriver::swipe(pager, forward());
    // The first dot is the rightmost when mirrored.
    if (GetParam().mirrored)
        EXPECT_GT(dots->dotCenter(0).x(), dots->dotCenter(2).x());
    else
        EXPECT_LT(dots->dotCenter(0).x(), dots->dotCenter(2).x());
    QImage image(dots->size(), QImage::Format_ARGB32);
    // A new QImage has uninitialised pixels, so it is cleared before the dots are drawn on it.
    image.fill(Qt::transparent);
    dots->render(&image);
    for (int i = 0; i < 3; ++i) {
        const QColor colour = image.pixelColor(dots->dotCenter(i).toPoint());
        EXPECT_EQ(colour, i == 1 ? QColor(Qt::red) : QColor(Qt::gray)) << "dot " << i;
    }
}

TEST_P(PagerViewTest, PagesDroppedWhileThePagerAsksLeaveOnePageShowing) {
    load(3, true);
    // The next page is asked for as the swipe starts; the screen drops to one page right then.
    slides.onCell = [this](PagerView* p, int) {
        // The count check lets this happen once: the reload asks for cells again and so re-enters
        // the hook, which then sees a count of 1 and does nothing. The hook is set after load(),
        // so the first load is unaffected.
        if (slides.count == 3) {
            slides.count = 1;
            p->reloadData();
        }
    };
    ListDriver::swipe(pager, forward());
    EXPECT_EQ(pager->numberOfItems(), 1);
    ASSERT_EQ(pager->visibleCells().size(), 1);
    auto* page = static_cast<Page*>(pager->visibleCells().first());
    EXPECT_EQ(page->index, 0);
    EXPECT_EQ(page->geometry(), pager->rect());
    EXPECT_EQ(pager->currentIndex(), 0);
}

TEST_P(PagerViewTest, KeysTurnThePagesTheWayThePagesRun) {
    load(3, false);
    pager->setFocus(Qt::TabFocusReason);
    // Only the arrow keys swap with mirroring. Page Up, Page Down, Home and End mean the same page
    // in every case.
    const Qt::Key towardsNext = GetParam().mirrored ? Qt::Key_Left : Qt::Key_Right;
    const Qt::Key towardsPrevious = GetParam().mirrored ? Qt::Key_Right : Qt::Key_Left;
    // Each step starts from the page the previous one left. The second towardsNext stays on 2 and
    // towardsPrevious stays on 0, as wrapping is off.
    const struct {
        Qt::Key key;
        int page;
    } steps[] = {
        {towardsNext, 1},  {Qt::Key_PageDown, 2}, {towardsNext, 2}, {Qt::Key_PageUp, 1},
        {Qt::Key_Home, 0}, {towardsPrevious, 0},  {Qt::Key_End, 2},
    };
    for (const auto& step : steps) {
        QTest::keyClick(pager, step.key);
        ListDriver::settle();
        // Names the key in failures, which would otherwise all point at the same lines of
        // expectShowing.
        SCOPED_TRACE(QKeySequence(step.key).toString().toStdString());
        expectShowing(step.page);
    }
}

INSTANTIATE_TEST_SUITE_P(Directions, PagerViewTest,
                         ::testing::Values(PagerCase{"Ltr", Qt::LeftToRight, false},
                                           PagerCase{"RtlMirrored", Qt::RightToLeft, true},
                                           // The layout direction alone mirrors nothing.
                                           PagerCase{"RtlUnmirrored", Qt::RightToLeft, false}),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
