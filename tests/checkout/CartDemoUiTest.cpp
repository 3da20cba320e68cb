// The demo store's cart as the checkout sees it: a variation is a line of its own at its own
// price, and a sign-in at checkout keeps the cart filled as a guest.
#include "DemoStore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

using Form = std::map<std::string, std::string>;

// Sends form fields straight to a DemoStore object and reads the JSON it returns, without a
// network or a screen. gtest builds a new fixture for each test, so each has its own store member.
// ask() carries the requests, itemsOf() and lineOf() pick the cart lines out of an answer, and
// signInByCode() runs the two-step sign-in whose token later requests need. Some tests also write
// to the store's state directly, to skip steps they do not check.
class CartDemo : public testing::Test {
protected:
    QJsonObject ask(Form form) {
        // The form is taken by value because a language is added to it; emplace() keeps a kva_lang
        // that the caller has already set.
        form.emplace("kva_lang", "fa");
        return QJsonDocument::fromJson(store.answer(form, QStringLiteral("http://127.0.0.1:1")))
            .object();
    }
    static QJsonArray itemsOf(const QJsonObject& cart) {
        return cart.value(QLatin1String("data")).toObject().value(QLatin1String("items")).toArray();
    }
    static QJsonObject lineOf(const QJsonObject& cart, qint64 id) {
        for (const QJsonValue& line : itemsOf(cart))
            if (line.toObject().value(QLatin1String("id")).toInteger() == id)
                return line.toObject();
        // An empty object stands for "no such line", so a test can check isEmpty() before it
        // trusts the fields.
        return {};
    }
    // Signs the mobile account in by its code, from the device `guest`; its token.
    QString signInByCode(const std::string& guest) {
        // Set before the first request, and left on for the rest of the test.
        store.state().codeMode = true;
        const QJsonObject sent =
            ask({{"action", "forgetPass"}, {"email", "09120000000"}, {"googleID", guest}});
        const QString token = sent.value(QLatin1String("data"))
                                  .toObject()
                                  .value(QLatin1String("user"))
                                  .toObject()
                                  .value(QLatin1String("userToken"))
                                  .toString();
        // The token from the first answer is the one confirmed here, so the same token is returned
        // to the caller afterwards.
        const QJsonObject verified = ask({{"action", "verify"},
                                          {"userToken", token.toStdString()},
                                          {"code", "12345"},
                                          {"googleID", guest}});
        // An ASSERT cannot be used in a function that returns a value, so a failed sign-in is
        // recorded and the test goes on.
        EXPECT_TRUE(verified.value(QLatin1String("status")).toBool());
        return token;
    }

    demo::DemoStore store;
};

} // namespace

TEST_F(CartDemo, AVariationIsALineAtItsOwnPriceAndTheSoldOutOneIsRefused) {
    const Form add{
        {"action", "add_to_cart"}, {"googleID", "G"}, {"product_id", "2003"}, {"quantity", "1"}};
    // Each request starts from a copy of the shared form, so one variation_id does not leak into
    // the next request.
    Form small = add;
    small["variation_id"] = "20031";
    const QJsonObject cart = ask(small);
    // The line is found by the variation's id, 20031, not by the product's id, 2003.
    const QJsonObject line = lineOf(cart, 20031);
    ASSERT_FALSE(line.isEmpty());
    EXPECT_EQ(line.value(QLatin1String("regular_price")).toInteger(), 3200000);
    EXPECT_EQ(line.value(QLatin1String("en_name")).toString(),
              QStringLiteral("Classic wristwatch - Small"));
    EXPECT_EQ(line.value(QLatin1String("stock_quantity")).toInteger(), 5);

    Form medium = add;
    medium["variation_id"] = "20032";
    EXPECT_FALSE(ask(medium).value(QLatin1String("status")).toBool());
    Form other = add;
    other["variation_id"] = "20051"; // a variation of another product
    EXPECT_FALSE(ask(other).value(QLatin1String("status")).toBool());
    // One accepted variation on top of the three lines the guest cart starts with makes 4. A
    // refused request that still added its line would make it 5 or 6.
    EXPECT_EQ(itemsOf(ask({{"action", "retrive_cart"}, {"googleID", "G"}})).size(), 4);
}

TEST_F(CartDemo, ASignInKeepsTheGuestCartAndTheMobileAccountHasNoSavedAddress) {
    // Product 2007 becomes a new line, while 2002 is already in the starting cart with a quantity
    // of 2. That is why the checks below expect 4 lines and a quantity of 3.
    ask({{"action", "add_to_cart"}, {"googleID", "G"}, {"product_id", "2007"}, {"quantity", "1"}});
    ask({{"action", "add_to_cart"}, {"googleID", "G"}, {"product_id", "2002"}, {"quantity", "1"}});
    const std::string token = signInByCode("G").toStdString();

    // From here the cart is asked for with the token and the mobile number in place of the guest's
    // id.
    const QJsonObject cart =
        ask({{"action", "retrive_cart"}, {"userToken", token}, {"googleID", "09120000000"}});
    EXPECT_EQ(itemsOf(cart).size(), 4);
    // toString() gives an empty text for a JSON number, so this also checks that the quantity is
    // sent as text.
    EXPECT_EQ(lineOf(cart, 2007).value(QLatin1String("quantity")).toString(), QStringLiteral("1"));
    EXPECT_EQ(lineOf(cart, 2002).value(QLatin1String("quantity")).toString(), QStringLiteral("3"));
    // The guest cart is emptied, not filled again with the first visit's lines.
    EXPECT_TRUE(itemsOf(ask({{"action", "retrive_cart"}, {"googleID", "G"}})).isEmpty());

    const QJsonObject shipping =
        ask({{"action", "ConfirmShipping"}, {"userToken", token}, {"product_count", "{}"}});
    EXPECT_TRUE(shipping.value(QLatin1String("data"))
                    .toObject()
                    .value(QLatin1String("addresses"))
                    .toArray()
                    .isEmpty());
}

// The app sends a method's id as the store gave it ("free_shipping:2"): any instance of free
// shipping costs nothing, on the payment page, in the wallet's total and in the order.
TEST_F(CartDemo, FreeShippingIsFreeByTheMethodsKind) {
    // The token and a cart with one line are put into the state directly, so no sign-in is needed.
    store.state().tokens[QStringLiteral("tok")] = QStringLiteral("demo@shop.example");
    store.state().carts[QStringLiteral("demo@shop.example")] = {{2001, 1}};
    const auto page = [this](const std::string& method) {
        return ask({{"action", "paymentMethod"},
                    {"userToken", "tok"},
                    {"shipping_method_id", method}})
            .value(QLatin1String("data"))
            .toObject()
            .value(QLatin1String("total"))
            .toObject();
    };
    const QJsonObject paid = page("flat_rate:1");
    const qint64 subtotal = paid.value(QLatin1String("subtotal")).toInteger();
    // With a subtotal of 0 the comparisons below would say little, so the test stops here in that
    // case.
    ASSERT_GT(subtotal, 0);
    EXPECT_EQ(paid.value(QLatin1String("shipping_total")).toString(), QStringLiteral("25000"));
    EXPECT_EQ(paid.value(QLatin1String("total")).toInteger(), subtotal + 25000);
    // The id is tried with and without its instance suffix; both have to lose the 25000 of the
    // flat rate.
    for (const char* method : {"free_shipping:2", "free_shipping"}) {
        SCOPED_TRACE(method);
        const QJsonObject total = page(method);
        EXPECT_EQ(total.value(QLatin1String("shipping_total")).toString(), QStringLiteral("0"));
        EXPECT_EQ(total.value(QLatin1String("total")).toInteger(), subtotal);
    }
    // This request names no shipping method, so the total depends on the last one chosen on the
    // payment page. The loop ends with free shipping; had flat_rate:1 come last, subtotal + 25000
    // would be expected.
    const QJsonObject wallet = ask({{"action", "spyWallet"}, {"userToken", "tok"}});
    EXPECT_EQ(wallet.value(QLatin1String("cart_total")).toInteger(), subtotal);

    // Here too only the payment method is sent, so the charge and the order have to use the
    // shipping chosen before.
    ask({{"action", "goPayment"}, {"userToken", "tok"}, {"paymentMethod", "demo_bank"}});
    const QJsonObject charge = store.state().charges.last().toObject();
    EXPECT_EQ(charge.value(QLatin1String("amount")).toInteger(), subtotal);
    const QJsonObject order =
        store.state().orders[QStringLiteral("demo@shop.example")].first().toObject();
    EXPECT_EQ(order.value(QLatin1String("total_shipping")).toInteger(), 0);
}
