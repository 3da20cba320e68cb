// The paged category list, the vendor store and the search, driven against the fake store.
#include "CatalogueFixture.h"
#include "ListDriver.h"
#include "base/AppValues.h"
#include "base/TextTable.h"
#include "catalogue/ui/CategoryHeaderView.h"
#include "catalogue/ui/SearchVC.h"
#include "catalogue/ui/SortSelectionVC.h"
#include "catalogue/ui/SubCategoryCVCell.h"
#include "catalogue/ui/SubCategoryVC.h"
#include "catalogue/ui/VendorVC.h"
#include "catalogue/ui/VendorView.h"
#include "product/ui/ProductVC.h"
#include "toolkit/Button.h"
#include "toolkit/ImageView.h"
#include "toolkit/Label.h"
#include "toolkit/NavigationBar.h"
#include "toolkit/NavigationItem.h"
#include "toolkit/TextField.h"
#include "toolkit/View.h"
#include "ui/LoadingCVCell.h"
#include "ui/Overlays.h"
#include "ui/PriceLabel.h"

#include <QGuiApplication>

#include <gtest/gtest.h>
#include <set>

using namespace korvana;
using namespace korvana::test;
using toolkit::IndexPath;

namespace {

// Answers "archive" pages by their number from `sizes` (missing pages are empty); ids tell the
// sort order and the page apart.
FakeStore::Handler pagedArchive(std::vector<int> sizes) {
    // Products of one page take consecutive ids from sort * 10000 + page * 100. Sizes {8, 8, 5} in
    // the default order give 100 to 107, 200 to 207 and 300 to 304, and page 1 in the "view" order
    // starts at 10100. Keep every size at 100 or below, or the ids of neighbouring pages overlap
    // and the checks for doubles lose their meaning.
    return [sizes](const FakeStore::Request& r) {
        const int page = fieldInt(r, "page");
        const int sort = r.field(QStringLiteral("sort")) == QStringLiteral("view") ? 1 : 0;
        // Pages count from 1 and the vector from 0. The range test comes before the subtraction,
        // so page 0 or a page past the end gives an empty answer in place of an index out of
        // bounds.
        const int n = page >= 1 && page <= int(sizes.size()) ? sizes[size_t(page - 1)] : 0;
        return FakeStore::Answer{archiveAnswer(quint64(sort * 10000 + page * 100), n)};
    };
}

// Gives the page field of each recorded request for the action, repeats included, so a page asked
// twice shows up as a double in the comparison. A request with no page field adds an empty string,
// which keeps the list as long as the number of requests.
QStringList pagesAsked(const FakeStore& store, const QString& action) {
    QStringList out;
    for (const auto& r : store.requests(action))
        out.append(r.field(QStringLiteral("page")).value_or(QString()));
    return out;
}

// The set folds equal ids into one, so its size matches the list's size exactly when no product
// appears twice.
std::set<quint64> ids(const QList<SubCategoryData>& list) {
    std::set<quint64> out;
    for (const auto& p : list)
        out.insert(p.id);
    return out;
}

// Base of the category, vendor and search tests. It opens a category screen, brings a list's
// footer into view and looks for a text in the message box.
class ProductLists : public testing::Test, public CatalogueScreen {
protected:
    // The id and name are set before show(), because the screen loads its first page without any
    // further call. The id 42 is the one the request checks look for.
    SubCategoryVC* openCategory(const QString& name = QStringLiteral("گوشی")) {
        auto* vc = new SubCategoryVC();
        vc->id = 42;
        vc->name = name;
        return show(vc);
    }
    // Scrolls the list's end, with the footer, into view.
    static void scrollToEnd(toolkit::CollectionView* list) {
        // The distance is far more than any list here is long, so the footer comes into view
        // whatever number of pages has been loaded.
        ListDriver::scroll(list, QPointF(0, 100000));
        processEvents();
    }
    // True when the message box is present and holds this text. False can mean either no box or a
    // box with another text, so tests that need the box gone look up messageViewTag themselves.
    static bool hasMessage(QWidget* screen, const QString& text) {
        QWidget* box = toolkit::viewWithTag(screen, messageViewTag);
        return box && Driver::findByText(box, text);
    }
};

TEST_F(ProductLists, CategoryPagesThroughThreePagesWithItsFooter) {
    // The third page holds 5 products, fewer than the 8 of a full page, and that is what ends the
    // paging: no fourth, empty page has to be asked for.
    env.store.setHandler(QStringLiteral("archive"), pagedArchive({8, 8, 5}));
    SubCategoryVC* vc = openCategory();
    EXPECT_EQ(vc->title(), QStringLiteral("گوشی"));
    ASSERT_TRUE(wait([&] { return vc->items().size() == 8; }));
    // Section 0 holds the products and section 1 the loading footer, which is there while more
    // pages may come.
    EXPECT_EQ(vc->collectionView->numberOfSections(), 2);
    const auto first = env.store.last(QStringLiteral("archive"));
    ASSERT_TRUE(first);
    // Compares the whole list of names, so an added, dropped or reordered field fails here, even
    // one whose value is not checked below.
    EXPECT_EQ(first->fieldNames(),
              (QStringList{"action", "level", "id", "page", "exist", "sort", "kva_lang"}));
    EXPECT_EQ(first->field(QStringLiteral("level")), QStringLiteral("3"));
    EXPECT_EQ(first->field(QStringLiteral("id")), QStringLiteral("42"));
    EXPECT_EQ(first->field(QStringLiteral("exist")), QStringLiteral("0"));
    EXPECT_EQ(first->field(QStringLiteral("sort")), QStringLiteral("date"));

    scrollToEnd(vc->collectionView);
    ASSERT_TRUE(wait([&] { return vc->items().size() == 16; }));
    scrollToEnd(vc->collectionView);
    ASSERT_TRUE(wait([&] { return vc->items().size() == 21; }));
    EXPECT_FALSE(vc->hasMore());
    // With the last page in, the footer's section goes and the product section remains.
    EXPECT_EQ(vc->collectionView->numberOfSections(), 1);
    // One more scroll at the end of a finished list must send nothing, which is why the pages
    // asked still stop at 3.
    scrollToEnd(vc->collectionView);
    processEvents();
    EXPECT_EQ(pagesAsked(env.store, QStringLiteral("archive")), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(ids(vc->items()).size(), 21u);

    // The cards show the product: names, the seller only with a vendor, the price.
    vc->collectionView->scrollToItem(IndexPath{0, 0}, false);
    // The list stood at its end after the third page. The first item is scrolled back into view
    // and laid out before its card is asked for.
    processEvents();
    auto* card = qobject_cast<SubCategoryCVCell*>(vc->collectionView->cellForItem({0, 0}));
    ASSERT_TRUE(card);
    EXPECT_EQ(card->faName->text(), QStringLiteral("کالای 100"));
    EXPECT_EQ(card->enName->text(), QStringLiteral("Product 100"));
    EXPECT_TRUE(card->sellerButton->isHidden()); // the empty vendor list
    // Item 2 is product 102, which the fixture gives a vendor, while item 0 has none. The two
    // cards cover both states of the seller button.
    auto* sold = qobject_cast<SubCategoryCVCell*>(vc->collectionView->cellForItem({0, 2}));
    ASSERT_TRUE(sold);
    EXPECT_FALSE(sold->sellerButton->isHidden());
    EXPECT_EQ(sold->sellerButton->title(), QStringLiteral("فروشگاه آفتاب"));
    EXPECT_GT(sold->sellerWidth, 40);
    // Item 1 of page 1 is id 100 + 1, so the product screen must open with 101. Tapping an item
    // other than the first shows that the index is really used.
    ASSERT_TRUE(ListDriver::tapItem(vc->collectionView, {0, 1}));
    auto* product = qobject_cast<ProductVC*>(top());
    ASSERT_TRUE(product);
    EXPECT_EQ(product->id, 101u);
}

TEST_F(ProductLists, APageOfMoreThanEightAsksForTheNextPageAndShowsNoDoubles) {
    // Pages of 12 count as full just as pages of 8 do, so the list goes on to page 3. That page is
    // empty, and it is what turns hasMore() off.
    env.store.setHandler(QStringLiteral("archive"), pagedArchive({12, 12, 0}));
    SubCategoryVC* vc = openCategory();
    ASSERT_TRUE(wait([&] { return vc->items().size() == 12; }));
    scrollToEnd(vc->collectionView);
    ASSERT_TRUE(wait([&] { return vc->items().size() == 24; }));
    scrollToEnd(vc->collectionView);
    // The empty third page leaves the item count at 24, so the wait has to look at hasMore()
    // instead.
    ASSERT_TRUE(wait([&] { return !vc->hasMore(); }));
    EXPECT_EQ(pagesAsked(env.store, QStringLiteral("archive")), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(ids(vc->items()).size(), 24u);
    // A short last page after full ones ends the paging silently.
    EXPECT_FALSE(toolkit::viewWithTag(vc, messageViewTag));
}

// Neither first page is full, so neither leaves a footer. No products means the empty message and
// no sections at all; five products mean one section and no message.
TEST_F(ProductLists, EmptyAndShortFirstPages) {
    const struct {
        int count;
        bool message;
        int sections;
    } cases[] = {{0, true, 0}, {5, false, 1}};
    for (const auto& c : cases) {
        env.store.setHandler(QStringLiteral("archive"), pagedArchive({c.count}));
        // With no name given, the title falls back to the localized word for a category.
        SubCategoryVC* vc = openCategory(QString());
        EXPECT_EQ(vc->title(), localizedText(QStringLiteral("category")));
        // Waits on the loading flag, since the empty case never brings an item to wait for.
        ASSERT_TRUE(wait([&] { return !vc->isLoading(); })) << c.count;
        EXPECT_EQ(hasMessage(vc, localizedText(QStringLiteral("emptycategorymessage"))), c.message)
            << c.count;
        EXPECT_EQ(vc->collectionView->numberOfSections(), c.sections) << c.count;
    }
}

TEST_F(ProductLists, AListThatFailsToDecodeIsAFailureNotAnEmptyCategory) {
    // The answer is well-formed and its status is true, so the failure can come only from reading
    // the product record. Showing the empty message here would tell the person that a broken list
    // is an empty category.
    env.store.setAnswer(QStringLiteral("archive"),
                        R"({"newest":{"status":true,"data":[{"id":"5"}]}})");
    SubCategoryVC* vc = openCategory();
    ASSERT_TRUE(wait([&] { return hasMessage(vc, apiErrorText()); }));
    EXPECT_FALSE(hasMessage(vc, localizedText(QStringLiteral("emptycategorymessage"))));
    // A status-false answer with products shows them.
    env.store.setAnswer(QStringLiteral("archive"),
                        R"({"newest":{"status":false,"data":)" +
                            QByteArray::fromStdString(productList(1, 3)) + "}}");
    // The new answer is in place before the tap, so the retry meets it. Its status is false, yet
    // its three products must appear: the list goes by the data it got, not by the status.
    ASSERT_TRUE(Driver::tapText(vc, localizedText(QStringLiteral("retry"))));
    ASSERT_TRUE(wait([&] { return vc->items().size() == 3; }));
}

TEST_F(ProductLists, TheStoresEmptyListIsAnEmptyPageFirstOrLater) {
    // The store writes "no products" as [] in place of the list record.
    env.store.setAnswer(QStringLiteral("archive"), R"({"newest":[]})");
    SubCategoryVC* vc = openCategory();
    ASSERT_TRUE(wait([&] { return !vc->isLoading(); }));
    EXPECT_TRUE(hasMessage(vc, localizedText(QStringLiteral("emptycategorymessage"))));
    EXPECT_FALSE(hasMessage(vc, apiErrorText()));

    // After a full page, [] ends the list: no alert, no footer left waiting.
    env.store.setHandler(QStringLiteral("archive"), [](const FakeStore::Request& r) {
        // Page 1 has to be a full page of 8, or the list would end there and never ask for the
        // page that is answered with [].
        return FakeStore::Answer{fieldInt(r, "page") == 1 ? archiveAnswer(100, 8)
                                                          : QByteArray(R"({"newest":[]})")};
    });
    // A second screen starts again from page 1 with the new handler. The pointer now stands for
    // this one.
    vc = openCategory();
    ASSERT_TRUE(wait([&] { return vc->items().size() == 8; }));
    scrollToEnd(vc->collectionView);
    // The empty page adds no product, so the end of paging is the sign that its answer has been
    // handled.
    ASSERT_TRUE(wait([&] { return !vc->hasMore(); }));
    EXPECT_FALSE(alertShown());
    EXPECT_EQ(vc->collectionView->numberOfSections(), 1);
    EXPECT_EQ(vc->items().size(), 8);
    EXPECT_FALSE(toolkit::viewWithTag(vc, messageViewTag));
}

TEST_F(ProductLists, ASortChangeWhileAPageIsOutstandingDropsTheLateAnswer) {
    env.store.setHandler(QStringLiteral("archive"), pagedArchive({8, 8}));
    // Holds back just the next "archive" request, the one for the first order. The request sent
    // after the sort change is answered normally, so it overtakes the first.
    env.store.failNext(QStringLiteral("archive"), FakeStore::Mode::Stall);
    SubCategoryVC* vc = openCategory();
    // Makes sure the first request has reached the store and is held there. Without this wait the
    // order might change before anything was outstanding, and the test would prove nothing.
    ASSERT_TRUE(wait([&] { return env.store.stalledNow() == 1; }));

    Driver::tap(vc->headerView->sortButton);
    auto* sheet = qobject_cast<SortSelectionVC*>(vc->presentedViewController());
    ASSERT_TRUE(sheet);
    // Brings the sheet's opening animation to its end before its rows and buttons are tapped.
    Driver::finishTransitions(sheet);
    // Row 5 is the choice a new list starts with, and it goes with the "date" order sent in a
    // first request. Row 0 goes with "view" and row 3 with "Expensive".
    EXPECT_EQ(sheet->sortView->selectionIndex, 5);
    EXPECT_FALSE(sheet->sortView->isExist);
    ASSERT_TRUE(ListDriver::tapRow(sheet->sortView->tableView, {0, 0}));
    Driver::tap(sheet->sortView->acceptButton);
    EXPECT_EQ(vc->index, 0);
    ASSERT_TRUE(wait([&] { return vc->items().size() == 8; }));
    // 1 * 10000 + 1 * 100 = 10100, where the held page of the first order would start at 100. The
    // two pages have the same size, so the id is what tells them apart.
    EXPECT_EQ(vc->items().first().id, 10100u); // the "view" order's page 1
    const auto second = env.store.last(QStringLiteral("archive"));
    EXPECT_EQ(second->field(QStringLiteral("sort")), QStringLiteral("view"));
    EXPECT_EQ(second->field(QStringLiteral("page")), QStringLiteral("1"));

    // The first order's page arrives last and changes nothing.
    env.store.releaseStalls();
    // Both replies must be in before the checks below. Checked sooner, they would pass merely
    // because the late page had not arrived yet.
    ASSERT_TRUE(waitForReplies(2));
    EXPECT_EQ(vc->items().size(), 8);
    EXPECT_EQ(vc->items().first().id, 10100u);
    EXPECT_FALSE(vc->isLoading());
    // The sheet has gone and been released.
    ASSERT_TRUE(wait([&] { return !vc->presentedViewController(); }));
}

// The steps run in order on one screen, each starting from the choice the one before it left. A
// request goes out only when accept brings a choice that differs from the list's own.
TEST_F(ProductLists, SortSheetReports) {
    env.store.setHandler(QStringLiteral("archive"), pagedArchive({3}));
    SubCategoryVC* vc = openCategory();
    ASSERT_TRUE(wait([&] { return vc->items().size() == 3; }));
    const struct {
        const char* name;
        std::function<void(CategorySortView*)> act;
        // Counts from the opening of the screen, whose first load is request 1. The steps that
        // change nothing therefore repeat the number before them.
        int requests; // "archive" requests after it, in all
        bool exist;
        int index;
    } steps[] = {
        {"move the marker, then close",
         [](CategorySortView* s) {
             // Moving the marker to row 2 changes the sheet alone. Closing drops it, so the list
             // keeps index 5 and the next step's sheet must open on 5 again.
             ASSERT_TRUE(ListDriver::tapRow(s->tableView, {0, 2}));
             Driver::tap(s->closeButton);
         },
         1, false, 5},
        {"accept unchanged", [](CategorySortView* s) { Driver::tap(s->acceptButton); }, 1, false,
         5},
        {"only the check",
         [](CategorySortView* s) {
             // The check by itself is a change: the order stays at 5 and the list is still asked
             // for anew.
             Driver::tap(s->existButton);
             Driver::tap(s->acceptButton);
         },
         2, true, 5},
        {"tap the marked row again",
         [](CategorySortView* s) {
             // A tap on the marked row must leave it marked, not clear the choice, so accepting
             // afterwards is the same as accepting unchanged.
             ASSERT_TRUE(ListDriver::tapRow(s->tableView, {0, 5}));
             EXPECT_EQ(s->selectionIndex, 5);
             Driver::tap(s->acceptButton);
         },
         2, true, 5},
        {"another order",
         [](CategorySortView* s) {
             ASSERT_TRUE(ListDriver::tapRow(s->tableView, {0, 3}));
             Driver::tap(s->acceptButton);
         },
         3, true, 3},
    };
    for (const auto& step : steps) {
        // The sheet of the step before must be gone and its reload finished, so that the next step
        // starts from a settled list.
        ASSERT_TRUE(wait([&] { return !vc->presentedViewController() && !vc->isLoading(); }))
            << step.name;
        Driver::tap(vc->headerView->sortButton);
        auto* sheet = qobject_cast<SortSelectionVC*>(vc->presentedViewController());
        ASSERT_TRUE(sheet) << step.name;
        Driver::finishTransitions(sheet);
        // The sheet opens on the list's own choice.
        EXPECT_EQ(sheet->sortView->selectionIndex, vc->index) << step.name;
        // The tick is shown by giving the view an image and hidden by a null one, so the image
        // tells whether the sheet took over the list's check.
        EXPECT_EQ(sheet->sortView->tickView->image().isNull(), !vc->exist) << step.name;
        step.act(sheet->sortView);
        ASSERT_TRUE(wait([&] { return !vc->presentedViewController(); })) << step.name;
        EXPECT_EQ(env.store.count(QStringLiteral("archive")), step.requests) << step.name;
        EXPECT_EQ(vc->exist, step.exist) << step.name;
        EXPECT_EQ(vc->index, step.index) << step.name;
    }
    // Every sheet was released after it went away.
    Driver::flush();
    EXPECT_TRUE(window->findChildren<SortSelectionVC*>().isEmpty());
    // The last request carries the check set in the third step together with the order chosen in
    // the fifth: changing one choice keeps the other.
    const auto last = env.store.last(QStringLiteral("archive"));
    EXPECT_EQ(last->field(QStringLiteral("exist")), QStringLiteral("1"));
    EXPECT_EQ(last->field(QStringLiteral("sort")), QStringLiteral("Expensive"));
    // Filter and list/grid change nothing.
    Driver::tap(vc->headerView->filterButton);
    Driver::tap(vc->headerView->typeButton);
    EXPECT_FALSE(vc->presentedViewController());
    EXPECT_EQ(env.store.count(QStringLiteral("archive")), 3);
}

TEST_F(ProductLists, CategoryFailuresShowTheirMessageLoseNothingAndRetry) {
    for (const FaultCase& fault : kFaults) {
        SCOPED_TRACE(fault.name);
        // Each fault starts with an empty request log and a new screen, so counts and pages from
        // the fault before do not mix in.
        env.store.clearRequests();
        env.store.setHandler(QStringLiteral("archive"), pagedArchive({8, 8, 8}));
        // The first page fails: the error box, then retry.
        env.store.setMode(QStringLiteral("archive"), fault.mode);
        SubCategoryVC* vc = openCategory();
        ASSERT_TRUE(wait([&] { return hasMessage(vc, apiErrorText()); }));
        EXPECT_FALSE(vc->isLoading());
        env.store.setMode(QStringLiteral("archive"), FakeStore::Mode::Answer);
        // Lets go of requests that a stalling fault still holds; with other faults there may be
        // none. It comes before the retry, so a late first answer must not disturb the new load.
        env.store.releaseStalls();
        ASSERT_TRUE(Driver::tapText(vc, localizedText(QStringLiteral("retry"))));
        ASSERT_TRUE(wait([&] { return vc->items().size() == 8; }));

        // A later page fails: the alert, the products stay, the footer says "see more".
        env.store.setMode(QStringLiteral("archive"), fault.mode);
        scrollToEnd(vc->collectionView);
        ASSERT_TRUE(wait([&] { return alertShown(); }));
        EXPECT_EQ(AlertController::shared().label->text(), apiErrorText());
        EXPECT_EQ(vc->items().size(), 8);
        // The footer has to survive the failure, because it is what the person taps to ask again.
        // The tap below on section 1 depends on it.
        ASSERT_EQ(vc->collectionView->numberOfSections(), 2);
        AlertController::shared().leftButtonTapped();
        env.store.setMode(QStringLiteral("archive"), FakeStore::Mode::Answer);
        env.store.releaseStalls();
        // Taken after the failed request, so it is the number that must stay the same while the
        // footer leaves the view and comes back.
        const int asked = env.store.count(QStringLiteral("archive"));
        // Showing the footer again asks for nothing by itself.
        ListDriver::scroll(vc->collectionView, QPointF(0, -200));
        scrollToEnd(vc->collectionView);
        EXPECT_EQ(env.store.count(QStringLiteral("archive")), asked);
        // The footer is the single item of section 1. Its label being visible is the sign that it
        // waits for a tap and is not loading.
        auto* footer = qobject_cast<LoadingCVCell*>(vc->collectionView->cellForItem({1, 0}));
        ASSERT_TRUE(footer);
        EXPECT_TRUE(footer->label->isVisible());
        // The tap asks for the same page again.
        ASSERT_TRUE(ListDriver::tapItem(vc->collectionView, {1, 0}));
        // 8 + 8 = 16: the retried page is added after the products that were kept, and does not
        // replace them.
        ASSERT_TRUE(wait([&] { return vc->items().size() == 16; }));
        // A failed page must not move the page number on. Otherwise the tap would ask for page 3
        // and the products of page 2 would be lost.
        EXPECT_EQ(env.store.last(QStringLiteral("archive"))->field(QStringLiteral("page")),
                  QStringLiteral("2"));
        // The alert controller is shared by the whole process, so it is reset before the next
        // fault. An alert left over would satisfy that fault's wait at once.
        AlertController::resetForTesting();
    }
}

// Adds a way to open a vendor's store and a store paged like the category list, and keeps the
// scrolling and message helpers of its base.
class VendorPage : public ProductLists {
protected:
    // The vendor is given both to the screen and to its header view, and configure() runs after
    // the item is set because it fills the labels from it. All this comes before show(), whose
    // first request carries vendor id 7.
    VendorVC* openVendor() {
        auto* vc = new VendorVC();
        VendorItem v;
        v.vendorId = 7;
        v.storeName = QStringLiteral("آفتاب");
        v.phone = QStringLiteral("021");
        v.address.street1 = QStringLiteral("ولیعصر");
        vc->vendor = v;
        vc->vendorView->item = v;
        vc->vendorView->configure();
        return show(vc);
    }
    // The same paging as pagedArchive() but without regard to the sort order: ids start at page *
    // 100, and a page outside the list of sizes is empty.
    static FakeStore::Handler pagedStore(std::vector<int> sizes) {
        return [sizes](const FakeStore::Request& r) {
            const int page = fieldInt(r, "page");
            const int n = page >= 1 && page <= int(sizes.size()) ? sizes[size_t(page - 1)] : 0;
            return FakeStore::Answer{vendorStoreAnswer(quint64(page * 100), n)};
        };
    }
};

TEST_F(VendorPage, PagesByScrollingAndShowsTheVendor) {
    env.store.setHandler(QStringLiteral("vendorStore"), pagedStore({8, 8, 1}));
    VendorVC* vc = openVendor();
    EXPECT_EQ(vc->title(), localizedText(QStringLiteral("shop")) + QStringLiteral(" آفتاب"));
    EXPECT_EQ(vc->vendorView->nameLabel->text(),
              localizedText(QStringLiteral("vendor")) + QStringLiteral(": آفتاب"));
    EXPECT_EQ(vc->vendorView->phoneLabel->text(),
              localizedText(QStringLiteral("phone")) + QStringLiteral(": 021"));
    ASSERT_TRUE(wait([&] { return vc->products().size() == 8; }));
    const auto first = env.store.last(QStringLiteral("vendorStore"));
    // The vendor's request names the store by vendor_id and has no level or id. It also starts
    // with exist at 1, where the category list starts with 0.
    EXPECT_EQ(first->fieldNames(),
              (QStringList{"action", "vendor_id", "page", "exist", "sort", "kva_lang"}));
    EXPECT_EQ(first->field(QStringLiteral("vendor_id")), QStringLiteral("7"));
    EXPECT_EQ(first->field(QStringLiteral("exist")), QStringLiteral("1"));
    EXPECT_EQ(first->field(QStringLiteral("sort")), QStringLiteral("date"));
    // Scrolling the footer into view asks for the next page.
    ListDriver::scroll(vc->collectionView, QPointF(0, 100000));
    ASSERT_TRUE(wait([&] { return vc->products().size() == 16; }));
    ListDriver::scroll(vc->collectionView, QPointF(0, 100000));
    ASSERT_TRUE(wait([&] { return vc->products().size() == 17; }));
    EXPECT_FALSE(vc->hasMore());
    EXPECT_EQ(pagesAsked(env.store, QStringLiteral("vendorStore")), (QStringList{"1", "2", "3"}));
    // Items 0 to 15 come from the two full pages, so item 16 is the first product of page 3, with
    // id 3 * 100 = 300.
    ASSERT_TRUE(ListDriver::tapItem(vc->collectionView, {0, 16}));
    auto* product = qobject_cast<ProductVC*>(top());
    ASSERT_TRUE(product);
    EXPECT_EQ(product->id, 300u);
}

// A failed first page gives the error box with its retry, as in the category list. A failed later
// page differs: no alert appears, and the footer alone offers the way on.
TEST_F(VendorPage, FailuresShowTheErrorBoxFirstAndKeepProductsLater) {
    for (const FaultCase& fault : kFaults) {
        SCOPED_TRACE(fault.name);
        env.store.setHandler(QStringLiteral("vendorStore"), pagedStore({8, 8}));
        env.store.setMode(QStringLiteral("vendorStore"), fault.mode);
        VendorVC* vc = openVendor();
        ASSERT_TRUE(wait([&] { return hasMessage(vc, apiErrorText()); }));
        env.store.setMode(QStringLiteral("vendorStore"), FakeStore::Mode::Answer);
        env.store.releaseStalls();
        ASSERT_TRUE(Driver::tapText(vc, localizedText(QStringLiteral("retry"))));
        ASSERT_TRUE(wait([&] { return vc->products().size() == 8; }));

        env.store.setMode(QStringLiteral("vendorStore"), fault.mode);
        ListDriver::scroll(vc->collectionView, QPointF(0, 100000));
        ASSERT_TRUE(wait([&] { return !vc->isLoading() && env.store.count("vendorStore") >= 2; }));
        const int failedAt = env.store.count(QStringLiteral("vendorStore"));
        ASSERT_TRUE(wait([&] { return !vc->isLoading(); }));
        EXPECT_EQ(vc->products().size(), 8);
        // More pages must still be expected after the failure, or the footer would go and leave
        // nothing to tap.
        EXPECT_TRUE(vc->hasMore());
        EXPECT_FALSE(alertShown());
        env.store.setMode(QStringLiteral("vendorStore"), FakeStore::Mode::Answer);
        env.store.releaseStalls();
        // Showing the footer again asks for nothing by itself; the tap on it asks again.
        ListDriver::scroll(vc->collectionView, QPointF(0, -100));
        ListDriver::scroll(vc->collectionView, QPointF(0, 100000));
        // A scroll that asks for a page sets the loading flag at once, so a flag still off right
        // after the scroll shows that nothing was sent.
        EXPECT_FALSE(vc->isLoading());
        ASSERT_TRUE(ListDriver::tapItem(vc->collectionView, {1, 0}));
        ASSERT_TRUE(wait([&] { return vc->products().size() == 16; }));
        EXPECT_GT(env.store.count(QStringLiteral("vendorStore")), failedAt);
        // Empties the log for the next fault, whose checks count requests from zero again.
        env.store.clearRequests();
    }
}

TEST_F(VendorPage, ATallWindowAsksWhileTheFooterIsInViewAndAFailedPageWaitsForATap) {
    // Eight cards leave the footer in view of an 1800-point window: no scroll ever comes.
    env.store.setHandler(QStringLiteral("vendorStore"), pagedStore({8, 8, 1}));
    VendorVC* vc = openVendor();
    window->resize(390, 1800);
    // Page 2 comes without a scroll because the footer is still in view after page 1. Sixteen
    // cards then push it out of view, so the asking stops there and the pages are 1 and 2, not 3.
    ASSERT_TRUE(wait([&] { return vc->products().size() == 16; }));
    EXPECT_EQ(pagesAsked(env.store, QStringLiteral("vendorStore")), (QStringList{"1", "2"}));

    // A failed page stays failed, footer in view or not, until the person taps the footer.
    env.store.setMode(QStringLiteral("vendorStore"), FakeStore::Mode::Html500);
    ListDriver::scroll(vc->collectionView, QPointF(0, 100000));
    // Checked with no wait between: the scroll itself must start the request. This also makes sure
    // that the wait below sees a load that really began.
    EXPECT_TRUE(vc->isLoading());
    ASSERT_TRUE(wait([&] { return !vc->isLoading(); }));
    const int failedAt = env.store.count(QStringLiteral("vendorStore"));
    env.store.setMode(QStringLiteral("vendorStore"), FakeStore::Mode::Answer);
    ListDriver::scroll(vc->collectionView, QPointF(0, -50));
    ListDriver::scroll(vc->collectionView, QPointF(0, 100000));
    EXPECT_FALSE(vc->isLoading());
    EXPECT_EQ(vc->products().size(), 16);
    ASSERT_TRUE(ListDriver::tapItem(vc->collectionView, {1, 0}));
    // Page 3 holds a single product, so the tap brings the list from 16 to 17.
    ASSERT_TRUE(wait([&] { return vc->products().size() == 17; }));
    EXPECT_GT(env.store.count(QStringLiteral("vendorStore")), failedAt);
}

// Opens the search screen and types searches into it the way a person would: text, focus, Return.
class Search : public ProductLists {
protected:
    SearchVC* openSearch() { return show(new SearchVC()); }
    static void searchFor(SearchVC* vc, const QString& text) {
        vc->searchBar->setText(text);
        // Return goes to the field a person has typed in.
        vc->searchBar->setFocus();
        Driver::key(vc->searchBar, Qt::Key_Return);
    }
};

TEST_F(Search, SearchesOnReturnAndShowsResultsOrTheEmptyMessage) {
    // Three kinds of answer by the text searched: an empty list with status true, status false
    // with no data at all, and status false with four products. The first two must both end in the
    // empty message, the last in results.
    env.store.setHandler(QStringLiteral("search"), [](const FakeStore::Request& r) {
        const QString q = r.field(QStringLiteral("query")).value_or(QString());
        if (q == QStringLiteral("هیچ"))
            return FakeStore::Answer{R"({"status":true,"data":[]})"};
        if (q == QStringLiteral("none"))
            return FakeStore::Answer{R"({"status":false})"};
        return FakeStore::Answer{
            QByteArray::fromStdString(R"({"status":false,"data":)" + productList(1, 4) + "}")};
    });
    SearchVC* vc = openSearch();
    ASSERT_TRUE(vc->navigationItem()->titleView() == vc->searchBar);
    // The last text searched starts empty, so an empty search sends nothing.
    searchFor(vc, QString());
    // Gives a request sent by mistake the chance to go out before the count is read.
    processEvents();
    EXPECT_EQ(env.store.count(QStringLiteral("search")), 0);
    searchFor(vc, QStringLiteral("گوشی"));
    ASSERT_TRUE(wait([&] { return vc->products.size() == 4; }));
    EXPECT_EQ(env.store.last(QStringLiteral("search"))->fieldNames(),
              (QStringList{"action", "query", "kva_lang"}));
    // The same text again sends nothing.
    searchFor(vc, QStringLiteral("گوشی"));
    processEvents();
    EXPECT_EQ(env.store.count(QStringLiteral("search")), 1);
    // The two texts differ from each other and from the search before them, so neither is held
    // back as a repeat.
    for (const QString& empty : {QStringLiteral("هیچ"), QStringLiteral("none")}) {
        searchFor(vc, empty);
        ASSERT_TRUE(
            wait([&] { return hasMessage(vc, localizedText(QStringLiteral("nosearchresult"))); }));
        EXPECT_TRUE(vc->products.isEmpty());
        // Editing again takes the message away.
        vc->searchBar->setFocus();
        processEvents();
        EXPECT_FALSE(toolkit::viewWithTag(vc, messageViewTag));
    }
    searchFor(vc, QStringLiteral("x"));
    ASSERT_TRUE(wait([&] { return vc->products.size() == 4; }));
    ASSERT_TRUE(ListDriver::tapItem(vc->collectionView, {0, 2}));
    auto* product = qobject_cast<ProductVC*>(top());
    ASSERT_TRUE(product);
    // The products run from id 1 to 4, so item 2 is id 3.
    EXPECT_EQ(product->id, 3u);
}

TEST_F(Search, PushedOverAScreenTheFieldLeavesTheBackButtonFreeInBothDirections) {
    for (const bool rtl : {true, false}) {
        SCOPED_TRACE(rtl ? "rtl" : "ltr");
        env.defaults.setValue(QStringLiteral("Direction"),
                              rtl ? QStringLiteral("rtl") : QStringLiteral("ltr"));
        // Set before the screens are made, so that they are built and laid out in this direction.
        QGuiApplication::setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
        // A plain screen goes below the search, since the bar shows a back button only when there
        // is a screen to go back to.
        auto* root = show(new toolkit::ViewController());
        auto* vc = new SearchVC();
        nav->pushViewController(vc, false);
        ASSERT_EQ(top(), vc);
        toolkit::NavigationBar* bar = nav->navigationBar();
        toolkit::Button* back = bar->backButton();
        ASSERT_TRUE(back);
        // With the bar as its parent, the field's geometry is in the bar's own coordinates, so it
        // can be compared with the bar's rectangle below.
        ASSERT_EQ(vc->searchBar->parentWidget(), bar);
        EXPECT_FALSE(vc->searchBar->geometry().intersects(back->geometry()));
        EXPECT_TRUE(bar->rect().contains(vc->searchBar->geometry()));
        // The field is as wide as the bar leaves room for, up to 240 points.
        EXPECT_EQ(vc->searchBar->width(), 240);
        Driver::tap(back);
        EXPECT_EQ(top(), root);
    }
    // The layout direction belongs to the whole application, so it is set back for the tests that
    // follow.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
}

// The older search gives six products from id 500 and the newer two from id 1, so both the count
// and the first id show whose answer is on the screen.
TEST_F(Search, TwoQuickSearchesAnsweredOutOfOrderShowTheNewer) {
    env.store.setHandler(QStringLiteral("search"), [](const FakeStore::Request& r) {
        const bool older = r.field(QStringLiteral("query")) == QStringLiteral("old");
        return FakeStore::Answer{QByteArray::fromStdString(
            R"({"status":true,"data":)" + productList(older ? 500 : 1, older ? 6 : 2) + "}")};
    });
    // Holds just the first search. The second is answered at once and so comes back before it.
    env.store.failNext(QStringLiteral("search"), FakeStore::Mode::Stall);
    SearchVC* vc = openSearch();
    searchFor(vc, QStringLiteral("old"));
    ASSERT_TRUE(wait([&] { return env.store.stalledNow() == 1; }));
    searchFor(vc, QStringLiteral("new"));
    ASSERT_TRUE(wait([&] { return vc->products.size() == 2; }));
    env.store.releaseStalls();
    // Waits until the older reply has come in as well; before that, the checks would say nothing
    // about how it is treated.
    ASSERT_TRUE(waitForReplies(2));
    EXPECT_EQ(vc->products.size(), 2);
    EXPECT_EQ(vc->products.first().id, 1u);
    // The older answer, though dropped, must not leave the loading view on the screen.
    EXPECT_FALSE(toolkit::viewWithTag(vc, loadingViewTag));
}

TEST_F(Search, FailuresShowTheErrorBoxAndRetrySearchesTheSameText) {
    env.store.setHandler(QStringLiteral("search"), [](const FakeStore::Request&) {
        return FakeStore::Answer{
            QByteArray::fromStdString(R"({"status":true,"data":)" + productList(1, 3) + "}")};
    });
    for (const FaultCase& fault : kFaults) {
        SCOPED_TRACE(fault.name);
        SearchVC* vc = openSearch();
        searchFor(vc, QStringLiteral("a"));
        // A first search that succeeds puts products on the screen, so that the failure after it
        // has something to clear.
        ASSERT_TRUE(wait([&] { return vc->products.size() == 3; }));
        env.store.setMode(QStringLiteral("search"), fault.mode);
        // The text has to differ from "a", because the same text again sends nothing.
        searchFor(vc, QStringLiteral("b"));
        ASSERT_TRUE(wait([&] { return hasMessage(vc, apiErrorText()); }));
        EXPECT_TRUE(vc->products.isEmpty()); // the old results are gone
        env.store.setMode(QStringLiteral("search"), FakeStore::Mode::Answer);
        env.store.releaseStalls();
        // Retry must send the text already searched for, although Return with an unchanged text
        // would not.
        ASSERT_TRUE(Driver::tapText(vc, localizedText(QStringLiteral("retry"))));
        ASSERT_TRUE(wait([&] { return vc->products.size() == 3; }));
        EXPECT_EQ(env.store.last(QStringLiteral("search"))->field(QStringLiteral("query")),
                  QStringLiteral("b"));
    }
}

} // namespace

namespace {

// The cards and the header bar follow the stored direction: mirrored in right to left.
TEST_F(ProductLists, CardsAndHeaderBarFollowTheDirection) {
    for (const bool rtl : {true, false}) {
        SCOPED_TRACE(rtl ? "rtl" : "ltr");
        // As the start-up does: the stored direction sets the application's, which the
        // screens follow.
        env.defaults.setValue(QStringLiteral("Direction"),
                              rtl ? QStringLiteral("rtl") : QStringLiteral("ltr"));
        QGuiApplication::setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
        env.store.setHandler(QStringLiteral("archive"), pagedArchive({3}));
        SubCategoryVC* vc = openCategory();
        ASSERT_TRUE(wait([&] { return vc->items().size() == 3; }));
        auto* card = qobject_cast<SubCategoryCVCell*>(vc->collectionView->cellForItem({0, 0}));
        ASSERT_TRUE(card);
        const int w = card->width();
        // The distances below are worked out from this width, so the test stops here if the card
        // is not as wide as the 390-point window.
        ASSERT_EQ(w, 390);
        const QRect image = card->productImage->geometry();
        EXPECT_EQ(image.size(), QSize(100, 100));
        // QRect's right() is left + width - 1, hence the extra 1 in the distance from the right
        // edge. In right to left the 100-point image spans 275 to 374, and 390 - 374 - 1 = 15, the
        // same margin as at the left in the other direction.
        EXPECT_EQ(rtl ? w - image.right() - 1 : image.left(), 15);
        EXPECT_EQ(card->faName->textAlignment(),
                  rtl ? toolkit::TextAlignment::Right : toolkit::TextAlignment::Left);
        // The price sits 8 points inside the trailing edge.
        const QRect price = card->priceLabel->geometry();
        EXPECT_EQ(rtl ? price.left() : w - price.right() - 1, 8);

        CategoryHeaderView* bar = vc->headerView;
        EXPECT_EQ(bar->height(), 50);
        EXPECT_EQ(bar->typeButton->width(), 60);
        EXPECT_EQ(bar->sortButton->width(), 165); // (390 - 60) / 2
        EXPECT_EQ(bar->filterButton->width(), 165);
        // The three buttons fill the bar, 60 + 165 + 165 = 390, so the one that starts at 0 shows
        // the order. It is the type button in right to left and the filter button in left to
        // right.
        const bool typeAtLeft = bar->typeButton->geometry().left() == 0;
        const bool filterAtLeft = bar->filterButton->geometry().left() == 0;
        EXPECT_EQ(typeAtLeft, rtl);
        EXPECT_EQ(filterAtLeft, !rtl);
        // The icon at the button's leading edge.
        const QRect icon = bar->iconOf(bar->sortButton)->geometry();
        // Measured inside the button, not the bar: in right to left the icon's last point is 156,
        // and 165 - 156 - 1 = 8.
        EXPECT_EQ(rtl ? bar->sortButton->width() - icon.right() - 1 : icon.left(), 8);
    }
    // Puts the application's direction back, as later tests in the same process would otherwise
    // depend on this one.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
}

} // namespace
