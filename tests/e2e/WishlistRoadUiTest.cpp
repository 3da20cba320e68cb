// The wishlist road against the demo store program: a product from the home page put on the
// wishlist after the sign-in the store asks for, then taken off in the profile.
#include "ProfileRoad.h"

using namespace korvana;
using namespace korvana::test;
using namespace korvana::test::roads;

namespace {

// No product is on a wishlist twice, in the store's records.
void expectNoWishlistDoubles(const QJsonObject& records) {
    const QJsonObject lists = records.value(QLatin1String("wishlists")).toObject();
    for (auto it = lists.begin(); it != lists.end(); ++it) {
        const QList<qint64> ids = wishlistInRecords(records, it.key());
        EXPECT_EQ(QSet<qint64>(ids.begin(), ids.end()).size(), ids.size())
            << it.key().toStdString();
    }
}

} // namespace

TEST(WishlistRoad, AProductGoesOnTheWishlistAfterSignInAndComesOffAgain) {
    Shop shop;
    quint64 product = 0;
    ASSERT_TRUE(walkWishlist(shop, QStringLiteral("fa"), &product));
    const QJsonObject records = shop.store.records();
    EXPECT_FALSE(wishlistInRecords(records, kDemoUser).contains(qint64(product)));
    // One add and one delete reached the store.
    const QJsonObject actions = records.value(QLatin1String("actions")).toObject();
    EXPECT_EQ(actions.value(QLatin1String("addToWishlist")).toInt(), 1);
    EXPECT_EQ(actions.value(QLatin1String("removeFromWishlist")).toInt(), 1);
}

TEST(WishlistRoad, UnderFaultsTheRoadEndsAtTheFailureTextAndNothingIsDoubled) {
    // As the road runs now, a fault of seed 5 meets the add and one of seed 7 the delete.
    for (unsigned seed : {5u, 7u}) {
        SCOPED_TRACE(seed);
        Shop shop(faultyStore(seed));
        const QJsonObject before = shop.store.records();
        walkWishlist(shop, QStringLiteral("fa"));
        shop.expectRightEnding();
        const QJsonObject after = shop.store.records();
        expectNothingDoubled(before, after);
        expectNoWishlistDoubles(after);
    }
}
