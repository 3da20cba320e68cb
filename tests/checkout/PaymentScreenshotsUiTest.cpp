/*
 * Takes pictures of the payment screen against a demo store, once per layout direction, and checks
 * that each picture is saved, not how it looks. Settings and sign-in come first, then the store's
 * handlers, then a window with the cart under the payment screen. The pictures build on one
 * another: the gateway chosen before the first and the wallet switched on halfway stay in force
 * for those that follow, so the steps cannot be reordered freely.
 */
#include "../home/HomeFixture.h"
#include "DemoStore.h"
#include "Driver.h"
#include "checkout/ui/CartVC.h"
#include "checkout/ui/CompletionVC.h"
#include "checkout/ui/PaymentTVHourCell.h"
#include "checkout/ui/PaymentVC.h"
#include "toolkit/DropDown.h"
#include "toolkit/ImageLoader.h"
#include "toolkit/NavigationController.h"
#include "toolkit/View.h"
#include "toolkit/Window.h"
#include "ui/AnimatedTextField.h"
#include "ui/GlobalLoading.h"
#include "ui/Overlays.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace korvana;
using namespace korvana::test;

namespace {

struct Direction {
    const char* suffix;
    bool rtl;
};

class PaymentScreenshots : public testing::TestWithParam<Direction> {
protected:
    // Declared before env and so destroyed after it: the handlers kept in env.store hold a raw
    // pointer to this store.
    std::unique_ptr<demo::DemoStore> shop = std::make_unique<demo::DemoStore>();
    ScreenEnvironment env;
};

TEST_P(PaymentScreenshots, WalletOffAndOn) {
    const bool rtl = GetParam().rtl;
    const QString language = rtl ? QStringLiteral("fa") : QStringLiteral("en");
    env.defaults.setValue(QStringLiteral("Direction"),
                          rtl ? QStringLiteral("rtl") : QStringLiteral("ltr"));
    env.defaults.setValue(QStringLiteral("Language"), language);
    env.defaults.setValue(QStringLiteral("Currency"),
                          rtl ? QStringLiteral("تومان") : QStringLiteral("Toman"));
    // Qt keeps its own layout direction apart from the stored setting, so both are set, and before
    // any view is built.
    QGuiApplication::setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    QStringList texts;
    for (const QJsonValue& v : QJsonDocument::fromJson(shop->languageTexts(language)).array())
        texts.append(v.toString());
    Setting::shared().texts = texts;
    IndexItemDataAppInfo info;
    // Credit above zero brings the wallet row into the prices section; with none there would be no
    // switch to picture.
    info.creditBalance = 250000;
    AppValues::shared().setAppInfo(info);
    // One address ties the token, the sign-in and the cart together; if they differed, the page
    // would be asked for a user without this cart.
    shop->state().tokens[QStringLiteral("tok")] = QStringLiteral("demo@shop.example");
    Setting::shared().signIn(QStringLiteral("tok"), QStringLiteral("demo@shop.example"));
    shop->state().carts[QStringLiteral("demo@shop.example")] = {{2001, 1}, {2002, 2}};
    const QString base = env.store.url();
    demo::DemoStore* demoStore = shop.get();
    for (const char* action : {"paymentMethod", "applyWallet", "spyWallet"})
        env.store.setHandler(QString::fromLatin1(action),
                             [demoStore, base](const FakeStore::Request& r) {
                                 std::map<std::string, std::string> form;
                                 for (const auto& [name, value] : r.fields)
                                     form[name.toStdString()] = value.toStdString();
                                 return FakeStore::Answer{demoStore->answer(form, base)};
                             });
    env.store.setHandler(QString(), [demoStore](const FakeStore::Request& r) {
        QString type;
        // The picture's name is what follows the last slash, so /a/b/cup.png asks for cup.png. The
        // call also fills in type, and no bytes means a 404.
        const QByteArray bytes = demoStore->pictures().file(r.path.section(u'/', -1), &type);
        return FakeStore::Answer{bytes, bytes.isEmpty() ? 404 : 200, type.toUtf8()};
    });

    toolkit::Window window;
    auto* stack = new toolkit::NavigationController(new CartVC());
    window.setRootViewController(stack);
    window.resize(390, 844);
    Driver::show(&window);
    auto* payment = new PaymentVC();
    payment->shippingId = QStringLiteral("flat_rate:1");
    stack->pushViewController(payment, false);
    ASSERT_TRUE(waitPassingTime(env.clock.clock, [&] { return payment->item.has_value(); }));
    payment->didSelectRow(payment->tableView, {PaymentVC::Gateways, 0});
    // Pictures still loading would leave gaps in the screenshot. The wait gives up after 5000 ms
    // and the run goes on.
    waitUntil([] { return toolkit::ImageLoader::shared().pendingCount() == 0; }, 5000);
    const QString suffix = QLatin1String(GetParam().suffix);
    EXPECT_FALSE(
        Driver::saveScreenshot(&window, QStringLiteral("payment_wallet_off_") + suffix).isEmpty());
    // Each delivery list opens under its own field.
    auto* delivery =
        qobject_cast<PaymentTVHourCell*>(payment->tableView->cellForRow({PaymentVC::Delivery, 0}));
    ASSERT_TRUE(delivery);
    for (const auto& [field, name] : {std::pair{delivery->dayView, "payment_day_list_"},
                                      std::pair{delivery->hourView, "payment_hour_list_"}}) {
        Driver::tap(field);
        Driver::flush();
        EXPECT_FALSE(Driver::saveScreenshot(&window, QLatin1String(name) + suffix).isEmpty());
        // Closes the list so that it neither covers the other field nor shows up in a later
        // picture.
        for (toolkit::DropDown* list : payment->findChildren<toolkit::DropDown*>())
            list->hide();
        Driver::flush();
    }
    // The prices section has two rows until the wallet answer is handled and four after it, so the
    // row count tells when the picture can be taken.
    payment->walletToggleChanged(true);
    ASSERT_TRUE(
        waitPassingTime(env.clock.clock, [&] { return payment->tableView->numberOfRows(2) == 4; }));
    processEvents();
    EXPECT_FALSE(
        Driver::saveScreenshot(&window, QStringLiteral("payment_wallet_on_") + suffix).isEmpty());
    payment->tableView->scrollToRow({PaymentVC::Gateways, 1},
                                    toolkit::TableView::ScrollPosition::Bottom, false);
    processEvents();
    EXPECT_FALSE(
        Driver::saveScreenshot(&window, QStringLiteral("payment_gateways_") + suffix).isEmpty());
    auto* done = new CompletionVC();
    done->id = 5001;
    stack->pushViewController(done, false);
    processEvents();
    EXPECT_FALSE(
        Driver::saveScreenshot(&window, QStringLiteral("payment_completion_") + suffix).isEmpty());
}

// The suffix ends the test's name, which GoogleTest limits to letters, digits and underscores and
// wants unique: fa_rtl gives BothDirections/PaymentScreenshots.WalletOffAndOn/fa_rtl.
INSTANTIATE_TEST_SUITE_P(BothDirections, PaymentScreenshots,
                         testing::Values(Direction{"fa_rtl", true}, Direction{"en_ltr", false}),
                         [](const auto& param) { return std::string(param.param.suffix); });

} // namespace
