// Browsing against the demo store program: the home page, a category in another order, a product
// and what it opens, and back to the list.
#include "BrowseRoad.h"

using namespace korvana;
using namespace korvana::test;

TEST(BrowseRoad, FromTheHomePageThroughASortedCategoryToAProductAndBack) {
    Shop shop;
    ASSERT_TRUE(shop.launch());
    const QJsonObject before = shop.store.records();
    EXPECT_TRUE(walkBrowse(shop, QStringLiteral("fa")));
    const QJsonObject after = shop.store.records();
    // Each page was asked for once: the list in two orders, one product and what it opened;
    // going back asked for nothing again.
    const struct {
        const char* action;
        qint64 times;
    } asked[] = {{"archive", 2}, {"single", 1}, {"singleComment", 1}, {"getContent", 1}};
    for (const auto& a : asked)
        EXPECT_EQ(browse::carriedOut(before, after, a.action), a.times) << a.action;
    // Browsing changes nothing in the store.
    expectStoreDidWhatWasAsked(shop);
}

TEST(BrowseRoad, UnderFaultsEndsAtTheFailureMessageOrAtItsEnd) {
    browse::walkUnderFaults(
        {{8u, "the list in its new order"}, {1u, "the product page"}, {9u, nullptr}}, walkBrowse);
}
