// The product page driven against the fake store: rows by product kind, the page load's faults,
// add to cart, the wishlist, share, the strips, the seller and the offer countdown.
#include "../home/HomeFixture.h"
#include "Driver.h"
#include "ProductJson.h"
#include "base/TextTable.h"
#include "platform/RequestManager.h"
#include "product/ui/ProductCVCell.h"
#include "product/ui/ProductTVAddCell.h"
#include "product/ui/ProductTVChartCell.h"
#include "product/ui/ProductTVListCell.h"
#include "product/ui/ProductTVNameCell.h"
#include "product/ui/ProductTVRateCell.h"
#include "product/ui/ProductTVSellerCell.h"
#include "product/ui/ProductVC.h"
#include "toolkit/Button.h"
#include "toolkit/Label.h"
#include "toolkit/LineChart.h"
#include "toolkit/ModuleLoader.h"
#include "toolkit/NavigationController.h"
#include "toolkit/ShareSheet.h"
#include "toolkit/StarRatingView.h"
#include "toolkit/View.h"
#include "toolkit/Window.h"
#include "ui/AlertController.h"
#include "ui/Colors.h"
#include "ui/GlobalLoading.h"
#include "ui/InsetLabel.h"
#include "ui/Overlays.h"
#include "ui/PriceLabel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace korvana;
using namespace korvana::test;
using toolkit::IndexPath;

namespace {

// Counts the actions the rows reach, so a doubled connection shows.
class CountingProductVC : public ProductVC {
public:
    int seller = 0;
    int cart = 0;
    int comments = 0;
    // The count goes up before the base handler runs, so a tap is recorded even when the handler
    // then decides to do nothing. The base call stays in place so that navigation and requests
    // still happen as on the real page.
    void sellerViewTapped() override {
        ++seller;
        ProductVC::sellerViewTapped();
    }
    void cartButtonTapped() override {
        ++cart;
        ProductVC::cartButtonTapped();
    }
    void commentButtonTapped() override {
        ++comments;
        ProductVC::commentButtonTapped();
    }
};

// The request name of the page load. The store's answers, faults and recorded requests are looked
// up by such names.
const QString kSingle = QStringLiteral("single");

// Builds the value the tests put under the product's "different" key. The keys must keep this
// spelling, "minuts" and "secunds" included. A test that needs seconds inserts "secunds" again,
// which overwrites the zero set here.
QJsonObject offer(int days, int hours) {
    return QJsonObject{{QStringLiteral("years"), 0},   {QStringLiteral("months"), 0},
                       {QStringLiteral("days"), days}, {QStringLiteral("hours"), hours},
                       {QStringLiteral("minuts"), 0},  {QStringLiteral("secunds"), 0}};
}

// Hosts a counting page in a navigation controller inside a real window, with the store answering
// its requests. A test may open several pages in a row. The shared settings, cart badge, overlay
// and alert outlive a page, so loops over cases reset what the previous round left behind.
class ProductVCTest : public testing::Test {
protected:
    // The overlay, the alert and the request manager are shared by the whole process, so a state
    // left here would reach the next test. The timeout is put back because the fault tests shorten
    // it to 150 ms.
    void TearDown() override {
        GlobalLoading::resetForTesting();
        AlertController::resetForTesting();
        platform::RequestManager::shared().setTransferTimeout(
            platform::RequestManager::defaultTransferTimeoutMs);
    }

    // Sets a good answer, opens a page and returns once the product has been decoded and the
    // pending events, such as layout, have run. A failed assertion leaves just this function, not
    // the test that called it. The id is what the page asks for; it does not alter the data.
    void open(const QJsonObject& data, quint64 id = 2001) {
        env.store.setAnswer(kSingle, productAnswer(data));
        openWithoutWaiting(id);
        ASSERT_TRUE(waitUntil(env.clock.clock, [&] { return page->item.has_value(); }));
        processEvents();
    }
    // For loads that are meant to fail, or whose answer the test has already set. It builds a new
    // page and navigation controller on every call and makes them the window's root, so cells
    // taken from an earlier page must not be used afterwards. The id is set before the window is
    // shown, because the load sends it.
    void openWithoutWaiting(quint64 id = 2001) {
        page = new CountingProductVC();
        page->id = id;
        nav = new toolkit::NavigationController(page);
        window.setRootViewController(nav);
        Driver::show(&window);
    }

    // Scrolls the section to the top without animation and lets events run first, since a table
    // builds cells just for the rows in view. The result is null when the row has no cell or its
    // cell is of another type, so callers can check both with one assertion.
    template <class Cell> Cell* row(int section) {
        page->tableView->scrollToRow(IndexPath{section, 0}, toolkit::TableView::ScrollPosition::Top,
                                     false);
        processEvents();
        return dynamic_cast<Cell*>(page->tableView->cellForRow(IndexPath{section, 0}));
    }

    // Lets a push or pop settle before asking, so the answer is the controller the user ends up on
    // and not one still in transition.
    toolkit::ViewController* top() {
        Driver::finishTransitions(nav);
        Driver::flush();
        return nav->topViewController();
    }

    // The sign-in lives in the shared settings, so it holds across pages opened later in the same
    // test until an answer with error code -12 ends it.
    void signIn() { Setting::shared().signIn(QStringLiteral("tok"), QStringLiteral("ali")); }

    // Declared before the window so that it is destroyed after it: members go in reverse order,
    // and the window's views may still need the environment while they close.
    ScreenEnvironment env;
    toolkit::Window window;
    // The page and its navigation controller as last opened. The fixture never deletes them; they
    // are handed on to the navigation controller and the window.
    CountingProductVC* page = nullptr;
    toolkit::NavigationController* nav = nullptr;
};

} // namespace

// The price history comes from the chart module and is drawn: its line shows in the series'
// colour.
TEST_F(ProductVCTest, ThePriceChartDrawsItsLine) {
    open(productData());
    auto* cell = row<ProductTVChartCell>(6);
    ASSERT_TRUE(cell);
    ASSERT_TRUE(cell->chart) << "the chart module did not load";
    EXPECT_FALSE(cell->failureLabel);
    const QImage picture = cell->chart->grab().toImage();
    ASSERT_FALSE(picture.isNull());
    const QColor red = systemRedColor();
    // Counts pixels close to the series colour. The three channel differences are summed and the
    // comparison adds 0 or 1: a pixel off by 10 in each channel gives 30 and counts, one off by 15
    // in each gives 45 and does not. Blended edge pixels therefore mostly drop out.
    int line = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            line += qAbs(c.red() - red.red()) + qAbs(c.green() - red.green()) +
                        qAbs(c.blue() - red.blue()) <
                    40;
        }
    // Asks for more than 50 matching pixels, so a few stray ones cannot pass for a drawn line.
    EXPECT_GT(line, 50) << "no line drawn in " << picture.width() << "x" << picture.height();
}

TEST_F(ProductVCTest, WithoutTheChartModuleTheChartRowShowsTheFailureText) {
    // An empty directory stands in for a missing module. It must be set before the page opens,
    // because the chart is loaded when the row's cell is built.
    QTemporaryDir empty;
    toolkit::ModuleLoader::setDirectoryForTesting(empty.path());
    open(productData());
    auto* cell = row<ProductTVChartCell>(6);
    // Put back before the first assertion, since a failed ASSERT returns from the test at once and
    // the empty directory would then stay set for the tests that follow.
    toolkit::ModuleLoader::setDirectoryForTesting(QString());
    ASSERT_TRUE(cell);
    EXPECT_FALSE(cell->chart);
    ASSERT_TRUE(cell->failureLabel);
    EXPECT_EQ(cell->failureLabel->text(), localizedText(QStringLiteral("error")));
    EXPECT_TRUE(cell->failureLabel->isVisible());
    EXPECT_TRUE(cell->points().isEmpty());
}

TEST_F(ProductVCTest, LoadsByIdAndShowsTenSections) {
    open(productData());
    const auto sent = env.store.last(kSingle);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->field(QStringLiteral("id")), u"2001");
    EXPECT_EQ(page->title(), u"گوشی نمونه");
    EXPECT_EQ(page->tableView->numberOfSections(), 10);
    EXPECT_FALSE(toolkit::viewWithTag(page, loadingViewTag));
    // The picture row is square: its height equals the screen width.
    EXPECT_EQ(page->tableView->rectForRow(IndexPath{0, 0}).height(), ProductVC::screenWidth());
    EXPECT_EQ(page->tableView->rectForRow(IndexPath{1, 0}).height(), 150);

    auto* names = row<ProductTVNameCell>(1);
    ASSERT_TRUE(names);
    EXPECT_EQ(names->countLabel->text(), localizedText(QStringLiteral("view")) + u": 57");
    auto* rate = row<ProductTVRateCell>(7);
    ASSERT_TRUE(rate);
    EXPECT_DOUBLE_EQ(rate->rateView->rating(), 4.5);
    auto* chart = row<ProductTVChartCell>(6);
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->seriesName(), u"price");
    // The x values are the positions in the history, 0 to 3, and the y values the prices, so a
    // price of 0 still gets its point and is not skipped.
    EXPECT_EQ(chart->points(),
              QList<QPointF>({QPointF(0, 100), QPointF(1, 250.5), QPointF(2, 0), QPointF(3, 300)}));
    auto* related = row<ProductTVListCell>(8);
    ASSERT_TRUE(related);
    EXPECT_EQ(related->titleLabel->text(), localizedText(QStringLiteral("buybyothers")));
    EXPECT_EQ(row<ProductTVListCell>(9)->titleLabel->text(),
              localizedText(QStringLiteral("mostsales")));
    // A decoded answer is shown whatever its status.
    env.store.setAnswer(kSingle, productAnswer(productData(), false));
    // The new page starts with no item, so the wait below can end only with this second answer and
    // not with what the first page had loaded.
    openWithoutWaiting();
    ASSERT_TRUE(waitUntil(env.clock.clock, [&] { return page->item.has_value(); }));
    EXPECT_EQ(page->tableView->numberOfSections(), 10);
}

TEST_F(ProductVCTest, PriceRowByProductKind) {
    // Fixes the default locale so that numbers formatted with it come out in Latin digits whatever
    // the machine's settings, as the text checks below expect.
    QLocale::setDefault(QLocale::c());
    // Starts from the plain product and applies the changes one after another, each on the result
    // of the last, so a case can set both the type and the variations.
    auto with = [](std::initializer_list<std::pair<const char*, QJsonValue>> changes) {
        QJsonObject data = productData();
        for (const auto& [k, v] : changes)
            data = productWith(QString::fromLatin1(k), v, data);
        return data;
    };
    // One price is a number and the other a string, and the dearer comes first. The row must read
    // both and sort them, showing 300-500.
    const QJsonArray variations{productVariation(1, 500, false),
                                productVariation(2, QStringLiteral("300"), true)};
    // Title, colour and price vary independently: a sold-out product keeps its price but turns
    // red, while a back-order stays green and shows none. A type the page has no branch for falls
    // back to the cart title in red, without a price.
    const struct {
        const char* name;
        QJsonObject data;
        const char* titleKey;
        QColor color;
        bool pricePresent;
    } cases[] = {
        {"simple", productData(), "addtocart", appGreenColor(), true},
        {"sold out", with({{"in_stock", false}}), "notfound", appRedColor(), true},
        {"back-order", with({{"stock_status", QStringLiteral("onbackorder")}}), "backorder",
         appGreenColor(), false},
        {"variable", with({{"type", QStringLiteral("variable")}, {"variations", variations}}),
         "addtocart", appGreenColor(), true},
        {"external", with({{"type", QStringLiteral("external")}}), "openlink", appGreenColor(),
         false},
        {"other type", with({{"type", QStringLiteral("grouped")}}), "addtocart", appRedColor(),
         false},
    };
    for (const auto& c : cases) {
        open(c.data);
        auto* add = row<ProductTVAddCell>(4);
        ASSERT_TRUE(add) << c.name;
        EXPECT_EQ(add->addButton->title(), localizedText(QString::fromLatin1(c.titleKey)))
            << c.name;
        EXPECT_EQ(add->addButton->backgroundColor(), c.color) << c.name;
        // Compares two booleans, so a price that appears where none belongs fails just as a
        // missing one does.
        EXPECT_EQ(!add->priceLabel->text().isEmpty(), c.pricePresent) << c.name;
        EXPECT_FALSE(add->timerLabel->isVisible()) << c.name;
    }
    open(with({{"type", QStringLiteral("variable")}, {"variations", variations}}));
    EXPECT_TRUE(row<ProductTVAddCell>(4)->priceLabel->text().contains(u"300-500"));
    // With a sale price the label holds rich text: the old price struck through beside the new
    // one, hence the search for the markup itself.
    open(with({{"sale_price", 950}}));
    const QString sale = row<ProductTVAddCell>(4)->priceLabel->text();
    EXPECT_TRUE(sale.contains(u"line-through")) << sale.toStdString();
    EXPECT_TRUE(sale.contains(u"950"));
    // A catalogue product gives section 4 no row at all, rather than a row with an empty button.
    open(with({{"type", QStringLiteral("simple_catalogue")}}));
    EXPECT_EQ(page->tableView->numberOfRows(4), 0);
}

TEST_F(ProductVCTest, FailedLoadsShowTheRetryBoxAndLoseNothing) {
    // Short enough that the stalled request ends as a timeout within the test.
    platform::RequestManager::shared().setTransferTimeout(150);
    const FakeStore::Mode faults[] = {FakeStore::Mode::Drop, FakeStore::Mode::Html500,
                                      FakeStore::Mode::Truncate, FakeStore::Mode::Stall};
    for (FakeStore::Mode fault : faults) {
        SCOPED_TRACE(int(fault));
        // The answer itself is good in every round and just the transfer is at fault, so switching
        // the mode back is enough for the retry to succeed.
        env.store.setAnswer(kSingle, productAnswer(productData()));
        env.store.setMode(kSingle, fault);
        openWithoutWaiting();
        ASSERT_TRUE(waitPassingTime(env.clock.clock,
                                    [&] { return toolkit::viewWithTag(page, messageViewTag); }));
        EXPECT_FALSE(toolkit::viewWithTag(page, loadingViewTag));
        EXPECT_EQ(page->tableView->numberOfSections(), 0);
        EXPECT_TRUE(Driver::findByText(page, apiErrorText()));
        // Lets go of a request the store may still hold from the stall, so it does not linger into
        // the retry.
        env.store.releaseStalls();

        env.store.setMode(kSingle, FakeStore::Mode::Answer);
        ASSERT_TRUE(Driver::tapText(page, localizedText(QStringLiteral("retry"))));
        // Checked straight after the tap, without waiting: the retry must swap the message for the
        // loading view at once, so the page is never left with both or neither.
        EXPECT_FALSE(toolkit::viewWithTag(page, messageViewTag));
        EXPECT_TRUE(toolkit::viewWithTag(page, loadingViewTag));
        ASSERT_TRUE(waitPassingTime(env.clock.clock, [&] { return page->item.has_value(); }));
        EXPECT_EQ(page->tableView->numberOfSections(), 10);
    }
    // An answer that does not decode is a failed load too.
    env.store.setAnswer(kSingle, R"({"status":true,"data":{"id":1}})");
    openWithoutWaiting();
    ASSERT_TRUE(waitPassingTime(env.clock.clock,
                                [&] { return toolkit::viewWithTag(page, messageViewTag); }));
}

TEST_F(ProductVCTest, AddToCartSendsOnceAndTheBadgeFollows) {
    open(productData());
    // Reconfiguring and reusing the row never adds a second connection.
    for (int i = 0; i < 3; ++i) {
        page->tableView->reloadData();
        // Called for its scrolling alone. Section 9 holds another kind of cell, so the result is
        // null and ignored, but the add row leaves the view and has to be set up again when the
        // test returns to it.
        row<ProductTVAddCell>(9);
    }
    // The quantities 1, 0 and 2 are chosen to tell the ways of counting apart. The badge shows the
    // lines with a quantity above zero, which is 2, while counting lines or adding up quantities
    // would both give 3.
    env.store.setAnswer(QStringLiteral("add_to_cart"), R"({"status":true,"data":{"items":[
        {"id":1,"name":"a","en_name":"","type":"simple","quantity":1,"in_stock":true,
         "stock_quantity":1,"thumbnail":""},
        {"id":2,"name":"b","en_name":"","type":"simple","quantity":0,"in_stock":true,
         "stock_quantity":1,"thumbnail":""},
        {"id":3,"name":"c","en_name":"","type":"simple","quantity":2,"in_stock":true,
         "stock_quantity":1,"thumbnail":""}],
        "total":{"subtotal":0,"discount_total":0,"total_tax":0,"shipping_total":0,"total":0}}})");
    Driver::tap(row<ProductTVAddCell>(4)->addButton);
    EXPECT_EQ(page->cart, 1);
    // The overlay has to be up as soon as the tap returns, before any answer. Tests that wait for
    // it to disappear rely on this, or their wait would end too early.
    EXPECT_TRUE(GlobalLoading::shared().isShown());
    ASSERT_TRUE(waitUntil(env.clock.clock, [&] { return AppValues::shared().cartCount() == 2; }));
    EXPECT_FALSE(GlobalLoading::shared().isShown());
    EXPECT_EQ(platform::RequestManager::attemptsInFlight(), 0) << "an answer read no cart again";
    const auto sent = env.store.requests(QStringLiteral("add_to_cart"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].field(QStringLiteral("product_id")), u"2001");
    EXPECT_EQ(sent[0].field(QStringLiteral("quantity")), u"1");
    // A simple product has no variation, so the field is left out rather than sent empty.
    EXPECT_FALSE(sent[0].field(QStringLiteral("variation_id")));
}

TEST_F(ProductVCTest, RefusedAndFailedAddsToCart) {
    const QString addToCart = QStringLiteral("add_to_cart");
    const struct {
        const char* name;
        QByteArray answer;
        const char* alert; // "" none, "api" the failure text, else the message
        bool signedOut;
    } cases[] = {
        {"message", R"({"status":false,"error":{"message":"Out of stock now"}})",
         "Out of stock now", false},
        {"empty message", R"({"status":false,"error":{"message":""}})", "error", false},
        {"token expired", R"({"status":false,"error":{"errorCode":-12,"message":"x"}})", "", true},
        {"says nothing", R"({"status":false})", "error", false},
        {"no json", "<html>", "api", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Repeated in each round because the expired-token case signs the user out, and the last
        // line of the loop compares the sign-in state.
        signIn();
        // An alert left from the previous round would satisfy the check for this one.
        AlertController::resetForTesting();
        GlobalLoading::resetForTesting();
        open(productData());
        env.store.setAnswer(addToCart, c.answer);
        Driver::tap(row<ProductTVAddCell>(4)->addButton);
        // The overlay going away marks the answer as handled; the alert and the sign-in state are
        // settled by then.
        ASSERT_TRUE(waitUntil(env.clock.clock, [&] { return !GlobalLoading::shared().isShown(); }));
        const std::string alert = c.alert;
        if (alert.empty()) {
            EXPECT_FALSE(AlertController::shared().isShown());
        } else {
            ASSERT_TRUE(AlertController::shared().isShown());
            // An empty or absent message falls back to the general error text, while a body that
            // is not JSON counts as a failed transfer and gets the API failure text.
            const QString expected = alert == "api"     ? apiErrorText()
                                     : alert == "error" ? localizedText(QStringLiteral("error"))
                                                        : QString::fromStdString(alert);
            EXPECT_EQ(AlertController::shared().label->text(), expected);
        }
        EXPECT_EQ(Setting::shared().isLoggedIn(), !c.signedOut);
    }
}

// Walks the kinds of product whose button does something other than add at once. The store's count
// runs on over the rounds, so one stray request also fails the cases after it.
TEST_F(ProductVCTest, OtherAddButtonBranchesSendNoCartRequest) {
    auto with = [](std::initializer_list<std::pair<const char*, QJsonValue>> changes) {
        QJsonObject data = productData();
        for (const auto& [k, v] : changes)
            data = productWith(QString::fromLatin1(k), v, data);
        return data;
    };
    // The last column is how many addresses the tap hands to the outside: one for an external
    // product with a web address, none when that address is a javascript one.
    const struct {
        const char* name;
        QJsonObject data;
        int opened;
    } cases[] = {
        {"back-order", with({{"stock_status", QStringLiteral("onbackorder")}}), 0},
        {"sold out", with({{"in_stock", false}}), 0},
        {"variable", with({{"type", QStringLiteral("variable")}}), 0},
        {"external", with({{"type", QStringLiteral("external")}}), 1},
        {"external javascript",
         with({{"type", QStringLiteral("external")}, {"url", QStringLiteral("javascript:x()")}}),
         0},
    };
    for (const auto& c : cases) {
        // The list of opened addresses belongs to the environment, not to the page, so it has to
        // be emptied for the count to describe this round.
        env.outside.opened.clear();
        open(c.data);
        Driver::tap(row<ProductTVAddCell>(4)->addButton);
        processEvents();
        EXPECT_EQ(env.store.count(QStringLiteral("add_to_cart")), 0) << c.name;
        EXPECT_FALSE(GlobalLoading::shared().isShown()) << c.name;
        // An ASSERT, because the lookup of the first entry below needs the list to have one.
        ASSERT_EQ(env.outside.opened.size(), c.opened) << c.name;
        if (c.opened) {
            EXPECT_EQ(env.outside.opened.at(0).toString(), u"https://shop.example/p/2001");
        }
    }
}

TEST_F(ProductVCTest, WishlistAddRemoveAndExpiredSignIn) {
    // Signed out: no request.
    open(productData());
    Driver::tap(row<ProductTVNameCell>(1)->favButton);
    processEvents();
    // The one request is the page load itself, so the tap on the heart sent nothing.
    EXPECT_EQ(env.store.total(), 1);

    signIn();
    open(productData());
    env.store.setAnswer(QStringLiteral("addToWishlist"), R"({"status":true})");
    env.store.setAnswer(QStringLiteral("removeFromWishlist"), R"({"status":true})");
    auto* names = row<ProductTVNameCell>(1);
    Driver::tap(names->favButton);
    // The heart follows the answer: the item changes once the store has agreed, and the colour is
    // checked only after that.
    ASSERT_TRUE(waitUntil(env.clock.clock, [&] { return page->item->inWishlist; }));
    EXPECT_EQ(names->favButton->tintColor(), appRedColor());
    // The same button now sends the removal, since the choice between the two requests depends on
    // the item's current state.
    Driver::tap(names->favButton);
    ASSERT_TRUE(waitUntil(env.clock.clock, [&] { return !page->item->inWishlist; }));
    EXPECT_EQ(names->favButton->tintColor(), appGrayColor());
    EXPECT_EQ(env.store.count(QStringLiteral("addToWishlist")), 1);
    EXPECT_EQ(env.store.count(QStringLiteral("removeFromWishlist")), 1);

    // A false answer changes nothing; -12 signs the user out.
    env.store.setAnswer(QStringLiteral("addToWishlist"),
                        R"({"status":false,"error":{"errorCode":-5,"message":"no"}})");
    // After the removal the item is outside the wishlist again, so this tap sends an add and meets
    // the refusal set above.
    Driver::tap(names->favButton);
    ASSERT_TRUE(waitUntil(env.clock.clock, [&] { return !GlobalLoading::shared().isShown(); }));
    EXPECT_FALSE(page->item->inWishlist);
    EXPECT_TRUE(Setting::shared().isLoggedIn());
    // Unlike a refused add to cart, a refused wishlist change shows no alert, even though the
    // answer carries a message.
    EXPECT_FALSE(AlertController::shared().isShown());
    env.store.setAnswer(QStringLiteral("addToWishlist"),
                        R"({"status":false,"error":{"errorCode":-12,"message":"again"}})");
    Driver::tap(names->favButton);
    ASSERT_TRUE(waitUntil(env.clock.clock, [&] { return !Setting::shared().isLoggedIn(); }));
    EXPECT_FALSE(page->item->inWishlist);
    // The sign-in container the -12 asked for closes without a sign-in.
    if (toolkit::ViewController* shown = nav->presentedViewController()) {
        shown->dismiss(false);
        Driver::flush();
    }

    // A transfer failure shows the alert.
    signIn();
    // Here the request itself fails, where the earlier rounds had a readable answer that said no.
    // That difference is what brings up the alert.
    env.store.setMode(QStringLiteral("addToWishlist"), FakeStore::Mode::Html500);
    Driver::tap(names->favButton);
    ASSERT_TRUE(
        waitPassingTime(env.clock.clock, [&] { return AlertController::shared().isShown(); }));
    EXPECT_EQ(AlertController::shared().label->text(), apiErrorText());
}

TEST_F(ProductVCTest, ShareCopiesOrOpensTheAddress) {
    open(productData());
    Driver::tap(row<ProductTVNameCell>(1)->shareButton);
    // The sheet is presented from the navigation controller, so it is looked up there once the
    // transition is over.
    Driver::finishTransitions(page);
    auto* sheet = qobject_cast<toolkit::ShareSheet*>(nav->presentedViewController());
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->text(), u"https://shop.example/p/2001");
    Driver::tap(sheet->copyButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"https://shop.example/p/2001");

    // The first sheet has to be gone before the button is tapped again, and the pointer is then
    // fetched anew for the second sheet.
    Driver::finishTransitions(nav);
    Driver::flush();
    Driver::tap(row<ProductTVNameCell>(1)->shareButton);
    Driver::finishTransitions(page);
    sheet = qobject_cast<toolkit::ShareSheet*>(nav->presentedViewController());
    ASSERT_TRUE(sheet);
    Driver::tap(sheet->openButton);
    // The list was not cleared since the start of the test, so a size of one also shows that
    // copying opened nothing.
    ASSERT_EQ(env.outside.opened.size(), 1);
    EXPECT_EQ(env.outside.opened.at(0).toString(), u"https://shop.example/p/2001");

    // Addresses with a scheme other than the web's come back as an invalid URL, which is how the
    // sheet knows not to open them.
    EXPECT_FALSE(
        toolkit::ShareSheet::browserAddress(QStringLiteral("file:///etc/passwd")).isValid());
    EXPECT_FALSE(toolkit::ShareSheet::browserAddress(QStringLiteral("javascript:x")).isValid());
}

TEST_F(ProductVCTest, StripCardsOpenTheirProductOnce) {
    open(productData());
    for (int i = 0; i < 3; ++i)
        page->tableView->reloadData();
    auto* strip = row<ProductTVListCell>(9);
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->collectionView->numberOfItems(0), 3);
    // The third most-sold card ("+93").
    strip->collectionView->scrollToItem(IndexPath{0, 2}, false);
    processEvents();
    Driver::tap(strip->collectionView->cellForItem(IndexPath{0, 2}));
    auto* opened = qobject_cast<ProductVC*>(top());
    // The starting page is a ProductVC too, so the cast alone would succeed even if the tap had
    // opened nothing.
    ASSERT_TRUE(opened && opened != page);
    EXPECT_EQ(opened->id, 93u);
    // Two controllers, the start page and one product: the three reloads did not add connections
    // that would push the product again.
    EXPECT_EQ(nav->viewControllers().size(), 2);

    // Back to a single controller, so the size check below shows that the unusable ids pushed
    // nothing.
    nav->popViewController(false);
    Driver::flush();
    // "-3" and "8a" in the related strip open nothing; "86" opens 86.
    page->productTapped(0, 2);
    page->productTapped(0, 3);
    EXPECT_EQ(nav->viewControllers().size(), 1);
    page->productTapped(0, 1);
    EXPECT_EQ(qobject_cast<ProductVC*>(top())->id, 86u);
}

TEST_F(ProductVCTest, SellerAndCommentTapsReachThePageOnce) {
    open(productData());
    // Events run after every reload so that the rows are really rebuilt each time; back-to-back
    // reloads might be merged into one.
    for (int i = 0; i < 3; ++i) {
        page->tableView->reloadData();
        processEvents();
    }
    auto* seller = row<ProductTVSellerCell>(3);
    ASSERT_TRUE(seller);
    EXPECT_EQ(seller->sellerNameLabel->text(),
              localizedText(QStringLiteral("vendor")) + u": Aftab");
    Driver::tap(seller->bgView);
    EXPECT_EQ(page->seller, 1);
    // Back from the vendor page, a second tap opens it once more.
    Driver::finishTransitions(page);
    // The product page stays the root throughout, so its seller row can be tapped again without
    // fetching it anew.
    nav->popToRootViewController(false);
    Driver::finishTransitions(page);
    Driver::tap(seller->bgView);
    EXPECT_EQ(page->seller, 2);

    // A null vendor leaves section 3 without a row.
    open(productWith(QStringLiteral("vendor"), QJsonValue()));
    EXPECT_EQ(page->tableView->numberOfRows(3), 0);
}

TEST_F(ProductVCTest, CountdownRunsOnVirtualTimeAndStopsAtZero) {
    open(productWith(QStringLiteral("different"), offer(2, 5)));
    auto* add = row<ProductTVAddCell>(4);
    ASSERT_TRUE(add);
    EXPECT_TRUE(add->timerLabel->isVisible());
    // Days are folded into hours, 2 × 24 + 5 = 53, so the hour part can exceed 23.
    EXPECT_EQ(add->timerLabel->text(), u"53:00:00");
    env.clock.clock.advance(1000);
    EXPECT_EQ(add->timerLabel->text(), u"52:59:59");
    // The row scrolled away and back keeps counting from the same end.
    row<ProductTVListCell>(9);
    // A minute passes while the row is out of view. The label must then read 52:59:59 less 60
    // seconds, 52:58:59, which it can do only if the time left comes from a fixed end and not from
    // counted ticks.
    env.clock.clock.advance(60'000);
    // Fetched again because the scrolled row may have been given a different cell.
    add = row<ProductTVAddCell>(4);
    EXPECT_EQ(add->timerLabel->text(), u"52:58:59");
    EXPECT_TRUE(add->timer.isActive());

    // A short offer runs out: the label stays at zero and the timer stops.
    QJsonObject seconds = offer(0, 0);
    seconds.insert(QStringLiteral("secunds"), 3);
    open(productWith(QStringLiteral("different"), seconds));
    add = row<ProductTVAddCell>(4);
    EXPECT_EQ(add->timerLabel->text(), u"00:00:03");
    env.clock.clock.advance(3000);
    EXPECT_EQ(add->timerLabel->text(), u"00:00:00");
    EXPECT_FALSE(add->timer.isActive());
    // Time goes on past the end to show that the label neither turns negative nor starts over.
    env.clock.clock.advance(5000);
    EXPECT_EQ(add->timerLabel->text(), u"00:00:00");
}

// A desktop double click, the store answering before its second press: one add, one wishlist
// change, and the heart ends filled.
TEST_F(ProductVCTest, ADoubleClickAddsToTheCartOnceAndFillsTheHeartOnce) {
    signIn();
    open(productData());
    env.store.setAnswer(QStringLiteral("add_to_cart"), R"({"status":true,"data":{"items":[
        {"id":1,"name":"a","en_name":"","type":"simple","quantity":1,"in_stock":true,
         "stock_quantity":1,"thumbnail":""}],
        "total":{"subtotal":0,"discount_total":0,"total_tax":0,"shipping_total":0,"total":0}}})");
    env.store.setAnswer(QStringLiteral("addToWishlist"), R"({"status":true})");
    env.store.setAnswer(QStringLiteral("removeFromWishlist"), R"({"status":true})");
    // Runs between the two presses. The first request has been answered by then, so a check for a
    // request in flight would not be enough to stop the second press; it has to be recognised as
    // part of the double click.
    const auto between = [&] { EXPECT_TRUE(answeredThen50Ms(env.clock.clock)); };

    Driver::doubleClick(row<ProductTVAddCell>(4)->addButton, between);
    EXPECT_FALSE(GlobalLoading::shared().isShown());
    EXPECT_TRUE(sentOnce(env.clock.clock, env.store, QStringLiteral("add_to_cart")));
    EXPECT_EQ(page->cart, 1);
    EXPECT_EQ(AppValues::shared().cartCount(), 1);

    auto* names = row<ProductTVNameCell>(1);
    Driver::doubleClick(names->favButton, between);
    EXPECT_FALSE(GlobalLoading::shared().isShown());
    EXPECT_TRUE(sentOnce(env.clock.clock, env.store, QStringLiteral("addToWishlist")));
    // A second press taken as a tap of its own would send a removal, since the heart is already
    // filled, and turn it grey again.
    EXPECT_EQ(env.store.count(QStringLiteral("removeFromWishlist")), 0);
    EXPECT_TRUE(page->item->inWishlist);
    EXPECT_EQ(names->favButton->tintColor(), appRedColor());
}

// The overlay keeps no count: another answer may hide it while the add is still out. The button
// stays inert until its own answer has been handled, then takes taps again.
TEST_F(ProductVCTest, AddToCartIsInertUntilItsAnswerIsHandledWhateverTheOverlayDoes) {
    open(productData());
    env.store.setAnswer(QStringLiteral("add_to_cart"), R"({"status":true})");
    env.store.setMode(QStringLiteral("add_to_cart"), FakeStore::Mode::Stall);
    toolkit::Button* add = row<ProductTVAddCell>(4)->addButton;
    Driver::tap(add);
    // Waits until the store is holding the request, so that what follows happens while the add is
    // truly unanswered.
    ASSERT_TRUE(waitUntil([&] { return env.store.stalledNow() == 1; }));
    // Takes the overlay away by hand, as an unrelated answer would, leaving the button itself as
    // the sole barrier.
    GlobalLoading::shared().hide();
    Driver::tap(add);
    // Return on the focused button is a second way to press it, and it must be just as inert as
    // the mouse.
    add->setFocus(Qt::TabFocusReason);
    QTest::keyClick(add, Qt::Key_Return);
    EXPECT_EQ(page->cart, 1);
    EXPECT_EQ(platform::RequestManager::attemptsInFlight(), 1);

    // Switched before the release, so that the next add is answered normally instead of being held
    // as well.
    env.store.setMode(QStringLiteral("add_to_cart"), FakeStore::Mode::Answer);
    env.store.releaseStalls();
    ASSERT_TRUE(waitUntil(env.clock.clock,
                          [] { return platform::RequestManager::attemptsInFlight() == 0; }));
    Driver::tap(add);
    // The count moves from 1 to 2: the button is live again, and the taps made in between were
    // dropped, not queued.
    EXPECT_EQ(page->cart, 2);
    EXPECT_TRUE(waitUntil(env.clock.clock,
                          [&] { return env.store.count(QStringLiteral("add_to_cart")) == 2; }));
}

// An add whose answer is lost may have reached the store: it is not sent again, the cart is read
// once and the badge shows what the store holds, with the usual failure alert.
TEST_F(ProductVCTest, ALostAddToCartAnswerIsFollowedByOneCartRead) {
    platform::RequestManager::shared().setTransferTimeout(150);
    const QString add = QStringLiteral("add_to_cart");
    const QString read = QStringLiteral("retrive_cart");
    // Two lines with quantities 2 and 1. The badge must come to 2, the number of lines, and not 3.
    env.store.setAnswer(read, R"({"status":true,"data":{"items":[
        {"id":1,"name":"a","en_name":"","type":"simple","quantity":2,"in_stock":true,
         "stock_quantity":5,"thumbnail":""},
        {"id":2,"name":"b","en_name":"","type":"simple","quantity":1,"in_stock":true,
         "stock_quantity":5,"thumbnail":""}],
        "total":{"subtotal":0,"discount_total":0,"total_tax":0,"shipping_total":0,"total":0}}})");
    const struct {
        const char* name;
        FakeStore::Mode mode;
    } faults[] = {{"dropped", FakeStore::Mode::Drop},
                  {"truncated", FakeStore::Mode::Truncate},
                  {"stalled", FakeStore::Mode::Stall},
                  {"500 HTML", FakeStore::Mode::Html500}};
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.name);
        AlertController::resetForTesting();
        GlobalLoading::resetForTesting();
        open(productData());
        // Drops the page load and the earlier rounds from the record, so the counts below belong
        // to this round.
        env.store.clearRequests();
        // The previous round left the badge at 2, which would end the wait below before anything
        // had happened.
        AppValues::shared().setCartCount(0);
        // The fault applies to the next add alone, so the cart read that follows gets its normal
        // answer.
        env.store.failNext(add, fault.mode);
        Driver::tap(row<ProductTVAddCell>(4)->addButton);
        // Both conditions are needed: the badge shows that the read was handled, and no attempt in
        // flight shows that nothing else, such as a repeated add, is still on its way.
        ASSERT_TRUE(waitPassingTime(env.clock.clock, [] {
            return AppValues::shared().cartCount() == 2 &&
                   platform::RequestManager::attemptsInFlight() == 0;
        }));
        EXPECT_TRUE(sentOnce(env.clock.clock, env.store, read));
        EXPECT_EQ(env.store.count(add), 1);
        ASSERT_TRUE(AlertController::shared().isShown());
        EXPECT_EQ(AlertController::shared().label->text(), apiErrorText());
        env.store.releaseStalls();
    }
}
