// The product page of each kind of demo product, at its top and scrolled to its end, in
// right-to-left Persian and left-to-right English, saved under build/screenshots/.
#include "../home/DemoShop.h"
#include "../home/HomeFixture.h"
#include "Driver.h"
#include "product/ui/ProductVC.h"
#include "records/checkout/CartItem.h"
#include "records/product/ProductItem.h"
#include "records/profile/AddToWishlistItem.h"
#include "toolkit/NavigationController.h"
#include "toolkit/Window.h"

#include <gtest/gtest.h>

using namespace korvana;
using namespace korvana::test;

namespace {

// The suffix ends up in the test's name and in its picture files; the language chooses the texts,
// and rtl the layout and the currency word.
struct Direction {
    const char* suffix;
    const char* language;
    bool rtl;
};

class ProductScreenshots : public testing::TestWithParam<Direction> {
protected:
    void SetUp() override {
        // Taken once and copied into the handlers, which pass it to the demo store with every
        // request.
        const QString base = env.store.url();
        demo::DemoStore* data = &store;
        // Both actions go to the same demo store, so the handlers share its state. They capture a
        // pointer to it, not a copy.
        for (const char* action : {"single", "add_to_cart"}) {
            env.store.setHandler(QString::fromLatin1(action),
                                 [data, base](const FakeStore::Request& r) {
                                     // The demo store takes its form as std::string pairs, so the
                                     // request's fields are converted first.
                                     std::map<std::string, std::string> form;
                                     for (const auto& [k, v] : r.fields)
                                         form[k.toStdString()] = v.toStdString();
                                     return FakeStore::Answer{data->answer(form, base)};
                                 });
        }
        // Registered without an action name, this handler serves pictures by the last part of the
        // path: "/images/a.png" looks up "a.png".
        env.store.setHandler(QString(), [data](const FakeStore::Request& r) {
            QString type;
            // file() also fills in type, so it has to run before the answer is built. Empty bytes
            // mean there is no such picture and become a 404.
            const QByteArray bytes =
                data->pictures().file(r.path.section(QLatin1Char('/'), -1), &type);
            return bytes.isEmpty() ? FakeStore::Answer{QByteArray(), 404, "text/plain"}
                                   : FakeStore::Answer{bytes, 200, type.toUtf8()};
        });
        // The settings are in place before the test body creates a page.
        env.defaults.setValue(QStringLiteral("Direction"),
                              GetParam().rtl ? QStringLiteral("rtl") : QStringLiteral("ltr"));
        env.defaults.setValue(QStringLiteral("Language"), QLatin1String(GetParam().language));
        env.defaults.setValue(QStringLiteral("Currency"),
                              GetParam().rtl ? QStringLiteral("تومان") : QStringLiteral("Toman"));
        // The texts and the layout direction are shared by the whole process, so they are set
        // again for each parameter and do not carry over from the previous run.
        Setting::shared().texts = shop.texts(QLatin1String(GetParam().language));
        QGuiApplication::setLayoutDirection(GetParam().rtl ? Qt::RightToLeft : Qt::LeftToRight);
    }

    void picturesArrive() {
        // Waits until no picture is loading, with 5000 as the limit. The result is not checked, so
        // after a timeout the screenshot shows what has arrived by then.
        waitUntil([] { return toolkit::ImageLoader::shared().pendingCount() == 0; }, 5000);
        processEvents();
    }

    // The order matters: members are destroyed from the last to the first, so env, whose handlers
    // point at store, goes before store does.
    DemoShop shop;
    demo::DemoStore store{QStringLiteral(KORVANA_DEMO_DATA),
                          QStringLiteral(":/fonts/Vazirmatn-FD-Bold.ttf")};
    ScreenEnvironment env;
};

} // namespace

TEST_P(ProductScreenshots, EachKindTopAndEnd) {
    // The ids must exist in the demo data. The kind only names the pictures and the trace; it does
    // not choose what is shown.
    const struct {
        quint64 id;
        const char* kind;
    } products[] = {{2001, "simple_offer"}, {2002, "sale_offer_chart"}, {2003, "variable"},
                    {2004, "backorder"},    {2006, "external"},         {2007, "no_english_name"}};
    for (const auto& p : products) {
        SCOPED_TRACE(p.kind);
        // A window per product, destroyed at the end of the round, so one page does not show up in
        // the next one's pictures.
        toolkit::Window window;
        auto* page = new ProductVC();
        page->id = p.id;
        auto* nav = new toolkit::NavigationController(page);
        nav->setLayoutDirection(GetParam().rtl ? Qt::RightToLeft : Qt::LeftToRight);
        window.setRootViewController(nav);
        Driver::show(&window);
        ASSERT_TRUE(waitUntil(env.clock.clock, [&] { return page->item.has_value(); }));
        processEvents();
        // Pictures are waited for after the item, because their addresses come with it.
        picturesArrive();
        // Gives names such as "product_variable_fa_rtl_top".
        const QString name = QStringLiteral("product_%1_%2_")
                                 .arg(QLatin1String(p.kind), QLatin1String(GetParam().suffix));
        EXPECT_FALSE(Driver::saveScreenshot(&window, name + u"top").isEmpty());
        toolkit::TableView* table = page->tableView;
        // Scrolls by nine tenths of the table's height, so the two pictures overlap a little, but
        // not past the end: with a height of 800 the offset is 720, or 500 if that is the maximum.
        table->setContentOffset(
            QPointF(0, std::min(table->height() * 0.9, table->maximumContentOffset().y())));
        processEvents();
        // Scrolling can bring in rows whose pictures are not loaded yet, so the wait is repeated
        // before each screenshot.
        picturesArrive();
        EXPECT_FALSE(Driver::saveScreenshot(&window, name + u"middle").isEmpty());
        table->setContentOffset(QPointF(0, table->maximumContentOffset().y()));
        processEvents();
        picturesArrive();
        EXPECT_FALSE(Driver::saveScreenshot(&window, name + u"end").isEmpty());
    }
}

// The suffix doubles as the googletest name, which is why it uses an underscore and no hyphen or
// space.
INSTANTIATE_TEST_SUITE_P(Directions, ProductScreenshots,
                         testing::Values(Direction{"fa_rtl", "fa", true},
                                         Direction{"en_ltr", "en", false}),
                         [](const testing::TestParamInfo<Direction>& p) {
                             return std::string(p.param.suffix);
                         });

// The demo store's product actions keep their state for the run: recently viewed, cart, wishlist.
TEST(ProductDemoStore, SingleCartAndWishlistKeepState) {
    // The store is called directly here, without a server; the base address is only passed along
    // to the answers.
    demo::DemoStore store{QStringLiteral(KORVANA_DEMO_DATA),
                          QStringLiteral(":/fonts/Vazirmatn-FD-Bold.ttf")};
    const QString base = QStringLiteral("http://127.0.0.1:9");
    // 2001 is opened twice but must be listed once. The list is kept under the googleID sent with
    // the request, here "guest".
    for (const char* id : {"2001", "2003", "2001"})
        ASSERT_TRUE(
            decodeAnswer<ProductItem>(
                store.answer(
                    {{"action", "single"}, {"id", id}, {"googleID", "guest"}, {"kva_lang", "fa"}},
                    base))
                .ok());
    EXPECT_EQ(store.state().lastViewed["guest"], (std::vector<quint64>{2001, 2003}));
    // Every demo product answers a product the page can show.
    for (const demo::DemoProduct& p : store.catalog().products()) {
        // These requests carry no googleID, and the list of viewed products has already been
        // checked above.
        const auto r = decodeAnswer<ProductItem>(store.answer(
            {{"action", "single"}, {"id", std::to_string(p.id)}, {"kva_lang", "en"}}, base));
        ASSERT_TRUE(r.ok()) << p.id << " " << r.failure().message.toStdString();
    }

    // The same googleID goes with each call, so the additions gather in one cart.
    auto add = [&](const char* id) {
        return decodeAnswer<CartItem>(store.answer({{"action", "add_to_cart"},
                                                    {"product_id", id},
                                                    {"quantity", "1"},
                                                    {"googleID", "guest"}},
                                                   base));
    };
    ASSERT_TRUE(add("2001").ok());
    const auto cart = add("2002");
    // Both parts are required, since the next line dereferences the data. 2001 and 2002 with a
    // quantity of 1 each make a badge of 2.
    ASSERT_TRUE(cart.ok() && cart.value().data);
    EXPECT_EQ(cartBadgeCount(cart.value().data->items), 2);
    const auto refused = add("2004"); // on back-order, not in stock
    // ok() says that the answer could be decoded, not that the store agreed: a refusal is a valid
    // answer with a false status and an error.
    ASSERT_TRUE(refused.ok());
    EXPECT_FALSE(refused.value().status);
    EXPECT_TRUE(refused.value().error);

    // No user is named in this request, so the store must answer with the token error instead of
    // adding to a wishlist.
    const auto signedOut = decodeAnswer<AddToWishlistItem>(
        store.answer({{"action", "addToWishlist"}, {"product_id", "2001"}}, base));
    ASSERT_TRUE(signedOut.ok());
    EXPECT_TRUE(hasErrorCode(signedOut.value().error, ErrorItem::tokenExpired));
}
