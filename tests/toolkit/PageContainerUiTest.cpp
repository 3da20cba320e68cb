/*
 * Checks a paged container in a shown window, once per layout direction: title order, appearance
 * callbacks, title taps and swipes. The fixture wraps a PageViewController with two counting pages
 * in a PageContainer and makes that the window's root. Tests act through taps or mouse drags, then
 * advance the virtual clock past the transition before reading the index and counters.
 */
#include "Driver.h"
#include "platform/VirtualClock.h"
#include "toolkit/Button.h"
#include "toolkit/PageContainer.h"
#include "toolkit/Window.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace korvana;
using namespace korvana::test;
using toolkit::PageViewController;
using toolkit::ViewController;

namespace {

class Page : public ViewController {
public:
    int appeared = 0;
    int disappeared = 0;

protected:
    void viewDidAppear(bool) override { ++appeared; }
    void viewDidDisappear(bool) override { ++disappeared; }
};

class PageContainerTest : public testing::TestWithParam<Qt::LayoutDirection> {
protected:
    void SetUp() override {
        QGuiApplication::setLayoutDirection(GetParam());
        window = std::make_unique<toolkit::Window>();
        window->resize(390, 844);
        root = new PageViewController();
        container = new toolkit::PageContainer(root);
        a = new Page();
        a->setTitle(QStringLiteral("A"));
        b = new Page();
        b->setTitle(QStringLiteral("B"));
        container->setViewControllers({a, b});
        window->setRootViewController(container);
        Driver::show(window.get());
    }
    // The direction belongs to the whole application, so it is put back last; left set, it would
    // carry over into later tests.
    void TearDown() override {
        window.reset();
        Driver::flush();
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    }
    void settle() { clock.clock.advance(ViewController::transitionMs + 50); }
    // Sends a press and a release with no move between them, drifting only 10 pixels vertically.
    // The page is looked up on each call because the previous swipe may have changed it.
    void drag(int fromX, int toX) {
        QWidget* on = root->currentPage();
        QTest::mousePress(on, Qt::LeftButton, {}, QPoint(fromX, 300));
        QTest::mouseRelease(on, Qt::LeftButton, {}, QPoint(toX, 310));
        settle();
    }
    bool rtl() const { return GetParam() == Qt::RightToLeft; }

    // Declared before the window, so it is destroyed after it.
    platform::ScopedVirtualClock clock;
    std::unique_ptr<toolkit::Window> window;
    PageViewController* root = nullptr;
    toolkit::PageContainer* container = nullptr;
    Page* a = nullptr;
    Page* b = nullptr;
};

} // namespace

TEST_P(PageContainerTest, TitlesFollowTheReadingOrderAndOnlyTheShownPageIsOnScreen) {
    const QList<toolkit::Button*> titles = root->titleButtons();
    ASSERT_EQ(titles.size(), 2);
    EXPECT_EQ(titles[0]->title(), QStringLiteral("A"));
    EXPECT_EQ(rtl(), titles[0]->x() > titles[1]->x());
    EXPECT_EQ(root->currentIndex(), 0);
    EXPECT_EQ(a->appeared, 1);
    EXPECT_EQ(b->appeared, 0);

    Driver::tap(titles[1]);
    settle();
    EXPECT_EQ(root->currentIndex(), 1);
    EXPECT_TRUE(Driver::isShown(b));
    EXPECT_FALSE(Driver::isShown(a));
    EXPECT_EQ(b->geometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(a->disappeared, 1);
    EXPECT_EQ(b->appeared, 1);
    // Integer division by 4 tolerates rounding: centres at 100 and 103 both give 25.
    EXPECT_EQ(root->selectionBar()->geometry().center().x() / 4,
              titles[1]->geometry().center().x() / 4);

    // Out of range and the same page change nothing.
    root->setCurrentIndex(5, true);
    root->setCurrentIndex(1, true);
    EXPECT_EQ(b->appeared, 1);
}

TEST_P(PageContainerTest, ASwipeTowardsTheLeadingEdgeBringsTheNextPage) {
    // Left to right this is -200: the short drag runs from 195 to 145, the full one from 295 to
    // 95. Right to left the signs flip, giving 195 to 245 and 95 to 295.
    const int towardsLeading = rtl() ? 200 : -200;
    drag(195, 195 + towardsLeading / 4); // too short
    EXPECT_EQ(root->currentIndex(), 0);
    drag(195 - towardsLeading / 2, 195 + towardsLeading / 2);
    EXPECT_EQ(root->currentIndex(), 1);
    drag(195 - towardsLeading / 2, 195 + towardsLeading / 2); // no page beyond the last
    EXPECT_EQ(root->currentIndex(), 1);
    drag(195 + towardsLeading / 2, 195 - towardsLeading / 2);
    EXPECT_EQ(root->currentIndex(), 0);
}

INSTANTIATE_TEST_SUITE_P(BothDirections, PageContainerTest,
                         testing::Values(Qt::LeftToRight, Qt::RightToLeft),
                         [](const testing::TestParamInfo<Qt::LayoutDirection>& p) {
                             return p.param == Qt::RightToLeft ? std::string("RightToLeft")
                                                               : std::string("LeftToRight");
                         });
