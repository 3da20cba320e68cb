// The profile road against the demo store program: the wallet top-up through the store's page,
// the recently viewed products, the announcements and the sign-out.
#include "ProfileRoad.h"

using namespace korvana;
using namespace korvana::test;
using namespace korvana::test::roads;

TEST(ProfileRoad, TopUpRecentlyViewedAnnouncementsAndSignOut) {
    Shop shop;
    ProfileRoadSeen seen;
    ASSERT_TRUE(walkProfile(shop, QStringLiteral("fa"), &seen));
    const QJsonObject records = shop.store.records();
    // One top-up of the typed amount, paid once by the page, and the credit grew by it.
    const QList<QJsonObject> charges = walletCharges(records, kDemoUser);
    ASSERT_EQ(charges.size(), 1);
    EXPECT_EQ(charges.at(0).value(QLatin1String("amount")).toInteger(), kTopUp);
    EXPECT_TRUE(charges.at(0).value(QLatin1String("paid")).toBool());
    ASSERT_TRUE(seen.creditBefore);
    EXPECT_EQ(records.value(QLatin1String("credit")).toObject().value(kDemoUser).toInteger(),
              *seen.creditBefore + kTopUp);
}

TEST(ProfileRoad, UnderFaultsTheRoadEndsAtTheFailureTextAndTheWalletIsChargedOnce) {
    // As the road runs now, a fault of seed 7 meets the recently viewed list and one of seed 10
    // the top-up.
    for (unsigned seed : {7u, 10u}) {
        SCOPED_TRACE(seed);
        Shop shop(faultyStore(seed));
        const QJsonObject before = shop.store.records();
        ProfileRoadSeen seen;
        walkProfile(shop, QStringLiteral("fa"), &seen);
        shop.expectRightEnding();
        const QJsonObject after = shop.store.records();
        expectNothingDoubled(before, after);
        const QList<QJsonObject> charges = walletCharges(after, kDemoUser);
        EXPECT_LE(charges.size(), 1);
        const qint64 credit =
            after.value(QLatin1String("credit")).toObject().value(kDemoUser).toInteger();
        if (seen.creditBefore) {
            EXPECT_LE(credit, *seen.creditBefore + kTopUp);
        }
    }
}
