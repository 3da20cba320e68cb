// A purchase against the demo store program: two products into the cart, quantities changed, a
// sign-in by code at checkout, an address added and edited, the payment step, the gateway and
// the new order in the history; then the store's records of it.
#include "PurchaseRoad.h"

using namespace korvana;
using namespace korvana::test;

namespace {

QJsonArray ordersOf(const QJsonObject& records, const QString& user) {
    return records.value(QLatin1String("orders")).toObject().value(user).toArray();
}

// The [id, quantity] pairs of a list of lines, checked for an id held twice.
QMap<qint64, qint64> linesById(const QJsonArray& lines) {
    QMap<qint64, qint64> byId;
    for (const QJsonValue& line : lines) {
        const qint64 id = line.toArray().at(0).toInteger();
        EXPECT_FALSE(byId.contains(id)) << "product " << id << " on two lines";
        byId.insert(id, line.toArray().at(1).toInteger());
    }
    return byId;
}

} // namespace

// Once with every state-changing control double-clicked, once with Enter pressed on it and a
// click at once: each action reaches the store once, with what the road asked.
class PurchaseRoad : public testing::TestWithParam<Activation> {};

TEST_P(PurchaseRoad, FromTheProductPagesToTheNewOrderInTheHistory) {
    Shop shop(DemoStoreProcess::Options{.faults = {}, .codeMode = true});
    shop.activation = GetParam();
    ASSERT_TRUE(shop.launch());
    ASSERT_TRUE(walkPurchase(shop, QStringLiteral("fa")));
    expectStoreDidWhatWasAsked(shop);

    const QJsonObject records = shop.store.records();
    // One order, charged once and paid at the gateway, with the wallet's part and the note.
    const QJsonArray charges = records.value(QLatin1String("charges")).toArray();
    ASSERT_EQ(charges.size(), 1);
    const QJsonObject charge = charges.first().toObject();
    EXPECT_EQ(charge.value(QLatin1String("user")).toString(), purchase::mobile);
    EXPECT_TRUE(charge.value(QLatin1String("paid")).toBool());
    EXPECT_GT(charge.value(QLatin1String("wallet")).toInteger(), 0);
    EXPECT_EQ(charge.value(QLatin1String("note")).toString(),
              purchase::orderNote(QStringLiteral("fa")));
    const QJsonArray orders = ordersOf(records, purchase::mobile);
    ASSERT_EQ(orders.size(), 1);
    EXPECT_EQ(orders.first().toObject().value(QLatin1String("order_id")).toInteger(),
              charge.value(QLatin1String("id")).toInteger());
    EXPECT_EQ(orders.first().toObject().value(QLatin1String("status")).toString(),
              QStringLiteral("processing"));

    // The order took the cart filled before the sign-in, with the quantities chosen on the cart
    // tab, each product once; the cart is empty now, the one filled as a guest too.
    const QMap<qint64, qint64> charged = linesById(charge.value(QLatin1String("lines")).toArray());
    EXPECT_EQ(charged.value(qint64(purchase::simpleProduct)), purchase::simpleQuantity);
    EXPECT_EQ(charged.value(qint64(purchase::chosenVariation)), purchase::variationQuantity);
    const QJsonObject carts = records.value(QLatin1String("carts")).toObject();
    for (auto it = carts.begin(); it != carts.end(); ++it)
        EXPECT_TRUE(it.value().toArray().isEmpty()) << "the cart of " << it.key().toStdString();
    const QJsonObject actions = records.value(QLatin1String("actions")).toObject();
    EXPECT_EQ(actions.value(QLatin1String("add_to_cart")).toInt(), 2);
    EXPECT_EQ(actions.value(QLatin1String("goPayment")).toInt(), 1);
    EXPECT_EQ(actions.value(QLatin1String("edit_address")).toInt(), 2);
}

INSTANTIATE_TEST_SUITE_P(Hurried, PurchaseRoad, testing::ValuesIn(hurriedActivations),
                         activationName);

// Under faults the walk ends where its seed says, at the app's failure message or at its end;
// whatever the store carried out is what the road asked, once, and no line holds more than the
// road asked for.
TEST_F(PurchaseRoad, UnderFaultsEndsAtTheFailureMessageWithNothingDoubled) {
    for (const FaultSeed& s :
         {FaultSeed{50u, "the simple product in the cart badge"},
          FaultSeed{9u, "the variation in the cart badge"}, FaultSeed{5u, "the verification page"},
          FaultSeed{12u, "the shipping step with the new address"},
          FaultSeed{7u, "the payment step"}, FaultSeed{29u, nullptr}}) {
        SCOPED_TRACE(s.seed);
        Shop shop(faultyStore(s.seed, true));
        if (shop.launch())
            walkPurchase(shop, QStringLiteral("fa"));
        shop.expectEnding(s.endsAt);
        expectStoreDidWhatWasAsked(shop);
        const QJsonObject after = shop.store.records();
        const QJsonObject carts = after.value(QLatin1String("carts")).toObject();
        QList<QJsonArray> lists;
        for (auto it = carts.begin(); it != carts.end(); ++it)
            lists.append(it.value().toArray());
        for (const QJsonValue& charge : after.value(QLatin1String("charges")).toArray())
            lists.append(charge.toObject().value(QLatin1String("lines")).toArray());
        for (const QJsonArray& lines : lists) {
            const QMap<qint64, qint64> byId = linesById(lines);
            EXPECT_LE(byId.value(qint64(purchase::simpleProduct)), purchase::simpleQuantity);
            EXPECT_LE(byId.value(qint64(purchase::chosenVariation)), purchase::variationQuantity);
        }
    }
}
