/*
 * Drives the variation chooser through real taps and checks its rows, the chosen index, the
 * request it sends, the cart badge and the alerts. A test pushes the screen with a list of
 * variations, scripts the store's answer for an action, taps, then waits for the loading view to
 * go before it reads any result. The answer has to be scripted before the tap that needs it. Each
 * variation is a section of the table, so the chosen index is a section number, while the request
 * carries that variation's own id.
 */
#include "DetailsFixture.h"
#include "ListDriver.h"
#include "details/ui/VariationAddVC.h"
#include "details/ui/VariationTVCells.h"
#include "records/JsonReader.h"
#include "toolkit/Button.h"
#include "toolkit/Label.h"
#include "ui/Colors.h"

#include <gtest/gtest.h>

using namespace korvana;
using namespace korvana::test;
using toolkit::IndexPath;

namespace {

const QString kAction = QStringLiteral("add_to_cart");

// The two records differ on purpose. The first has a sale price and two attributes, one whose
// shown text comes from "option" (Red) and one whose text comes from "value" (Large, not L). The
// second has neither a sale price nor attributes, so its section is a price row alone. A failed
// decode gives an empty list, which the section count in the first test then catches.
QList<ProductItemDataVariation> variations() {
    const auto decoded = decodeAnswer<QList<ProductItemDataVariation>>(QByteArray(
        R"([{"id":31,"regular_price":120000,"sale_price":99000,"currency":"","in_stock":true,)"
        R"("attributes":[{"id":1,"name":"Colour","option":"Red","type":"select","value":"red"},)"
        R"({"id":2,"name":"Size","option":"L","type":"type","value":"Large"}]},)"
        R"({"id":32,"regular_price":150000,"currency":"","in_stock":true,"attributes":[]}])"));
    return decoded.ok() ? decoded.value() : QList<ProductItemDataVariation>();
}

// Builds a cart answer with one line per character of `quantities`, each character being a
// one-digit quantity and ids counting from 1. "201" gives three lines with quantities 2, 0 and 1.
QByteArray cart(const char* quantities, bool status = true, const char* error = nullptr) {
    QByteArray lines;
    int id = 1;
    for (const char* q = quantities; *q; ++q, ++id) {
        if (!lines.isEmpty())
            lines += ",";
        lines +=
            QStringLiteral(R"({"id":%1,"name":"n","en_name":"n","type":"simple",)"
                           R"("quantity":%2,"in_stock":true,"stock_quantity":5,"thumbnail":""})")
                .arg(id)
                .arg(QChar::fromLatin1(*q))
                .toUtf8();
    }
    QByteArray body = QByteArray(R"({"status":)") + (status ? "true" : "false") +
                      R"(,"data":{"items":[)" + lines +
                      R"(],"total":{"subtotal":0,"discount_total":0,"total_tax":0,)"
                      R"("shipping_total":0,"total":0}})";
    if (error)
        body += QByteArray(R"(,"error":{"message":")") + error + "\"}";
    // The object stays open until here so that the optional error lands beside "status" and
    // "data", not inside "data".
    return body + "}";
}

class VariationAddVCTest : public testing::Test, public DetailsScreen {
protected:
    void open(QList<ProductItemDataVariation> items) {
        vc = new VariationAddVC();
        vc->id = 900;
        vc->items = std::move(items);
        push(vc);
    }
    // Judges the choice by what is painted: it renders the view tagged 10 and compares one pixel
    // inside it with the app's red. A row without a cell, or a cell without that view, also reads
    // as not red.
    bool dotIsRed(int section) {
        auto* cell =
            qobject_cast<VariationTVProductCell*>(vc->tableView->cellForRow(IndexPath{section, 0}));
        QWidget* dot = cell ? toolkit::viewWithTag(cell->selectionView, 10) : nullptr;
        return dot && dot->grab().toImage().pixelColor(7, 7) == appRedColor();
    }
    VariationAddVC* vc = nullptr;
};

TEST_F(VariationAddVCTest, RowsShowPricesAndAttributes) {
    open(variations());
    toolkit::TableView* table = vc->tableView;
    ASSERT_EQ(table->numberOfSections(), 2);
    // One price row plus one row per attribute: 1 + 2 here, and 1 + 0 in the next section.
    EXPECT_EQ(table->numberOfRows(0), 3);
    EXPECT_EQ(table->numberOfRows(1), 1);
    EXPECT_DOUBLE_EQ(table->rectForRow(IndexPath{0, 1}).height(), 40);
    EXPECT_EQ(vc->title(), localizedText("addtocart"));
    auto* colour = qobject_cast<VariationTVVarietyCell*>(table->cellForRow(IndexPath{0, 1}));
    auto* size = qobject_cast<VariationTVVarietyCell*>(table->cellForRow(IndexPath{0, 2}));
    ASSERT_TRUE(colour && size);
    EXPECT_EQ(colour->descriptionLabel->text(), "Colour : Red");
    EXPECT_EQ(size->descriptionLabel->text(), "Size : Large");
    // Inner rows draw inset lines; the last closes the section with a full-width line.
    EXPECT_EQ(colour->botSepRight, 15);
    EXPECT_EQ(size->botSepRight, 0);
    EXPECT_EQ(size->botSep->width(), size->width());
    EXPECT_EQ(colour->botSep->width(), colour->width() - 15);
    EXPECT_TRUE(vc->acceptButton->isVisible());
    EXPECT_EQ(vc->acceptButton->geometry(), QRect(0, vc->height() - 45, vc->width(), 45));
}

TEST_F(VariationAddVCTest, APriceRowChoosesAndExactlyOneDotIsRed) {
    open(variations());
    EXPECT_FALSE(dotIsRed(0));
    EXPECT_FALSE(dotIsRed(1));
    ASSERT_TRUE(ListDriver::tapRow(vc->tableView, IndexPath{1, 0}));
    EXPECT_EQ(vc->selectionIndex, 1);
    ASSERT_TRUE(ListDriver::tapRow(vc->tableView, IndexPath{0, 0}));
    EXPECT_EQ(vc->selectionIndex, 0);
    EXPECT_TRUE(dotIsRed(0));
    EXPECT_FALSE(dotIsRed(1));
    // An attribute row and the chosen row again change nothing.
    ASSERT_TRUE(ListDriver::tapRow(vc->tableView, IndexPath{0, 2}));
    ASSERT_TRUE(ListDriver::tapRow(vc->tableView, IndexPath{0, 0}));
    EXPECT_EQ(vc->selectionIndex, 0);
}

TEST_F(VariationAddVCTest, AddingWithoutAChoiceAsksForOne) {
    open(variations());
    Driver::tap(vc->acceptButton);
    EXPECT_EQ(alertText(), localizedText("chooseproduct"));
    // Gives a wrongly sent request the chance to reach the store before the count is read.
    processEvents();
    EXPECT_EQ(env.store.count(kAction), 0);
}

TEST_F(VariationAddVCTest, AddingSendsTheVariationAndUpdatesTheBadge) {
    open(variations());
    env.store.setAnswer(kAction, cart("201"));
    ASSERT_TRUE(ListDriver::tapRow(vc->tableView, IndexPath{1, 0}));
    Driver::tap(vc->acceptButton);
    EXPECT_TRUE(GlobalLoading::shared().isShown());
    ASSERT_TRUE(waitFor([&] { return !GlobalLoading::shared().isShown(); }));
    const auto request = env.store.last(kAction);
    ASSERT_TRUE(request);
    // List equality compares order as well as names, so a field added, dropped or moved in the
    // request fails here.
    EXPECT_EQ(request->fieldNames(),
              QStringList({"action", "product_id", "quantity", "userToken", "googleID",
                           "master_vendor_id", "kva_lang", "variation_id"}));
    EXPECT_EQ(request->field("product_id"), QString("900"));
    EXPECT_EQ(request->field("quantity"), QString("1"));
    EXPECT_EQ(request->field("variation_id"), QString("32"));
    // The badge counts cart lines with a quantity above 0, not units: quantities 2, 0 and 1 give
    // 2, where a sum would give 3.
    EXPECT_EQ(AppValues::shared().cartCount(), 2);
    EXPECT_TRUE(alertText().isEmpty());
    EXPECT_EQ(vc->selectionIndex, 1);

    // No line above 0 clears the badge.
    env.store.setAnswer(kAction, cart("00"));
    Driver::tap(vc->acceptButton);
    // Waiting for the second request as well as the hidden loading view keeps the first add's
    // finished state from satisfying the wait.
    ASSERT_TRUE(waitFor(
        [&] { return env.store.count(kAction) == 2 && !GlobalLoading::shared().isShown(); }));
    EXPECT_EQ(AppValues::shared().cartCount(), 0);
}

TEST_F(VariationAddVCTest, FailuresAndRefusalsShowAnAlertAndKeepTheChoice) {
    open(variations());
    ASSERT_TRUE(ListDriver::tapRow(vc->tableView, IndexPath{0, 0}));
    std::vector<std::tuple<const char*, std::function<void()>, QString>> cases;
    // The mode is copied into the lambda because the lambda runs after this loop has ended.
    for (const auto& [name, mode] : wireFaults())
        cases.emplace_back(
            name, [this, m = mode] { env.store.setMode(kAction, m); }, apiErrorText());
    // The status is a string where a boolean belongs, so the answer counts as unreadable and shows
    // the same alert as a wire fault.
    cases.emplace_back(
        "not a cart", [this] { env.store.setAnswer(kAction, R"({"status":"yes"})"); },
        apiErrorText());
    cases.emplace_back(
        "refused with a message",
        [this] {
            env.store.setAnswer(kAction, R"({"status":false,"error":{"message":"Sold out"}})");
        },
        QStringLiteral("Sold out"));
    cases.emplace_back(
        "refused silently", [this] { env.store.setAnswer(kAction, R"({"status":false})"); },
        localizedText("error"));
    for (const auto& [name, arrange, message] : cases) {
        // Undoes the fault mode of the case before; the later cases only set an answer and rely on
        // it being delivered.
        env.store.setMode(kAction, FakeStore::Mode::Answer);
        arrange();
        Driver::tap(vc->acceptButton);
        ASSERT_TRUE(waitFor([&] { return !GlobalLoading::shared().isShown(); })) << name;
        EXPECT_EQ(alertText(), message) << name;
        // The alert is closed before the next round so that the next tap and alert text belong to
        // the next case alone.
        confirmAlert();
        env.store.releaseStalls();
        EXPECT_EQ(vc->selectionIndex, 0) << name;
    }
}

TEST_F(VariationAddVCTest, NoVariationsShowTheMessageOnceAndNoButton) {
    open({});
    EXPECT_EQ(vc->tableView->numberOfSections(), 0);
    EXPECT_FALSE(vc->acceptButton->isVisible());
    EXPECT_TRUE(boxShows(vc, localizedText("noexist")));
    // Back on screen after a screen pushed above it: still one message.
    nav->pushViewController(new toolkit::ViewController(), false);
    nav->completeTransition();
    nav->popViewController(false);
    nav->completeTransition();
    Driver::flush();
    EXPECT_EQ(Driver::findAllByText(vc, localizedText("noexist")).size(), 1);
}

} // namespace

// A double click on add, the store answering before its second press: one add.
TEST_F(VariationAddVCTest, ADoubleClickAddsOnce) {
    open(variations());
    env.store.setAnswer(kAction, cart("1"));
    ASSERT_TRUE(ListDriver::tapRow(vc->tableView, IndexPath{0, 0}));
    // The callback runs between the two presses, so the second one lands after the first add has
    // been answered.
    Driver::doubleClick(vc->acceptButton, [&] { EXPECT_TRUE(answeredThen50Ms(env.clock.clock)); });
    EXPECT_FALSE(GlobalLoading::shared().isShown());
    // This is the check that catches a second add; the badge below would read 1 either way, since
    // the same cart would be answered again.
    EXPECT_TRUE(sentOnce(env.clock.clock, env.store, kAction));
    EXPECT_EQ(AppValues::shared().cartCount(), 1);
}

// A lost answer is not sent again: the cart is read once, and the badge shows the store's count.
TEST_F(VariationAddVCTest, ALostAnswerIsFollowedByOneCartRead) {
    const QString read = QStringLiteral("retrive_cart");
    // Quantities 1, 3 and 0 make two lines above 0, the badge value awaited below.
    env.store.setAnswer(read, cart("130"));
    open(variations());
    ASSERT_TRUE(ListDriver::tapRow(vc->tableView, IndexPath{0, 0}));
    for (const auto& [name, mode] : wireFaults()) {
        SCOPED_TRACE(name);
        env.store.clearRequests();
        // Starting from 0 makes the wait below prove a fresh cart read; the 2 left by the previous
        // fault would satisfy it at once.
        AppValues::shared().setCartCount(0);
        // Only the add is made to fail; the cart read is a different action and gets its scripted
        // answer.
        env.store.failNext(kAction, mode);
        Driver::tap(vc->acceptButton);
        ASSERT_TRUE(waitFor([] {
            return AppValues::shared().cartCount() == 2 &&
                   platform::RequestManager::attemptsInFlight() == 0;
        }));
        EXPECT_TRUE(sentOnce(env.clock.clock, env.store, read));
        EXPECT_EQ(env.store.count(kAction), 1);
        // The failure is still reported even though the badge has been brought up to date.
        EXPECT_EQ(alertText(), apiErrorText());
        confirmAlert();
        env.store.releaseStalls();
    }
}
