/*
 * Exercises the catalogue's plain logic with values built in memory, without a window, a store or
 * a clock. The paging tests play the part of a screen: restart, take a ticket with begin, hand the
 * answer back with finish, then look at what is held and whether another fetch is allowed. The
 * sort, category-row and parent-page tests call static functions and compare results by index, so
 * the order of the tables here is part of what is checked. An absent optional and an empty list
 * mean different things throughout, and several cases differ in nothing else.
 */
#include "catalogue/CategoryRows.h"
#include "catalogue/ParentCategoryLayout.h"
#include "catalogue/ProductPaging.h"

#include <gtest/gtest.h>

using namespace korvana;
using Outcome = ProductPaging::Outcome;

namespace {

// Ids run upwards from firstId and the other fields keep their defaults, so products(8, 9) holds
// ids 9 to 16. With n at 0 the list is empty, which paging treats as an answer and not as a
// failure.
QList<SubCategoryData> products(int n, quint64 firstId = 1) {
    QList<SubCategoryData> out;
    for (int i = 0; i < n; ++i) {
        SubCategoryData p;
        p.id = firstId + quint64(i);
        out.append(p);
    }
    return out;
}

} // namespace

TEST(ProductPagingTest, PagesFollowThePagesReceived) {
    // One request and the state expected after it. nextPage is the page a following request would
    // ask for, compared with pagesReceived() + 1.
    struct Step {
        int received; // products in the answer; -1 a failure
        Outcome outcome;
        qint64 nextPage;
        bool hasMore;
    };
    // Eight products leave more to fetch while five or three end the list. An empty page still
    // counts as received: after three full pages the empty fourth gives a next page of 5. A
    // failure does not count, so the page to ask for stays where it was.
    const struct {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"empty first page", {{0, Outcome::EmptyFirstPage, 2, false}}},
        {"short first page", {{5, Outcome::Ended, 2, false}}},
        {"three pages",
         {{8, Outcome::Appended, 2, true},
          {8, Outcome::Appended, 3, true},
          {8, Outcome::Appended, 4, true},
          {0, Outcome::Ended, 5, false}}},
        // 12 products held still ask for page 2 when counted by products; by pages it is 3.
        {"page of twelve", {{12, Outcome::Appended, 2, true}, {3, Outcome::Ended, 3, false}}},
        {"failed first then retried",
         {{-1, Outcome::FailedFirstPage, 1, true}, {8, Outcome::Appended, 2, true}}},
        {"failed later page keeps products",
         {{8, Outcome::Appended, 2, true}, {-1, Outcome::FailedLaterPage, 2, true}}},
    };
    for (const auto& c : cases) {
        ProductPaging paging;
        paging.restart();
        int held = 0;
        for (const Step& s : c.steps) {
            // A failed step must leave fetching possible, or the retry cases would stop here at
            // their second step.
            ASSERT_TRUE(paging.canFetch()) << c.name;
            const auto ticket = paging.begin();
            EXPECT_TRUE(paging.isLoading());
            EXPECT_FALSE(paging.canFetch());
            // A failure is nullopt and an empty page is an empty list. Ids continue from what is
            // already held, so the second page of eight starts at id 9.
            const auto answer =
                s.received < 0 ? std::nullopt : std::optional(products(s.received, held + 1));
            EXPECT_EQ(paging.finish(ticket, answer), s.outcome) << c.name;
            // The -1 of a failed step must not lower the count, since a failure keeps the products
            // already held.
            held += std::max(0, s.received);
            EXPECT_EQ(paging.items().size(), held) << c.name;
            EXPECT_EQ(paging.pagesReceived() + 1, s.nextPage) << c.name;
            EXPECT_EQ(paging.hasMore(), s.hasMore) << c.name;
            EXPECT_FALSE(paging.isLoading());
        }
    }
}

// A restart makes tickets handed out earlier stale. Both late answers, one with products and one a
// failure, must leave the items, the loading state and the failure flag of the newer request
// alone.
TEST(ProductPagingTest, AnOlderGenerationChangesNothing) {
    ProductPaging paging;
    paging.restart();
    const auto old = paging.begin();
    paging.restart(); // another sort order while page 1 is outstanding
    const auto fresh = paging.begin();
    EXPECT_EQ(fresh.page, 1);
    // The late products start at id 100 and the fresh ones at 1, so the check on the first item's
    // id would reveal a mix-up.
    EXPECT_EQ(paging.finish(old, products(8, 100)), Outcome::Stale);
    EXPECT_TRUE(paging.items().isEmpty());
    EXPECT_TRUE(paging.isLoading()); // the late answer does not end the new request's wait
    EXPECT_EQ(paging.finish(fresh, products(3)), Outcome::Ended);
    EXPECT_EQ(paging.items().first().id, 1u);
    // A failure of the old generation is as silent.
    EXPECT_EQ(paging.finish(old, std::nullopt), Outcome::Stale);
    EXPECT_FALSE(paging.failedSinceLastRequest());
}

// Separates two questions: canFetch asks whether a request is possible at all,
// canFetchAutomatically whether it may start without the user. A failure turns off the second
// alone, and the next success turns it on again.
TEST(ProductPagingTest, AFailedPageWaitsForATap) {
    ProductPaging paging;
    paging.restart();
    paging.finish(paging.begin(), products(8));
    EXPECT_TRUE(paging.canFetchAutomatically());
    paging.finish(paging.begin(), std::nullopt);
    EXPECT_TRUE(paging.canFetch());
    EXPECT_FALSE(paging.canFetchAutomatically());
    const auto again = paging.begin(); // the tap
    // The failed request was for page 2 and was not counted, so the tap asks for page 2 again and
    // no page is skipped.
    EXPECT_EQ(again.page, 2);
    paging.finish(again, products(8, 9));
    EXPECT_TRUE(paging.canFetchAutomatically());
    EXPECT_EQ(paging.items().size(), 16);
}

TEST(SortChoiceTest, KeysAndReports) {
    // Position is the sort index and case matters. The loop below reads this array up to
    // SortChoice::count, so a choice added there needs its key added here too.
    const char* keys[] = {"view", "sale", "featured", "Expensive", "Inexpensive", "date"};
    for (int i = 0; i < SortChoice::count; ++i)
        EXPECT_EQ(SortChoice::key(i), QLatin1String(keys[i]));
    EXPECT_EQ(SortChoice::key(SortChoice::initialIndex), QStringLiteral("date"));
    // An index outside the choices falls back to the date order.
    EXPECT_EQ(SortChoice::key(9), QStringLiteral("date"));
    EXPECT_EQ(SortChoice::titleKey(4), QStringLiteral("pircelowtohigh"));

    // What the sort sheet reports back, applied to a list that currently has exist false and index
    // 5. A nullopt flag means the sheet was closed, so its index 2 must be ignored.
    const struct {
        const char* name;
        std::optional<bool> exist;
        int index;
        bool restarts;
    } reports[] = {
        {"closed", std::nullopt, 2, false},
        {"accept unchanged", false, 5, false},
        {"only the flag", true, 5, true},
        {"only the order", false, 0, true},
    };
    for (const auto& r : reports) {
        bool exist = false;
        int index = 5;
        EXPECT_EQ(SortChoice::apply(r.exist, r.index, exist, index), r.restarts) << r.name;
        // The flag is dereferenced just for rows that restart, and those rows all carry a value.
        // For the others the current values must come through untouched.
        EXPECT_EQ(exist, r.restarts ? *r.exist : false) << r.name;
        EXPECT_EQ(index, r.restarts ? r.index : 5) << r.name;
    }
}

TEST(CategoryRowsTest, GroupsRowsAndRouting) {
    LayeredCategoryItem tree;
    // Child ids start at 100 in each group, so the third row of a group is id 102.
    auto group = [&](qint64 headId, int children) {
        LayeredCategoryItemData g;
        g.parent = {headId, QStringLiteral("head%1").arg(headId), QStringLiteral("h.png")};
        for (int i = 0; i < children; ++i)
            g.childs.append({quint64(100 + i), QStringLiteral("child%1").arg(i), QString()});
        tree.data.append(g);
    };
    // Sections 0 to 3 get no child, one child, three children, and a negative head without
    // children.
    group(1, 0);
    group(2, 1);
    group(3, 3);
    group(-3, 0);
    EXPECT_EQ(CategoryRows::numberOfSections(std::nullopt), 0);
    EXPECT_EQ(CategoryRows::numberOfSections(tree), 4);
    // A group without children shows its head as its single row. With children, the child rows
    // take the head's place, so three children give three rows and not four.
    EXPECT_EQ(CategoryRows::numberOfRows(tree, 0), 1);
    EXPECT_EQ(CategoryRows::numberOfRows(tree, 1), 1);
    EXPECT_EQ(CategoryRows::numberOfRows(tree, 2), 3);

    const auto head = CategoryRows::row(tree, 0, 0);
    ASSERT_TRUE(head);
    EXPECT_EQ(head->id, 1u);
    EXPECT_EQ(head->name, QStringLiteral("head1"));
    EXPECT_TRUE(head->separatorHidden);
    EXPECT_EQ(CategoryRows::row(tree, 1, 0)->name, QStringLiteral("child0"));
    EXPECT_TRUE(CategoryRows::row(tree, 1, 0)->separatorHidden);
    EXPECT_FALSE(CategoryRows::row(tree, 2, 0)->separatorHidden);
    EXPECT_FALSE(CategoryRows::row(tree, 2, 1)->separatorHidden);
    // The separator is hidden on the last row of a group, which is also why the single-row groups
    // above hide theirs.
    EXPECT_TRUE(CategoryRows::row(tree, 2, 2)->separatorHidden);
    EXPECT_EQ(CategoryRows::row(tree, 2, 2)->id, 102u);
    // A negative head shows but opens nothing.
    const auto negative = CategoryRows::row(tree, 3, 0);
    ASSERT_TRUE(negative);
    EXPECT_EQ(negative->name, QStringLiteral("head-3"));
    EXPECT_FALSE(negative->id);
    // Section 2 has rows 0 to 2 and the tree has sections 0 to 3, so both of these lie outside and
    // give no row.
    EXPECT_FALSE(CategoryRows::row(tree, 2, 3));
    EXPECT_FALSE(CategoryRows::row(tree, 7, 0));

    using B = CategoryRows::Browse;
    // The match is exact, including case; an unknown, empty or absent setting opens nothing.
    EXPECT_EQ(CategoryRows::browse(QStringLiteral("sub")), B::Sub);
    EXPECT_EQ(CategoryRows::browse(QStringLiteral("parent")), B::Parent);
    EXPECT_EQ(CategoryRows::browse(QStringLiteral("Sub")), B::None);
    EXPECT_EQ(CategoryRows::browse(QString()), B::None);
    EXPECT_EQ(CategoryRows::browse(std::nullopt), B::None);
}

TEST(ParentCategoryLayoutTest, SectionsRowsAndContent) {
    ParentCategoryItem item;
    EXPECT_FALSE(ParentCategoryLayout::hasContent(item)); // newest is the empty list
    item.newest.payload = ParentCategoryItemProduct{};
    EXPECT_FALSE(ParentCategoryLayout::hasContent(item)); // a newest box without products
    ParentCategoryItem best;
    best.bestSale = ParentCategoryItemProduct{};
    EXPECT_TRUE(ParentCategoryLayout::hasContent(best)); // a present box counts, even empty
    // Four sections are fixed: slider, banner group area, best-selling box and newest box. Each
    // accordion category adds one between the slider and the banners, so the two categories
    // further down give 6.
    EXPECT_EQ(ParentCategoryLayout::numberOfSections(best), 4);
    for (int s = 0; s < 4; ++s)
        EXPECT_EQ(ParentCategoryLayout::numberOfRows(best, s), 0) << s;

    ParentCategoryItem page;
    page.slider.append({QStringLiteral("s.png"), {}});
    // This category has no child list at all, which differs from an empty one; the next has two
    // children.
    page.accordionCats.append({QStringLiteral("a"), 1, std::nullopt, false});
    page.accordionCats.append(
        {QStringLiteral("b"), 2,
         QList<ParentCategoryItemCatChild>{{QStringLiteral("x"), 3}, {QStringLiteral("y"), 4}},
         false});
    page.ads.append({QStringLiteral("two"), {}});
    page.newest.payload = ParentCategoryItemProduct{products(3)};
    EXPECT_EQ(ParentCategoryLayout::numberOfSections(page), 6);
    EXPECT_EQ(ParentCategoryLayout::numberOfRows(page, 0), 1);
    EXPECT_EQ(ParentCategoryLayout::numberOfRows(page, 2), 1);
    page.accordionCats[1].isExpanded = true;
    // One header row plus the two children, now that the category is expanded.
    EXPECT_EQ(ParentCategoryLayout::numberOfRows(page, 2), 3);
    EXPECT_EQ(ParentCategoryLayout::numberOfRows(page, 3), 1); // an empty banner group
    EXPECT_EQ(ParentCategoryLayout::numberOfRows(page, 4), 0); // no best-selling box
    EXPECT_EQ(ParentCategoryLayout::numberOfRows(page, 5), 1);
    // Heights are for a table 390 wide: the slider takes half of that, 195.
    EXPECT_DOUBLE_EQ(ParentCategoryLayout::rowHeight(page, 0, 390), 195);
    EXPECT_DOUBLE_EQ(ParentCategoryLayout::rowHeight(page, 1, 390), 40);
    EXPECT_DOUBLE_EQ(ParentCategoryLayout::rowHeight(page, 3, 390), 156);
    EXPECT_DOUBLE_EQ(ParentCategoryLayout::rowHeight(page, 5, 390), 314);
    EXPECT_DOUBLE_EQ(ParentCategoryLayout::headerHeight(page, 0), 0);
    EXPECT_DOUBLE_EQ(ParentCategoryLayout::headerHeight(page, 1), 5);
    EXPECT_DOUBLE_EQ(ParentCategoryLayout::headerHeight(page, 3), 5);

    SubCategoryData p = products(1, 77).first();
    p.title = QStringLiteral("t");
    p.EN_title = QStringLiteral("e");
    p.in_stock = true;
    p.regular_price = ISQuantum::integer(5);
    const IndexItemProductBox box = ParentCategoryLayout::productBoxItem(p);
    EXPECT_EQ(box.id, 77u);
    EXPECT_EQ(box.title, QStringLiteral("t"));
    EXPECT_TRUE(box.inStock);
    ASSERT_TRUE(box.type);
    // The type is present but empty, so a cell that reads it finds a value.
    EXPECT_TRUE(box.type->isEmpty());
    EXPECT_EQ(box.regularPrice, ISQuantum::integer(5));
}
