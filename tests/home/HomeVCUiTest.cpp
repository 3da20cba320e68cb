/*
 * Drives the home screen in a window against a fake store and checks what it shows, what taps open
 * and how refreshes change it. SetUp hands the fixture's blocks straight to the screen; tests then
 * scroll to a section, call a tap handler or tap a widget, and look at the controller on top of
 * the navigation stack. Refresh tests go the long way, through the request, the answer and the new
 * table. Countdowns and retry delays run on a virtual clock, which the tests and their waits move
 * on.
 */
#include "Driver.h"
#include "HomeFixture.h"
#include "ListDriver.h"
#include "base/HomeLayout.h"
#include "catalogue/ui/ParentCategoryVC.h"
#include "catalogue/ui/SearchVC.h"
#include "catalogue/ui/SubCategoryVC.h"
#include "home/ui/HomeVC.h"
#include "platform/RequestManager.h"
#include "product/ui/ProductVC.h"
#include "toolkit/BarButtonItem.h"
#include "toolkit/Button.h"
#include "toolkit/CollectionViewCell.h"
#include "toolkit/Label.h"
#include "toolkit/NavigationBar.h"
#include "toolkit/NavigationController.h"
#include "toolkit/NavigationItem.h"
#include "toolkit/RefreshControl.h"
#include "toolkit/View.h"
#include "toolkit/Window.h"
#include "ui/rows/HomeFeatureCVCell.h"
#include "ui/rows/HomeTVAdsCell.h"
#include "ui/rows/HomeTVFeatureCell.h"
#include "ui/rows/HomeTVProductBoxCell.h"

#include <gtest/gtest.h>
#include <limits>

using namespace korvana;
using namespace korvana::test;
using toolkit::IndexPath;

namespace {

// Sections of the fixture's home list.
enum Section {
    // The values are section numbers, so they must follow the order of the blocks in the fixture:
    // a block put in after kAds would shift kFeatured and all that follow.
    kSlider = 0,
    kChips = 1,
    kAds = 2,
    kFeatured = 3,
    kGrid = 4,
    kBox37 = 5,
    // The "more" button of this box is hidden; the next two boxes show theirs, though it opens
    // nothing.
    kBoxFalse = 6,
    kBox3a = 7,
    kBoxNoCategory = 8,
    kScrollAds = 9,
    kVideo = 10,
    kStrip = 11,
    kEmptySlider = 12,
    kGridShowtype = 13,
};

// env is declared first and so destroyed last: the window goes while the fake store, the clock and
// the settings are still in place. home and nav are plain pointers that the fixture does not
// delete; replacing the window's root destroys the home screen and leaves home dangling.
class HomeVCTest : public testing::Test {
protected:
    void SetUp() override {
        home = new HomeVC();
        home->setItems(decodeHomeFixture(env.store.url()).data.home.value());
        nav = new toolkit::NavigationController(home);
        window.setRootViewController(nav);
        Driver::show(&window);
    }

    // Can return null, so callers check before use. Cells are reused, so a pointer from an earlier
    // call may since belong to another section; ask again after scrolling.
    toolkit::TableViewCell* showRow(int section) {
        home->tableView->scrollToRow(IndexPath{section, 0}, toolkit::TableView::ScrollPosition::Top,
                                     false);
        processEvents();
        return home->tableView->cellForRow(IndexPath{section, 0});
    }

    // The screen on top of the home stack once the push has finished.
    toolkit::ViewController* top() {
        // Ends the push at once instead of waiting for its animation. If nothing was pushed, the
        // result is home itself, which the tests read as "nothing opened".
        nav->completeTransition();
        Driver::flush();
        return nav->topViewController();
    }

    ScreenEnvironment env;
    toolkit::Window window;
    HomeVC* home = nullptr;
    toolkit::NavigationController* nav = nullptr;
};

TEST_F(HomeVCTest, OneSectionPerBlockAndOneRowPerBlockWithElements) {
    ASSERT_EQ(home->tableView->numberOfSections(), 14);
    for (int s = 0; s < 14; ++s)
        EXPECT_EQ(home->tableView->numberOfRows(s), s == kEmptySlider ? 0 : 1) << s;

    const struct {
        int section;
        const char* reuseId; // empty: a plain empty cell
    } cells[] = {
        {kSlider, "HomeTVSliderCell"},
        {kChips, "HomeTVCategoryCell"},
        {kAds, "HomeTVAdsCell"},
        {kFeatured, "HomeTVFeatureCell"},
        {kGrid, "HomeTVCategoryThumbCell"},
        {kBox37, "HomeTVProductBoxCell"},
        {kScrollAds, "HomeTVScrollAdsCell"},
        {kVideo, ""},
        {kStrip, "HomeTVCategoryThumbCell"},
        {kGridShowtype, ""},
    };
    for (const auto& c : cells) {
        toolkit::TableViewCell* cell = showRow(c.section);
        if (!*c.reuseId) {
            // An empty plain row of no height.
            EXPECT_EQ(home->tableView->rectForRow(IndexPath{c.section, 0}).height(), 0);
            EXPECT_TRUE(!cell || cell->reuseIdentifier().isEmpty());
            continue;
        }
        ASSERT_TRUE(cell) << c.section;
        EXPECT_EQ(cell->reuseIdentifier(), QString::fromLatin1(c.reuseId)) << c.section;
        // kGrid and kStrip share a kind of cell, so a reused one must get its new tag: a stale 4
        // in section 11 would fail here.
        EXPECT_EQ(toolkit::tag(cell), c.section);
    }
    // Fixed numbers, not HomeLayout results: a mistake in that formula would escape the width test
    // below, which takes its expected heights from HomeLayout.
    EXPECT_DOUBLE_EQ(home->tableView->rectForRow(IndexPath{kSlider, 0}).height(), 195);
    EXPECT_DOUBLE_EQ(home->tableView->rectForRow(IndexPath{kFeatured, 0}).height(), 320);
}

// A narrower window lays the rows out again: heights for the new width, and every card's shadow
// at its card's new size rather than a gray block of the old one.
TEST_F(HomeVCTest, AWidthChangeLaysOutRowsAndShadowsAgain) {
    // Builds the banners and their shadows at the old width first; otherwise they would be made
    // fresh at the new one and nothing would be laid out again.
    showRow(kAds);
    const int narrow = 300;
    window.resize(narrow, window.height());
    processEvents();
    for (const int section : {kSlider, kAds, kGrid, kBox37, kScrollAds}) {
        SCOPED_TRACE(section);
        toolkit::TableViewCell* row = showRow(section);
        ASSERT_TRUE(row);
        const IndexItemDataHome& block = home->items.at(section);
        EXPECT_EQ(row->width(), narrow);
        EXPECT_EQ(row->height(), qRound(HomeLayout::rowHeight(block, narrow)));
    }
    auto* ads = static_cast<HomeTVAdsCell*>(showRow(kAds));
    ASSERT_TRUE(ads);
    const QList<toolkit::CollectionViewCell*> banners = ads->collectionView->visibleCells();
    ASSERT_FALSE(banners.isEmpty());
    for (toolkit::CollectionViewCell* banner : banners) {
        int shadows = 0;
        // Shadows are siblings of the cards, not children, so they are looked for among the
        // parent's other widgets: visible, letting the mouse through and overlapping this card.
        for (QObject* sibling : banner->parentWidget()->children()) {
            auto* view = qobject_cast<QWidget*>(sibling);
            if (!view || qobject_cast<toolkit::CollectionViewCell*>(view) || view->isHidden() ||
                !view->testAttribute(Qt::WA_TransparentForMouseEvents) ||
                !view->geometry().intersects(banner->geometry()))
                continue;
            ++shadows;
            // The blur reaches a few points past the card on each side, no more.
            EXPECT_LE(std::abs(view->width() - banner->width()), 16);
            EXPECT_LE(std::abs(view->height() - banner->height()), 16);
        }
        // None means the shadow was lost; two means an old one stayed or a neighbour's reaches
        // over this card.
        EXPECT_EQ(shadows, 1);
    }
}

TEST_F(HomeVCTest, TableAndNavigationBarSetUp) {
    EXPECT_FALSE(home->tableView->allowsSelection());
    EXPECT_FALSE(home->tableView->separatorsVisible());
    EXPECT_EQ(home->tableView->contentInset().bottom(), 8);
    // An inset of 382 from the right puts the indicator near the left side, as fits the
    // right-to-left layout set by ScreenEnvironment.
    EXPECT_EQ(home->tableView->scrollIndicatorInsets().right(), 390 - 8);
    EXPECT_EQ(home->tableView->refreshControl(), home->refresher);
    EXPECT_EQ(home->tableView->geometry(), home->rect());
    EXPECT_EQ(nav->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(nav->navigationBar()->layoutDirection(), Qt::RightToLeft);
    ASSERT_TRUE(home->navigationItem()->backBarButtonItem());
    EXPECT_TRUE(home->navigationItem()->backBarButtonItem()->title().isEmpty());

    home->navigationItem()->leftBarButtonItem()->trigger();
    auto* search = qobject_cast<SearchVC*>(top());
    ASSERT_TRUE(search);
    EXPECT_TRUE(search->hidesBottomBarWhenPushed());
}

TEST_F(HomeVCTest, TapsOpenProductsCategoriesAndLinks) {
    struct Expect {
        const char* name;
        std::function<void()> tap;
        const char* screen; // class name of the pushed screen; empty: nothing pushed
        std::optional<quint64> id;
        QString name_;
    };
    // Ids are those of the fixture: position 1 of kBox37 holds product 402, after 401 at position
    // 0. The three chips lead to a sub category, a parent category and nowhere.
    const Expect cases[] = {
        {"product", [&] { home->productTapped(kBox37, 1); }, "korvana::ProductVC", 402, {}},
        {"featured", [&] { home->featuredTapped(kFeatured, 0); }, "korvana::ProductVC", 301, {}},
        {"category sub", [&] { home->categoryTapped(kChips, 0); }, "korvana::SubCategoryVC", 10,
         QStringLiteral("کتاب")},
        {"category parent without title", [&] { home->categoryTapped(kChips, 1); },
         "korvana::ParentCategoryVC", 11, QString()},
        {"category other", [&] { home->categoryTapped(kChips, 2); }, "", {}, {}},
        {"slider product link",
         [&] { home->sliderTapped(kSlider, 0); },
         "korvana::ProductVC",
         501,
         {}},
        {"scrollAds parent link", [&] { home->adsTapped(kScrollAds, 1); },
         "korvana::ParentCategoryVC", 8, QString()},
        {"unknown link", [&] { home->adsTapped(kScrollAds, 2); }, "", {}, {}},
        {"out of range", [&] { home->productTapped(kBox37, 9); }, "", {}, {}},
    };
    for (const Expect& c : cases) {
        // Without going back, a case that opens nothing would find the screen of the case before
        // and be misread.
        nav->popToRootViewController(false);
        Driver::flush();
        c.tap();
        toolkit::ViewController* screen = top();
        if (!*c.screen) {
            EXPECT_EQ(screen, home) << c.name;
            continue;
        }
        ASSERT_STREQ(screen->metaObject()->className(), c.screen) << c.name;
        if (auto* product = qobject_cast<ProductVC*>(screen)) {
            EXPECT_EQ(product->id, c.id) << c.name;
        }
        if (auto* sub = qobject_cast<SubCategoryVC*>(screen)) {
            EXPECT_EQ(sub->id, c.id) << c.name;
            EXPECT_EQ(sub->name, c.name_) << c.name;
        }
        if (auto* parent = qobject_cast<ParentCategoryVC*>(screen)) {
            EXPECT_EQ(parent->id, c.id) << c.name;
            EXPECT_EQ(parent->name, c.name_) << c.name;
        }
    }

    // Links that lead outside the program.
    home->sliderTapped(kSlider, 1);
    home->adsTapped(kAds, 1);
    // Exactly two in the whole test also proves that the cases above, the unknown link among them,
    // opened nothing outside.
    ASSERT_EQ(env.outside.opened.size(), 2);
    EXPECT_EQ(env.outside.opened[0], QUrl(QStringLiteral("http://shop.example/sale")));
    EXPECT_EQ(env.outside.opened[1], QUrl(QStringLiteral("tel:02188776655")));
}

TEST_F(HomeVCTest, ARealTapOnACardReachesTheScreen) {
    auto* box = static_cast<HomeTVProductBoxCell*>(showRow(kBox37));
    ASSERT_TRUE(box);
    // Goes through the collection view, so it also checks that the cell's list is connected to the
    // screen, which direct handler calls skip.
    ASSERT_TRUE(ListDriver::tapItem(box->collectionView, IndexPath{0, 0}));
    auto* product = qobject_cast<ProductVC*>(top());
    ASSERT_TRUE(product);
    EXPECT_EQ(product->id, 401u);
}

// Showing the button and opening a category are decided apart: kBox3a and kBoxNoCategory show one
// that leads nowhere, and only kBox37 has an id that can be opened.
TEST_F(HomeVCTest, MoreButtonOpensOnlyADecimalCategory) {
    const struct {
        int section;
        bool shown;
        bool opens;
        QString title;
    } cases[] = {
        {kBox37, true, true, QStringLiteral("پرفروش‌ها")},
        {kBoxFalse, false, false, QStringLiteral("بدون دسته")},
        {kBox3a, true, false, QStringLiteral("نادرست")},
        {kBoxNoCategory, true, false, QString()},
    };
    for (const auto& c : cases) {
        nav->popToRootViewController(false);
        Driver::flush();
        auto* box = static_cast<HomeTVProductBoxCell*>(showRow(c.section));
        ASSERT_TRUE(box) << c.section;
        EXPECT_EQ(box->titleLabel->text(), c.title) << c.section;
        EXPECT_EQ(box->moreButton->isVisible(), c.shown) << c.section;
        // Called for the hidden button too, so the handler itself must refuse and not rely on the
        // button being out of reach.
        home->catButtonTapped(box->moreButton);
        auto* sub = qobject_cast<SubCategoryVC*>(top());
        EXPECT_EQ(sub != nullptr, c.opens) << c.section;
        if (sub) {
            EXPECT_EQ(sub->id, 37u);
            EXPECT_EQ(sub->name, c.title);
        }
    }
    // A real tap on the button, which the screen wired once however often the cell was reused.
    nav->popToRootViewController(false);
    Driver::flush();
    auto* box = static_cast<HomeTVProductBoxCell*>(showRow(kBox37));
    Driver::tap(box->moreButton);
    EXPECT_TRUE(qobject_cast<SubCategoryVC*>(top()));
    // Home plus one screen. Had reuse wired the button twice, one tap would push two and the size
    // would be 3; the check above would not notice.
    EXPECT_EQ(nav->viewControllers().size(), 2);
}

TEST_F(HomeVCTest, OfferCountdownsKeepTheirEndWhileScrollingAndRestartAfterARefresh) {
    auto* row = static_cast<HomeTVFeatureCell*>(showRow(kFeatured));
    ASSERT_TRUE(row);
    // Showing the row is what dated the offer and stored the date in the block, so there is a
    // value to take.
    const QDateTime end = home->items[kFeatured].data->at(0).different->targetDate.value();
    EXPECT_EQ(end, env.clock->now().addSecs(3600 + 120 + 5));

    // Away and back: the same end, so the countdown goes on from where it was.
    showRow(kScrollAds);
    // Also makes the later refresh detectable: dates counted from the new answer end at least 10
    // seconds after this one.
    env.clock->advance(10'000);
    row = static_cast<HomeTVFeatureCell*>(showRow(kFeatured));
    EXPECT_EQ(home->items[kFeatured].data->at(0).different->targetDate, end);
    auto* card = static_cast<HomeFeatureCVCell*>(row->collectionView->cellForItem(IndexPath{0, 0}));
    ASSERT_TRUE(card);
    // 1:02:05 less the 10 seconds passed is 1:01:55, so minutes and seconds read 01 and 55.
    EXPECT_EQ(card->minuteLabel->text() + card->secondLabel->text(), QStringLiteral("0155"));

    // A refresh brings blocks without end dates: they count from the new answer.
    env.store.setAnswer(QStringLiteral("index"), env.fixture());
    home->refreshData();
    const QDateTime asked = env.clock->now();
    // True as soon as the blocks are replaced, whether the new offer has no date yet or already a
    // later one.
    ASSERT_TRUE(waitUntil(env.clock.clock, [&] {
        return home->items[kFeatured].data->at(0).different->targetDate != end;
    }));
    showRow(kFeatured);
    const QDateTime restarted = home->items[kFeatured].data->at(0).different->targetDate.value();
    // The wait may move the virtual clock by an amount the test does not know, so the new end is
    // held between the time of asking and the time now, each plus 3725 seconds.
    EXPECT_GE(restarted, asked.addSecs(3600 + 120 + 5));
    EXPECT_LE(restarted, env.clock->now().addSecs(3600 + 120 + 5));
}

TEST_F(HomeVCTest, RefreshReplacesTheBlocksOrKeepsThemOnFailure) {
    const QByteArray twoBlocks =
        R"({"status": false, "data": {"home": [{"type": "slider"}, {"type": "ads"}]}})";
    const QByteArray noHome = R"({"status": false, "data": {"message": "Try by https"}})";

    struct Case {
        const char* name;
        std::function<void()> arrange;
        int sections;
        int sends; // a request that got no answer is sent again, four times at most
    };
    // A stalled answer gives up at the transfer time-out, made short here.
    platform::RequestManager::shared().setTransferTimeout(300);
    env.store.setStallMs(-1);
    // mode is captured by value: the closure runs in the loop below, after this call has returned.
    auto fault = [&](FakeStore::Mode mode) {
        return [this, mode] { env.store.setMode(QStringLiteral("index"), mode); };
    };
    // The order counts. The failing cases come first and must leave the 14 sections standing, "no
    // home list" puts the store back to answering, and the last case needs that mode and replaces
    // the list. Dropped or stalled requests go out 1 + 4 = 5 times; an answer that came but is of
    // no use is not asked for again.
    const Case cases[] = {
        {"dropped", fault(FakeStore::Mode::Drop), 14, 5},
        {"500 with html", fault(FakeStore::Mode::Html500), 14, 1},
        {"truncated", fault(FakeStore::Mode::Truncate), 14, 1},
        {"stalled", fault(FakeStore::Mode::Stall), 14, 5},
        {"no home list",
         [&] {
             env.store.setMode(QStringLiteral("index"), FakeStore::Mode::Answer);
             env.store.setAnswer(QStringLiteral("index"), noHome);
         },
         14, 1},
        // A decoded answer is taken whatever its status.
        {"false status", [&] { env.store.setAnswer(QStringLiteral("index"), twoBlocks); }, 2, 1},
    };
    for (const Case& c : cases) {
        c.arrange();
        env.store.clearRequests();
        ListDriver::pullToRefresh(home->tableView);
        ASSERT_TRUE(home->refresher->isRefreshing()) << c.name;
        // Retry delays run on the virtual clock while the store works in real time, so the two
        // have to move in turn.
        ASSERT_TRUE(waitPassingTime(env.clock.clock, [&] {
            return !home->refresher->isRefreshing();
        })) << c.name;
        EXPECT_EQ(env.store.count(QStringLiteral("index")), c.sends) << c.name;
        EXPECT_EQ(home->tableView->numberOfSections(), c.sections) << c.name;
    }
    // RequestManager is shared, so the short time-out would otherwise stay in force for later
    // tests.
    env.store.releaseStalls();
    platform::RequestManager::shared().setTransferTimeout(
        platform::RequestManager::defaultTransferTimeoutMs);
}

TEST_F(HomeVCTest, AnEmptyHomeListStillRefreshes) {
    // With no sections at all the table must still accept the pull, or an empty home could not be
    // filled again.
    home->setItems({});
    EXPECT_EQ(home->tableView->numberOfSections(), 0);
    env.store.setAnswer(QStringLiteral("index"), env.fixture());
    ListDriver::pullToRefresh(home->tableView);
    ASSERT_TRUE(waitUntil(env.clock.clock, [&] { return !home->refresher->isRefreshing(); }));
    EXPECT_EQ(home->tableView->numberOfSections(), 14);
}

// In order: two offers whose years or hours overflow, a slider with one slide lacking its link, a
// category whose parent is no number, a product box with a category id over 64 bits, and an ads
// block without elements. Only the product box gets a row with height.
TEST_F(HomeVCTest, OddBlocksShowAsEmptyRowsAndTapsOnThemDoNothing) {
    // Decoded blocks whose elements cannot all be built, or whose numbers are out of every range.
    const QByteArray odd = R"({"status": true, "data": {"home": [
      {"type": "featured", "data": [{"id": 1, "title": "t", "thumbnail": "", "in_stock": true,
        "currency": "", "different": {"years": 9223372036854775807, "months": 0, "days": 0,
        "hours": 0, "minuts": 0, "secunds": 0}}]},
      {"type": "featured", "data": [{"id": 1, "title": "t", "thumbnail": "", "in_stock": true,
        "currency": "", "different": {"years": 0, "months": 0, "days": 0,
        "hours": 9223372036854775807, "minuts": 0, "secunds": 0}}]},
      {"type": "slider", "data": [{"image": "x"}, {"image": "y", "link": {"type": "a", "data": "b"}}]},
      {"type": "categories", "showtype": "Thumbnail", "data": [
        {"id": 1, "ArchiveBrowse": "sub", "parent": "abc"}]},
      {"type": "productBox", "category": {"id": "99999999999999999999999"}, "data": [
        {"id": 1, "title": "t", "thumbnail": "t", "in_stock": true, "currency": ""}]},
      {"type": "ads", "data": []}
    ]}})";
    Result<IndexItem> decoded = decodeAnswer<IndexItem>(odd);
    // Decoding accepts these blocks; the refusal has to come later, when records are built from
    // them.
    ASSERT_TRUE(decoded.ok());
    home->setItems(decoded.value().data.home.value());
    const int sections = home->tableView->numberOfSections();
    ASSERT_EQ(sections, 6);
    for (int s = 0; s < sections; ++s) {
        if (home->tableView->numberOfRows(s) == 0)
            continue;
        toolkit::TableViewCell* cell = showRow(s);
        const bool box = s == 4;
        EXPECT_EQ(home->tableView->rectForRow(IndexPath{s, 0}).height() > 0, box) << s;
        if (box) {
            // A category id beyond 64 bits opens nothing.
            auto* row = static_cast<HomeTVProductBoxCell*>(cell);
            ASSERT_TRUE(row);
            home->catButtonTapped(row->moreButton);
        }
        // Positions that no element holds.
        for (int i : {-1, 2, std::numeric_limits<int>::max()}) {
            // All five handlers run on each block that has a row, so most calls also meet a block
            // of another type. Position 2 is the first past the longest list here, the two slides.
            home->productTapped(s, i);
            home->categoryTapped(s, i);
            home->sliderTapped(s, i);
            home->adsTapped(s, i);
            home->featuredTapped(s, i);
        }
        EXPECT_EQ(top(), home) << s;
    }
    // Now the section itself is out of range, one past the end and one before the start.
    home->productTapped(sections, 0);
    home->categoryTapped(-1, 0);
    EXPECT_EQ(top(), home);
    EXPECT_TRUE(env.outside.opened.isEmpty());
}

TEST_F(HomeVCTest, ACompletionAfterTheScreenIsGoneTouchesNothing) {
    env.store.setAnswer(QStringLiteral("index"), env.fixture());
    env.store.setMode(QStringLiteral("index"), FakeStore::Mode::Stall);
    home->refreshData();
    // The request must have reached the store before the screen goes; otherwise no answer would be
    // on its way to a destroyed screen.
    ASSERT_TRUE(waitUntil([&] { return env.store.stalledNow() == 1; }));
    // QPointer turns null when its object is destroyed, which the plain home pointer cannot show.
    QPointer<HomeVC> gone(home);
    window.setRootViewController(new toolkit::ViewController());
    Driver::flush();
    ASSERT_TRUE(gone.isNull());
    env.store.releaseStalls();
    // The answer arrives after the screen went; it is dropped, and the next screen is untouched.
    ASSERT_TRUE(waitUntil([&] { return env.store.stalledNow() == 0; }));
    processEvents();
    Driver::flush();
    EXPECT_EQ(env.store.count(QStringLiteral("index")), 1);
    EXPECT_TRUE(qobject_cast<toolkit::ViewController*>(window.rootViewController()));
}

} // namespace
