// A store answer with one field of 20 MB still shows its screen: the product page with the text
// as its name, an attribute, its description or its seller's name, and the specifications
// screen opened from it.
#include "../home/HomeFixture.h"
#include "Driver.h"
#include "ProductJson.h"
#include "details/ui/ProductInfoTVCell.h"
#include "details/ui/ProductInfoVC.h"
#include "product/ui/ProductTVDescCell.h"
#include "product/ui/ProductTVNameCell.h"
#include "product/ui/ProductTVSellerCell.h"
#include "product/ui/ProductVC.h"
#include "toolkit/Label.h"
#include "toolkit/NavigationController.h"
#include "toolkit/TableView.h"
#include "toolkit/Window.h"
#include "ui/AlertController.h"
#include "ui/GlobalLoading.h"

#include <QJsonArray>

#include <gtest/gtest.h>

using namespace korvana;
using namespace korvana::test;
using toolkit::IndexPath;

namespace {

// Built when the test runs, not when the tests are listed.
struct HugeCase {
    const char* name;
    // A plain function pointer, which the captureless lambdas below convert to, so copying a case
    // into the test parameters copies no text.
    QJsonObject (*data)();
};

// productWith() replaces a whole top-level key, so the name is changed in a full vendor object and
// that object is put back.
QJsonObject withVendorName(const QString& name) {
    QJsonObject vendor = productVendor();
    vendor.insert(QStringLiteral("store_name"), name);
    return productWith(QStringLiteral("vendor"), vendor);
}

const HugeCase kHugeCases[] = {
    {"Name", [] { return productWith(QStringLiteral("name"), hugeText()); }},
    {"Attribute",
     [] {
         // This replaces both default groups with a single one, so the huge value sits at section
         // 0, row 0 of the specifications screen.
         const QJsonArray specs{QJsonObject{
             {QStringLiteral("title"), QStringLiteral("Details")},
             {QStringLiteral("subAttributes"),
              QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("Materials")},
                                     {QStringLiteral("options"), hugeText()}}}}}};
         return productWith(QStringLiteral("attributes"), specs);
     }},
    {"Description",
     [] {
         // A description is a list of typed blocks; the huge text goes into one block of type
         // "text".
         const QJsonArray description{QJsonObject{{QStringLiteral("type"), QStringLiteral("text")},
                                                  {QStringLiteral("value"), hugeText()}}};
         return productWith(QStringLiteral("description"), description);
     }},
    {"SellerName", [] { return withVendorName(hugeText()); }},
};

class HugeTextTest : public testing::TestWithParam<HugeCase> {
protected:
    // Both classes keep state beyond one test, so it is reset here. TearDown() runs before the
    // fixture's members, the window among them, are destroyed.
    void TearDown() override {
        GlobalLoading::resetForTesting();
        AlertController::resetForTesting();
    }

    // Every row of the page scrolled into view and painted.
    void showEveryRow() {
        // Needs page to be set and its item loaded. Row counts are asked for per section, so a
        // section without rows is passed over.
        toolkit::TableView* table = page->tableView;
        for (int section = 0; section < table->numberOfSections(); ++section) {
            for (int row = 0; row < table->numberOfRows(section); ++row) {
                table->scrollToRow(IndexPath{section, row}, toolkit::TableView::ScrollPosition::Top,
                                   false);
                // Queued events run before the repaint, so the row is painted as it stands after
                // the scroll.
                processEvents();
                window.repaint();
            }
        }
    }

    // Members are destroyed in reverse order, so the window goes before the environment that its
    // page was loaded from. The two pointers stay null until the test body sets them.
    ScreenEnvironment env;
    toolkit::Window window;
    ProductVC* page = nullptr;
    toolkit::NavigationController* nav = nullptr;
};

} // namespace

TEST_P(HugeTextTest, TheProductPageAndItsSpecificationsShow) {
    const QByteArray answer = productAnswer(GetParam().data());
    // Guards the test itself: hugeText() is at least 20,000,000 bytes of UTF-8 and the JSON around
    // it adds more, so a smaller answer means the big field was lost.
    ASSERT_GT(answer.size(), 20'000'000);
    // The answer has to be in place before the window is shown and the page asks for it.
    env.store.setAnswer(QStringLiteral("single"), answer);
    page = new ProductVC();
    page->id = 2001;
    nav = new toolkit::NavigationController(page);
    window.setRootViewController(nav);
    Driver::show(&window);
    // The item is filled once the answer has been decoded; the code below dereferences it, hence
    // the ASSERT.
    ASSERT_TRUE(waitUntil(env.clock.clock, [&] { return page->item.has_value(); }));
    processEvents();
    window.repaint();

    // The number of sections does not depend on which field is huge.
    EXPECT_EQ(page->tableView->numberOfSections(), 10);
    showEveryRow();
    // showEveryRow() leaves the table at its last row, so the name row is scrolled back before its
    // cell is fetched.
    page->tableView->scrollToRow(IndexPath{1, 0}, toolkit::TableView::ScrollPosition::Top, false);
    processEvents();
    auto* names = dynamic_cast<ProductTVNameCell*>(page->tableView->cellForRow(IndexPath{1, 0}));
    ASSERT_TRUE(names);
    EXPECT_TRUE(Driver::isShown(names->faNameLabel));
    // The label keeps the whole text for whoever reads it; it only draws the start.
    EXPECT_EQ(names->faNameLabel->text(), page->item->name);
    // string_view compares the characters; comparing the two const char pointers would compare
    // addresses.
    if (std::string_view(GetParam().name) == "Name") {
        EXPECT_EQ(names->faNameLabel->text().size(), hugeText().size());
        // The drawn text may have at most layoutLimit + 1 characters, one more than the limit.
        EXPECT_LT(names->faNameLabel->displayedText().size(), toolkit::Label::layoutLimit + 2);
    }

    // The specifications screen, as the page's specifications row opens it.
    auto* info = new ProductInfoVC();
    info->name = page->item->name;
    info->items = page->item->attributes;
    nav->pushViewController(info, false);
    nav->completeTransition();
    Driver::flush();
    window.repaint();
    // One section per attribute group: the default answer carries two groups, the "Attribute" case
    // one.
    ASSERT_EQ(info->tableView->numberOfSections(), page->item->attributes.size());
    if (std::string_view(GetParam().name) == "Attribute") {
        auto* cell = qobject_cast<ProductInfoTVCell*>(info->tableView->cellForRow(IndexPath{0, 0}));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->valueLabel->text(), hugeText());
        EXPECT_TRUE(Driver::isShown(cell->valueLabel));
        Driver::saveScreenshot(&window, QStringLiteral("product/huge-attribute"));
    }
}

// googletest builds the test name from this suffix, so case names must be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(OneFieldOf20MB, HugeTextTest, testing::ValuesIn(kHugeCases),
                         [](const testing::TestParamInfo<HugeCase>& param) {
                             return std::string(param.param.name);
                         });
