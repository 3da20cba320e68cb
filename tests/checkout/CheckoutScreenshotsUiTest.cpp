// The cart, the shipping step and the address form as the demo store's shop shows them, in
// right-to-left Persian and left-to-right English, saved under build/screenshots/.
#include "CheckoutFixture.h"
#include "DemoStore.h"
#include "Driver.h"
#include "ListDriver.h"
#include "checkout/ui/AddAddressTVCell.h"
#include "checkout/ui/AddAddressVC.h"
#include "checkout/ui/CartVC.h"
#include "checkout/ui/ConfirmShippingVC.h"
#include "checkout/ui/PaymentVC.h"
#include "profile/ui/OrderHistoryVC.h"
#include "records/JsonReader.h"
#include "records/home/IndexItem.h"
#include "toolkit/Button.h"
#include "toolkit/DropDown.h"
#include "toolkit/DropDownCell.h"
#include "toolkit/ImageLoader.h"
#include "toolkit/Outside.h"
#include "toolkit/View.h"
#include "ui/AnimatedTextField.h"
#include "ui/Overlays.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace korvana;
using namespace korvana::test;

namespace {

// One run of the suite: the suffix ends both the test name and the picture names, and the language
// is used for the setting as well as for the demo store's texts.
struct Direction {
    const char* suffix;
    const char* language;
    bool rtl;
};

// Joins the real screens to a DemoStore that runs in the same process: a screen's request reaches
// env.store, whose handler passes the fields to demo and returns its answer. Tests can therefore
// act on the screens and then check demo.state() directly. SetUp ends with the cart as the root of
// a shown window.
class CheckoutScreenshots : public testing::TestWithParam<Direction> {
protected:
    void SetUp() override {
        const QString lang = QLatin1String(GetParam().language);
        env.setDirection(GetParam().rtl);
        env.defaults.setValue(QStringLiteral("Language"), lang);
        // Replaces the currency that the environment's constructor wrote.
        env.defaults.setValue(QStringLiteral("Currency"),
                              GetParam().rtl ? QStringLiteral("تومان") : QStringLiteral("Toman"));
        // Text that is not a JSON array gives an empty array here, so nothing is appended and no
        // error is raised at this point.
        for (const QJsonValue& v : QJsonDocument::fromJson(demo.languageTexts(lang)).array())
            Setting::shared().texts.append(v.toString());
        const QString base = env.store.url();
        const Result<IndexItem> index = decodeAnswer<IndexItem>(
            demo.answer({{"action", "index"}, {"kva_lang", lang.toStdString()}}, base));
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // the index data.
        ASSERT_TRUE(index.ok());
        AppValues::shared().appSetting = index->data.appSetting;
        AppValues::shared().states = index->data.states.value_or(QList<IndexItemState>());
        // Ties the token that signIn() uses to the demo account, whose cart, addresses and charges
        // the tests look up under the same name.
        demo.state().tokens[QStringLiteral("tok")] = QStringLiteral("demo");
        env.signIn();

        // Every action the screens send goes to the demo store; other paths are its pictures.
        demo::DemoStore* shop = &demo;
        for (const char* action :
             {"retrive_cart", "removeFromCart", "ConfirmShipping", "edit_address", "paymentMethod",
              "goPayment", "applyWallet", "spyWallet", "orderHistory"}) {
            // The handler copies base but holds only a pointer to the demo store. If a field name
            // came twice, the later value would win in the map.
            env.store.setHandler(QString::fromLatin1(action),
                                 [shop, base](const FakeStore::Request& r) {
                                     std::map<std::string, std::string> form;
                                     for (const auto& [k, v] : r.fields)
                                         form[k.toStdString()] = v.toStdString();
                                     return FakeStore::Answer{shop->answer(form, base)};
                                 });
        }
        env.store.setHandler(QString(), [shop](const FakeStore::Request& r) {
            QString type;
            // Only the part after the last slash names the picture: /a/b/pic.png looks up pic.png.
            // No bytes means an unknown picture and is answered with 404.
            const QByteArray bytes =
                shop->pictures().file(r.path.section(QLatin1Char('/'), -1), &type);
            return bytes.isEmpty() ? FakeStore::Answer{QByteArray(), 404, "text/plain"}
                                   : FakeStore::Answer{bytes, 200, type.toUtf8()};
        });

        // The screens are built last, so that texts, settings, sign-in and handlers are in place
        // before the cart sends its first request.
        cartVC = new CartVC();
        nav = new toolkit::NavigationController(cartVC);
        env.window->setRootViewController(nav);
        Driver::show(env.window.get());
    }

    QString name(const char* what) const {
        return QStringLiteral("checkout_%1_%2")
            .arg(QLatin1String(what), QLatin1String(GetParam().suffix));
    }
    // Waits for pictures still loading, so that they are in the shot. Running out of time is not a
    // failure in itself: the shot is then taken as the screen stands. An empty result from
    // saveScreenshot fails the test but lets it go on to the next picture.
    void shoot(const char* what) {
        waitUntil([] { return toolkit::ImageLoader::shared().pendingCount() == 0; }, 5000);
        processEvents();
        EXPECT_FALSE(Driver::saveScreenshot(env.window.get(), name(what)).isEmpty());
    }
    // Finishes a running transition before it looks, so it changes state as well as reading it.
    // The wait conditions below rely on this: each poll that calls top() also brings a pushed or
    // popped screen into place.
    toolkit::ViewController* top() {
        nav->completeTransition();
        Driver::flush();
        return nav->topViewController();
    }

    // Declared before env, so it is destroyed after it: the handlers in env.store point at this
    // object.
    demo::DemoStore demo{QStringLiteral(KORVANA_DEMO_DATA),
                         QStringLiteral(":/fonts/Vazirmatn-FD-Bold.ttf")};
    CheckoutEnvironment env;
    CartVC* cartVC = nullptr;
    toolkit::NavigationController* nav = nullptr;
};

} // namespace

// Follows one cart through its pictures in a fixed order, since each step needs the state left by
// the one before. The error and the empty cart come last, because they change how the store
// answers.
TEST_P(CheckoutScreenshots, CartShippingStepAndAddressForm) {
    ASSERT_TRUE(env.waitFor([this] { return cartVC->tableView->numberOfSections() == 3; }));
    shoot("cart");
    cartVC->tableView->setContentOffset(QPointF(0, 400));
    processEvents();
    shoot("cart_scrolled");

    Driver::tap(cartVC->acceptButton);
    // Being on top is not enough: the addresses become visible only later, and the edit step below
    // needs their first cell.
    ASSERT_TRUE(env.waitFor([this] {
        auto* step = qobject_cast<ConfirmShippingVC*>(top());
        return step && step->addressCv->isVisible();
    }));
    shoot("shipping");

    auto* step = qobject_cast<ConfirmShippingVC*>(top());
    // Calls the handler directly with the first button found inside the first address cell, in
    // place of a tap on it.
    step->editButtonTapped(
        step->addressCv->cellForItem(toolkit::IndexPath{0, 0})->findChild<toolkit::Button*>());
    auto* form = qobject_cast<AddAddressVC*>(top());
    ASSERT_NE(form, nullptr);
    shoot("address_form");

    // The saved province came as a list of options: it is picked again, then the form saves.
    auto* province =
        qobject_cast<AddAddressTVCell*>(form->tableView->cellForRow(toolkit::IndexPath{0, 2}));
    ASSERT_NE(province, nullptr);
    Driver::tap(province->textField);
    ASSERT_TRUE(form->dropDown && !form->dropDown->cells().isEmpty());
    Driver::tap(form->dropDown->cells().first());
    processEvents();
    Driver::tap(form->acceptButton);
    // Comparing with the same step pointer proves that the form closed back to the earlier screen
    // and did not open a new one. A refused save would leave an alert, whose text the assertion
    // below prints.
    const bool back =
        env.waitFor([this, step] { return top() == step && step->addressCv->isVisible(); });
    ASSERT_TRUE(back) << env.alertText().toStdString();
    EXPECT_TRUE(env.alertText().isEmpty());
    // Looks at what the store kept, not at what the form shows.
    const auto& saved = demo.state().addresses.at(QStringLiteral("demo"));
    EXPECT_EQ(saved.value(QLatin1String("billing")).toArray().size(), 9);

    nav->popToRootViewController(false);
    ASSERT_TRUE(env.waitFor([this] { return cartVC->tableView->numberOfSections() == 3; }));
    // The mode is switched for this one action, and the handler set in SetUp serves again once the
    // mode goes back to Answer.
    env.store.setMode(QStringLiteral("retrive_cart"), FakeStore::Mode::Html500);
    cartVC->loadCart();
    ASSERT_TRUE(env.waitFor([this] { return toolkit::viewWithTag(cartVC, messageViewTag); }));
    shoot("cart_error");

    env.store.setMode(QStringLiteral("retrive_cart"), FakeStore::Mode::Answer);
    // Empties the cart inside the store, behind the screen's back, so the screen can learn of it
    // only by loading again.
    demo.state().carts.begin()->second.clear();
    cartVC->loadCart();
    ASSERT_TRUE(env.waitFor([this] { return toolkit::viewWithTag(cartVC, messageViewTag); }));
    shoot("cart_empty");
}

// Each TEST_P of the fixture runs once per direction, including the one defined further down, so
// two tests give four runs. The suffix becomes the end of the name, as in
// Directions/CheckoutScreenshots.CartShippingStepAndAddressForm/fa_rtl. GoogleTest takes only
// letters, digits and underscores there, and the names must differ.
INSTANTIATE_TEST_SUITE_P(Directions, CheckoutScreenshots,
                         testing::Values(Direction{"fa_rtl", "fa", true},
                                         Direction{"en_ltr", "en", false}),
                         [](const testing::TestParamInfo<Direction>& p) {
                             return std::string(p.param.suffix);
                         });

// The whole road of a purchase against the demo store's own answers: the cart, the shipping step,
// the payment step, the gateway hand-off (recorded, not opened) and back to the cart, whose
// order history then shows the new order.
TEST_P(CheckoutScreenshots, FromTheCartToTheGatewayAndBack) {
    toolkit::Outside::Hook browser;
    toolkit::Outside::setHook(&browser);
    ASSERT_TRUE(env.waitFor([this] { return cartVC->tableView->numberOfSections() == 3; }));
    Driver::tap(cartVC->acceptButton);
    ASSERT_TRUE(env.waitFor([this] {
        auto* step = qobject_cast<ConfirmShippingVC*>(top());
        return step && step->addressCv->isVisible();
    }));
    auto* step = qobject_cast<ConfirmShippingVC*>(top());
    ASSERT_TRUE(ListDriver::tapRow(step->tableView, toolkit::IndexPath{0, 0}));
    Driver::tap(step->acceptButton);
    // The payment screen can be on top before its answer has arrived; item is filled once there
    // are gateways to choose from.
    ASSERT_TRUE(env.waitFor([this] {
        auto* pay = qobject_cast<PaymentVC*>(top());
        return pay && pay->item.has_value();
    }));
    auto* payment = qobject_cast<PaymentVC*>(top());
    // Selects the first gateway through the list's own callback; the note is likewise set on the
    // field directly instead of being typed.
    payment->didSelectRow(payment->tableView, {PaymentVC::Gateways, 0});
    payment->orderNote = QStringLiteral("demo order");
    Driver::tap(payment->acceptButton);
    ASSERT_TRUE(env.waitFor([&] { return !browser.opened.isEmpty(); }));
    EXPECT_TRUE(browser.opened.first().path().startsWith(QStringLiteral("/demo/pay/")));
    ASSERT_TRUE(env.waitFor([this] { return top() == cartVC; }));
    ASSERT_TRUE(cartVC->succeedOrderId.has_value());
    // The demo store charged the order once and emptied the cart.
    const auto& charges = demo.state().charges;
    ASSERT_EQ(charges.size(), 1);
    // The id the cart remembers must be the one the store charged. An id that is not a whole
    // number would read as 0 and fail the comparison.
    EXPECT_EQ(charges.at(0).toObject().value(QLatin1String("id")).toInteger(),
              qint64(*cartVC->succeedOrderId));
    EXPECT_TRUE(demo.state().carts[QStringLiteral("demo")].empty());

    // Back from the browser: the cart opens the order history.
    cartVC->applicationDidBecomActive();
    // The callback is called by hand above, as no browser really took the focus, and the order
    // history must follow from it.
    ASSERT_TRUE(env.waitFor([this] { return qobject_cast<OrderHistoryVC*>(top()) != nullptr; }));
    auto* orders = qobject_cast<OrderHistoryVC*>(top());
    ASSERT_TRUE(env.waitFor([&] { return !orders->items.isEmpty(); }));
    // The new order has to be the first in the list, not merely somewhere in it.
    EXPECT_EQ(orders->items.first().order_id, *cartVC->succeedOrderId);
    toolkit::Outside::setHook(nullptr);
}
