// The profile road against the demo store program: the wallet top-up through the store's page,
// the recently viewed products, the announcements and the sign-out.
#include "ProfileRoad.h"

using namespace korvana;
using namespace korvana::test;
using namespace korvana::test::roads;

// Once with the sign-in and the top-up double-clicked, once with Enter pressed on each and a
// click at once: one charge either way.
class ProfileRoad : public testing::TestWithParam<Activation> {};

TEST_P(ProfileRoad, TopUpRecentlyViewedAnnouncementsAndSignOut) {
    Shop shop;
    shop.activation = GetParam();
    ProfileRoadSeen seen;
    ASSERT_TRUE(walkProfile(shop, QStringLiteral("fa"), &seen));
    expectStoreDidWhatWasAsked(shop);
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

INSTANTIATE_TEST_SUITE_P(Hurried, ProfileRoad, testing::ValuesIn(hurriedActivations),
                         activationName);

TEST_F(ProfileRoad, UnderFaultsTheRoadEndsAtTheFailureTextAndTheWalletIsChargedOnce) {
    for (const FaultSeed& s :
         {FaultSeed{8u, "signed in"}, FaultSeed{5u, "the wallet page in the browser"},
          FaultSeed{4u, "the announcements"}, FaultSeed{7u, nullptr}}) {
        SCOPED_TRACE(s.seed);
        Shop shop(faultyStore(s.seed));
        ProfileRoadSeen seen;
        walkProfile(shop, QStringLiteral("fa"), &seen);
        shop.expectEnding(s.endsAt);
        expectStoreDidWhatWasAsked(shop);
        const QJsonObject after = shop.store.records();
        const QList<QJsonObject> charges = walletCharges(after, kDemoUser);
        EXPECT_LE(charges.size(), 1);
        const qint64 credit =
            after.value(QLatin1String("credit")).toObject().value(kDemoUser).toInteger();
        if (seen.creditBefore) {
            EXPECT_LE(credit, *seen.creditBefore + kTopUp);
        }
    }
}
