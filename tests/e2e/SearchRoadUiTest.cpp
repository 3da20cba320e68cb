// Searching against the demo store program: words that find products in both scripts, one that
// finds nothing, a product found, its vendor's store and another product of that vendor.
#include "BrowseRoad.h"

using namespace korvana;
using namespace korvana::test;

TEST(SearchRoad, FindsProductsAndNothingThenWalksToTheVendorAndAnotherProduct) {
    Shop shop;
    ASSERT_TRUE(shop.launch());
    const QJsonObject before = shop.store.records();
    EXPECT_TRUE(walkSearch(shop, QStringLiteral("fa")));
    const QJsonObject after = shop.store.records();
    // One request per search, per product page and for the vendor's first page.
    EXPECT_EQ(browse::carriedOut(before, after, "search"), 3);
    EXPECT_EQ(browse::carriedOut(before, after, "single"), 2);
    EXPECT_EQ(browse::carriedOut(before, after, "vendorStore"), 1);
    expectStoreDidWhatWasAsked(shop);
}

TEST(SearchRoad, UnderFaultsEndsAtTheFailureMessageOrAtItsEnd) {
    browse::walkUnderFaults({{1u, "the products found"}, {9u, "the vendor's store"}, {6u, nullptr}},
                            walkSearch);
}
