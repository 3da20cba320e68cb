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

// Once with the heart, the sign-in and the delete double-clicked (the heart stays filled), once
// with Enter pressed on each and a click at once.
class WishlistRoad : public testing::TestWithParam<Activation> {};

TEST_P(WishlistRoad, AProductGoesOnTheWishlistAfterSignInAndComesOffAgain) {
    Shop shop;
    shop.activation = GetParam();
    quint64 product = 0;
    ASSERT_TRUE(walkWishlist(shop, QStringLiteral("fa"), &product));
    expectStoreDidWhatWasAsked(shop);
    const QJsonObject records = shop.store.records();
    EXPECT_FALSE(wishlistInRecords(records, kDemoUser).contains(qint64(product)));
    // One add and one delete reached the store.
    const QJsonObject actions = records.value(QLatin1String("actions")).toObject();
    EXPECT_EQ(actions.value(QLatin1String("addToWishlist")).toInt(), 1);
    EXPECT_EQ(actions.value(QLatin1String("removeFromWishlist")).toInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Hurried, WishlistRoad, testing::ValuesIn(hurriedActivations),
                         activationName);

TEST_F(WishlistRoad, UnderFaultsTheRoadEndsAtTheFailureTextAndNothingIsDoubled) {
    for (const FaultSeed& s :
         {FaultSeed{2u, "the product in the wishlist"},
          FaultSeed{11u, "the product off the wishlist"}, FaultSeed{4u, nullptr}}) {
        SCOPED_TRACE(s.seed);
        Shop shop(faultyStore(s.seed));
        walkWishlist(shop, QStringLiteral("fa"));
        shop.expectEnding(s.endsAt);
        expectStoreDidWhatWasAsked(shop);
        expectNoWishlistDoubles(shop.store.records());
    }
}
