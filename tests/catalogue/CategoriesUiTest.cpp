// The category tab and the parent-category page, driven against the fake store.
#include "CatalogueFixture.h"
#include "ListDriver.h"
#include "base/AppValues.h"
#include "base/TextTable.h"
#include "catalogue/ui/CategoryTVCell.h"
#include "catalogue/ui/CategoryVC.h"
#include "catalogue/ui/ParentCategoryTVAccCell.h"
#include "catalogue/ui/ParentCategoryVC.h"
#include "catalogue/ui/SubCategoryVC.h"
#include "product/ui/ProductVC.h"
#include "toolkit/Button.h"
#include "toolkit/ImageView.h"
#include "toolkit/Label.h"
#include "toolkit/Outside.h"
#include "toolkit/View.h"
#include "ui/Overlays.h"
#include "ui/rows/HomeTVAdsCell.h"
#include "ui/rows/HomeTVProductBoxCell.h"
#include "ui/rows/HomeTVSliderCell.h"

#include <gtest/gtest.h>

using namespace korvana;
using namespace korvana::test;
using toolkit::IndexPath;

namespace {

// Four groups with no child, one child, three children, and a negative head. Heads carry id and
// title while children carry term_id and name. The status is false on purpose of the check: the
// tests expect the tree to show all the same, so the screen must go by the data.
const QByteArray kTree = R"({"status":false,"data":[
 {"parent":{"id":10,"title":"بدون زیرگروه","image":""},"childs":[]},
 {"parent":{"id":20,"title":"یک زیرگروه","image":""},
  "childs":[{"term_id":21,"name":"تنها","image":""}]},
 {"parent":{"id":30,"title":"سه زیرگروه","image":""},
  "childs":[{"term_id":31,"name":"یک","image":""},{"term_id":32,"name":"دو","image":""},
            {"term_id":33,"name":"سه","image":""}]},
 {"parent":{"id":-3,"title":"منفی","image":""},"childs":[]}]})";

// Searches inside the message box alone, so the same words in a title or a row do not count.
// Without a box it is false, which lets it serve as a wait condition while the screen is still
// loading.
bool hasMessage(QWidget* screen, const QString& text) {
    QWidget* box = toolkit::viewWithTag(screen, messageViewTag);
    return box && Driver::findByText(box, text);
}

class Categories : public testing::Test, public CatalogueScreen {
protected:
    CategoryVC* openTab() { return show(new CategoryVC()); }
    // Replaces the whole settings object with a fresh one in which just archiveBrowse is set, so
    // nothing carries over from an earlier case.
    void setBrowse(const QString& browse) {
        IndexItemDataAppSetting settings;
        settings.archiveBrowse = browse;
        appSetting() = settings;
    }
};

TEST_F(Categories, GroupsAndRows) {
    env.store.setAnswer(QStringLiteral("layeredCategories"), kTree);
    CategoryVC* vc = openTab();
    // Checked before any wait, so the title must not depend on the answer.
    EXPECT_EQ(vc->title(), localizedText(QStringLiteral("category")));
    ASSERT_TRUE(wait([&] { return vc->tableView->numberOfSections() == 4; }));
    EXPECT_EQ(vc->tableView->numberOfRows(0), 1);
    EXPECT_EQ(vc->tableView->numberOfRows(1), 1);
    EXPECT_EQ(vc->tableView->numberOfRows(2), 3);
    EXPECT_EQ(vc->tableView->rectForRow({0, 0}).height(), 70);
    // Here separator means visible, the opposite sense of separatorHidden in the row logic. The
    // last row of a group has none, so of these rows just the first two of the group of three show
    // it.
    const struct {
        IndexPath path;
        const char* name;
        bool separator;
    } rows[] = {
        {{0, 0}, "بدون زیرگروه", false},
        {{1, 0}, "تنها", false},
        {{2, 0}, "یک", true},
        {{2, 1}, "دو", true},
        {{2, 2}, "سه", false},
    };
    for (const auto& r : rows) {
        // Brings the row into view first, so that the table has a cell to return for it.
        vc->tableView->scrollToRow(r.path, toolkit::TableView::ScrollPosition::Middle, false);
        processEvents();
        auto* cell = qobject_cast<CategoryTVCell*>(vc->tableView->cellForRow(r.path));
        ASSERT_TRUE(cell) << r.name;
        EXPECT_EQ(cell->nameLabel->text(), QString::fromUtf8(r.name));
        // isHidden reports whether the widget itself was hidden, whereas isVisible would also
        // depend on its parents.
        EXPECT_EQ(!cell->separator->isHidden(), r.separator) << r.name;
    }
}

TEST_F(Categories, TapsFollowTheStoresBrowseSetting) {
    env.store.setAnswer(QStringLiteral("layeredCategories"), kTree);
    // The tapped row supplies the id and name, and the browse setting picks the screen. Group 2
    // row 1 is the second child, so "sub" opens the plain list with id 32; group 0 has no
    // children, so its row stands for the head with id 10.
    const struct {
        const char* browse; // null: no store settings
        IndexPath path;
        const char* screen; // "" nothing opens
        quint64 id;
        const char* name;
    } cases[] = {
        {"sub", {0, 0}, "korvana::SubCategoryVC", 10, "بدون زیرگروه"},
        {"sub", {2, 1}, "korvana::SubCategoryVC", 32, "دو"},
        {"parent", {2, 2}, "korvana::ParentCategoryVC", 33, "سه"},
        {"parent", {1, 0}, "korvana::ParentCategoryVC", 21, "تنها"},
        {"Sub", {0, 0}, "", 0, ""},
        {"", {0, 0}, "", 0, ""},
        {nullptr, {0, 0}, "", 0, ""},
        // A head with a negative id names no category.
        {"sub", {3, 0}, "", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.browse ? c.browse : "(none)") + " " + c.name);
        // A null browse removes the settings altogether, while an empty string keeps settings
        // whose value matches no screen. Both must open nothing.
        if (c.browse)
            setBrowse(QString::fromLatin1(c.browse));
        else
            appSetting().reset();
        // A new tab for each case, because an earlier case may have left another screen on top of
        // its stack.
        CategoryVC* vc = openTab();
        ASSERT_TRUE(wait([&] { return vc->tableView->numberOfSections() == 4; }));
        ASSERT_TRUE(ListDriver::tapRow(vc->tableView, c.path));
        // top() finishes a running transition before it looks, so a pushed screen is seen here and
        // an unchanged top means that nothing was pushed.
        toolkit::ViewController* shown = top();
        if (!*c.screen) {
            EXPECT_EQ(shown, vc);
            continue;
        }
        ASSERT_NE(shown, vc);
        // The meta-object's class name includes the namespace, so the table has to spell it out.
        EXPECT_STREQ(shown->metaObject()->className(), c.screen);
        if (auto* list = qobject_cast<SubCategoryVC*>(shown)) {
            EXPECT_EQ(list->id, c.id);
            EXPECT_EQ(list->name, QString::fromUtf8(c.name));
        } else if (auto* page = qobject_cast<ParentCategoryVC*>(shown)) {
            EXPECT_EQ(page->id, c.id);
            EXPECT_EQ(page->name, QString::fromUtf8(c.name));
        }
    }
}

TEST_F(Categories, EmptyTreeAndFailures) {
    env.store.setAnswer(QStringLiteral("layeredCategories"), R"({"status":true,"data":[]})");
    CategoryVC* vc = openTab();
    ASSERT_TRUE(wait(
        [&] { return hasMessage(vc, localizedText(QStringLiteral("emptycategorymessage"))); }));
    EXPECT_EQ(vc->tableView->numberOfSections(), 0);

    // The group has no "childs" key. That is different from the empty list used in the tree above,
    // and it makes the whole answer undecodable.
    const QByteArray broken =
        R"({"status":true,"data":[{"parent":{"id":1,"title":"t","image":""}}]})";
    // Each way of failing must end in the same message, and a retry on the same screen must then
    // load the full tree.
    for (const FaultCase& fault : kFaults) {
        SCOPED_TRACE(fault.name);
        env.store.setAnswer(QStringLiteral("layeredCategories"), kTree);
        env.store.setMode(QStringLiteral("layeredCategories"), fault.mode);
        vc = openTab();
        // For the stalled case the fixture's 400 ms transfer timeout ends the request well before
        // the store's 3000 ms stall does.
        ASSERT_TRUE(wait([&] { return hasMessage(vc, apiErrorText()); }));
        EXPECT_FALSE(toolkit::viewWithTag(vc, loadingViewTag));
        // The store has to be back to normal and its stalled answers released before the tap, or
        // the retry would run into the same fault.
        env.store.setMode(QStringLiteral("layeredCategories"), FakeStore::Mode::Answer);
        env.store.releaseStalls();
        ASSERT_TRUE(Driver::tapText(vc, localizedText(QStringLiteral("retry"))));
        ASSERT_TRUE(wait([&] { return vc->tableView->numberOfSections() == 4; }));
    }
    // An answer that does not decode is a failure too.
    env.store.setAnswer(QStringLiteral("layeredCategories"), broken);
    // The request itself succeeds this time, so the message can come just from decoding.
    vc = openTab();
    ASSERT_TRUE(wait([&] { return hasMessage(vc, apiErrorText()); }));
}

// A parent page: a slider of two slides, three categories (without children, with an empty
// child list, with three children), one banner group of two, both product boxes.
QByteArray parentPage() {
    // Three categories on top of the four fixed sections make seven. The first category lacks
    // "childs", the second has it empty, and the two must behave differently. The boxes use
    // separate id ranges, 900 to 903 for best-selling and 800 to 802 for newest, so an id tells
    // which box it came from. The second banner links to product 77 and not to a web page.
    return QByteArray::fromStdString(
        R"({"slider":[{"image":"","link":{"type":"OpenWebsite","data":"https://a.example/s1"}},
                     {"image":"","link":{"type":"OpenWebsite","data":"https://a.example/s2"}}],
           "accordionCats":[{"name":"بی‌فرزند","id":51},{"name":"تهی","id":52,"childs":[]},
             {"name":"سه‌تایی","id":53,"childs":[{"name":"الف","id":531},{"name":"ب","id":532},
                                                {"name":"پ","id":533}]}],
           "ads":[{"type":"two","data":[
             {"banner":"","link":{"type":"OpenWebsite","data":"https://a.example/b1"}},
             {"banner":"","link":{"type":"DeepLinkSingle","data":"77"}}]}],
           "bestSale":{"data":)" +
        productList(900, 4) + R"(},"newest":{"data":)" + productList(800, 3) + "}}");
}

class ParentPage : public Categories {
protected:
    // Sets the id and name before showing. An empty name is allowed and makes the page use its
    // general title.
    ParentCategoryVC* openPage(const QString& name = QStringLiteral("کتاب")) {
        auto* vc = new ParentCategoryVC();
        vc->id = 5;
        vc->name = name;
        return show(vc);
    }
    // Sections: 0 slider, 1-3 accordion, 4 banners, 5 best-selling, 6 newest.
    template <class Cell> Cell* row(ParentCategoryVC* vc, IndexPath path) {
        // Scrolls the row to the top so it has a cell, then casts it. The result is null both when
        // there is no cell and when the row uses another cell class, so callers check it before
        // use.
        vc->tableView->scrollToRow(path, toolkit::TableView::ScrollPosition::Top, false);
        processEvents();
        return qobject_cast<Cell*>(vc->tableView->cellForRow(path));
    }
};

TEST_F(ParentPage, ShowsItsSectionsWithTheHomeRows) {
    env.store.setAnswer(QStringLiteral("archive"), parentPage());
    ParentCategoryVC* vc = openPage();
    EXPECT_EQ(vc->title(), QStringLiteral("کتاب"));
    ASSERT_TRUE(wait([&] { return vc->tableView->numberOfSections() == 7; }));
    const auto asked = env.store.last(QStringLiteral("archive"));
    // The complete list of fields: the page is asked for by id and level and carries no page
    // number, unlike the paged lists.
    EXPECT_EQ(asked->fieldNames(), (QStringList{"action", "level", "id", "kva_lang"}));
    EXPECT_EQ(asked->field(QStringLiteral("level")), QStringLiteral("2"));
    // All the categories start closed, so each shows its header alone, and a product box is one
    // row however many products it holds.
    const int rows[] = {1, 1, 1, 1, 1, 1, 1};
    for (int s = 0; s < 7; ++s)
        EXPECT_EQ(vc->tableView->numberOfRows(s), rows[s]) << s;
    // These are the heights that the layout logic gives for a width of 390.
    EXPECT_DOUBLE_EQ(vc->tableView->rectForRow({0, 0}).height(), 195);
    EXPECT_DOUBLE_EQ(vc->tableView->rectForRow({4, 0}).height(), 156);
    EXPECT_DOUBLE_EQ(vc->tableView->rectForRow({5, 0}).height(), 314);

    ASSERT_TRUE(row<HomeTVSliderCell>(vc, {0, 0}));
    auto* ads = row<HomeTVAdsCell>(vc, {4, 0});
    ASSERT_TRUE(ads);
    // The tag is the index of the banner group, not the table section 4; it is the first number a
    // banner tap reports.
    EXPECT_EQ(toolkit::tag(ads), 0);
    EXPECT_EQ(ads->item->size(), 2);
    // The boxes sit in sections 5 and 6 but are tagged 0 and 1, and taps report that tag. Box 0
    // holds four products from id 900, box 1 three from id 800.
    for (int box : {0, 1}) {
        auto* cell = row<HomeTVProductBoxCell>(vc, {5 + box, 0});
        ASSERT_TRUE(cell) << box;
        EXPECT_EQ(toolkit::tag(cell), box);
        EXPECT_EQ(cell->titleLabel->text(),
                  localizedText(box == 0 ? QStringLiteral("mostsales") : QStringLiteral("newest")));
        EXPECT_FALSE(cell->moreButton->isHidden());
        ASSERT_TRUE(cell->item);
        EXPECT_EQ(cell->item->size(), box == 0 ? 4 : 3);
        EXPECT_EQ(cell->item->first().id, box == 0 ? 900u : 800u);
        // The box cells get products converted from the list form, and the type must be set even
        // though the list has none.
        ASSERT_TRUE(cell->item->first().type);
    }
}

TEST_F(ParentPage, TheAccordionOpensClosesAndOpensLists) {
    env.store.setAnswer(QStringLiteral("archive"), parentPage());
    ParentCategoryVC* vc = openPage();
    ASSERT_TRUE(wait([&] { return vc->tableView->numberOfSections() == 7; }));
    auto* none = row<ParentCategoryTVAccHeaderCell>(vc, {1, 0});
    ASSERT_TRUE(none);
    // No child list means no arrow. The next category's list is empty but present, so it does get
    // one.
    EXPECT_TRUE(none->dropdown->isHidden());
    auto* empty = row<ParentCategoryTVAccHeaderCell>(vc, {2, 0});
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->dropdown->isHidden());

    // The empty child list opens and closes but adds no rows.
    ASSERT_TRUE(ListDriver::tapRow(vc->tableView, {2, 0}));
    // The categories are counted from 0 and their sections from 1, so section 2 is category 1. Its
    // state flips although the row count stays at one.
    EXPECT_TRUE(vc->item->accordionCats.at(1).isExpanded);
    EXPECT_EQ(vc->tableView->numberOfRows(2), 1);
    EXPECT_EQ(top(), vc);

    ASSERT_TRUE(ListDriver::tapRow(vc->tableView, {3, 0}));
    // The header plus three children.
    ASSERT_EQ(vc->tableView->numberOfRows(3), 4);
    auto* header = row<ParentCategoryTVAccHeaderCell>(vc, {3, 0});
    ASSERT_TRUE(header);
    EXPECT_TRUE(header->arrowFlipped());
    // Row 0 is the header, so child k sits in row k and the third is the last, the one without a
    // separator.
    for (int k = 1; k <= 3; ++k) {
        auto* child = row<ParentCategoryTVAccCell>(vc, {3, k});
        ASSERT_TRUE(child) << k;
        EXPECT_EQ(child->separator->isHidden(), k == 3) << k;
    }
    EXPECT_EQ(row<ParentCategoryTVAccCell>(vc, {3, 2})->titleLabel->text(), QStringLiteral("ب"));

    // A child opens its list; the way back finds the category still open.
    ASSERT_TRUE(ListDriver::tapRow(vc->tableView, {3, 2}));
    auto* list = qobject_cast<SubCategoryVC*>(top());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->id, 532u);
    EXPECT_EQ(list->name, QStringLiteral("ب"));
    nav->popViewController(false);
    Driver::flush();
    // The open state lives in the page's item and not in the cells, so leaving the page and coming
    // back keeps it.
    EXPECT_EQ(vc->tableView->numberOfRows(3), 4);
    // A tap on the header of an open category closes it, taking the rows from four back to one.
    ASSERT_TRUE(ListDriver::tapRow(vc->tableView, {3, 0}));
    EXPECT_EQ(vc->tableView->numberOfRows(3), 1);

    // A category without a child list opens its own list.
    ASSERT_TRUE(ListDriver::tapRow(vc->tableView, {1, 0}));
    list = qobject_cast<SubCategoryVC*>(top());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->id, 51u);
}

TEST_F(ParentPage, HomeRowTapsComeThroughTheProtocol) {
    env.store.setAnswer(QStringLiteral("archive"), parentPage());
    ParentCategoryVC* vc = openPage();
    ASSERT_TRUE(wait([&] { return vc->tableView->numberOfSections() == 7; }));
    // Calls go through the interface the home rows report to, so the page is driven as those cells
    // would drive it.
    HomeVCProtocol* receiver = vc;
    // Slides and banners hand their links to the link router.
    receiver->sliderTapped(99, 1);
    receiver->adsTapped(0, 0);
    // Web links are recorded by the test environment instead of being opened, so the order of the
    // list shows the order of the taps.
    ASSERT_EQ(env.outside.opened.size(), 2);
    EXPECT_EQ(env.outside.opened.at(0), QUrl(QStringLiteral("https://a.example/s2")));
    EXPECT_EQ(env.outside.opened.at(1), QUrl(QStringLiteral("https://a.example/b1")));
    // Out of range, and the taps this page has no cells for, do nothing.
    receiver->adsTapped(3, 0);
    // The page has boxes 0 and 1, so box 2 does not exist, and index 9 is past the four products
    // of box 0.
    receiver->productTapped(2, 0);
    receiver->productTapped(0, 9);
    receiver->categoryTapped(0, 0);
    receiver->featuredTapped(0, 0);
    EXPECT_EQ(top(), vc);
    EXPECT_EQ(env.outside.opened.size(), 2);
    // The first number is the box tag and the second a position in it: 900 + 2 is 902 and 800 + 1
    // is 801.
    const struct {
        int section, index;
        quint64 id;
    } products[] = {{0, 2, 902}, {1, 1, 801}};
    for (const auto& p : products) {
        receiver->productTapped(p.section, p.index);
        auto* product = qobject_cast<ProductVC*>(top());
        ASSERT_TRUE(product);
        EXPECT_EQ(product->id, p.id);
        // Goes back without animation so that the next tap starts from the parent page again.
        nav->popViewController(false);
        Driver::flush();
    }
    // A banner's product link opens the product too.
    receiver->adsTapped(0, 1);
    auto* product = qobject_cast<ProductVC*>(top());
    ASSERT_TRUE(product);
    EXPECT_EQ(product->id, 77u);
    // A real tap on a box's card reports through the protocol as well.
    nav->popViewController(false);
    Driver::flush();
    auto* box = row<HomeTVProductBoxCell>(vc, {6, 0});
    ASSERT_TRUE(box);
    // Section 6 is the newest box, so its first card is product 800. This covers the wiring from
    // cell to page that the direct calls above skip.
    ASSERT_TRUE(ListDriver::tapItem(box->collectionView, {0, 0}));
    product = qobject_cast<ProductVC*>(top());
    ASSERT_TRUE(product);
    EXPECT_EQ(product->id, 800u);
}

TEST_F(ParentPage, EmptyPagesFailuresAndRetry) {
    // An empty newest box counts as no content, but an empty best-selling box counts as content.
    // The last case therefore shows a table of four sections, the fixed ones, with no message.
    const struct {
        const char* name;
        const char* body;
        bool message; // the empty message; else the table is shown
    } answers[] = {
        {"nothing", R"({"slider":[],"accordionCats":[],"ads":[],"newest":[]})", true},
        {"empty newest box", R"({"slider":[],"accordionCats":[],"ads":[],"newest":{"data":[]}})",
         true},
        {"empty best-selling box",
         R"({"slider":[],"accordionCats":[],"ads":[],"bestSale":{"data":[]},"newest":[]})", false},
    };
    for (const auto& a : answers) {
        SCOPED_TRACE(a.name);
        env.store.setAnswer(QStringLiteral("archive"), a.body);
        ParentCategoryVC* vc = openPage(QString());
        // With no name given, the title falls back to the general category text.
        EXPECT_EQ(vc->title(), localizedText(QStringLiteral("category")));
        // Waits for the loading view to go and not for a message or rows, since the cases end
        // differently.
        ASSERT_TRUE(wait([&] { return !toolkit::viewWithTag(vc, loadingViewTag); }));
        EXPECT_EQ(hasMessage(vc, localizedText(QStringLiteral("emptycategorymessage"))), a.message);
        EXPECT_EQ(vc->tableView->numberOfSections(), a.message ? 0 : 4);
    }
    for (const FaultCase& fault : kFaults) {
        SCOPED_TRACE(fault.name);
        env.store.setAnswer(QStringLiteral("archive"), parentPage());
        env.store.setMode(QStringLiteral("archive"), fault.mode);
        ParentCategoryVC* vc = openPage();
        ASSERT_TRUE(wait([&] { return hasMessage(vc, apiErrorText()); }));
        env.store.setMode(QStringLiteral("archive"), FakeStore::Mode::Answer);
        env.store.releaseStalls();
        ASSERT_TRUE(Driver::tapText(vc, localizedText(QStringLiteral("retry"))));
        ASSERT_TRUE(wait([&] { return vc->tableView->numberOfSections() == 7; }));
        // The retried page is built from a new answer, so all its categories start closed.
        for (const auto& c : vc->item->accordionCats)
            EXPECT_FALSE(c.isExpanded);
    }
    // The usual envelope is not this answer: a failure.
    env.store.setAnswer(QStringLiteral("archive"), R"({"status":true,"error":{"message":"m"}})");
    ParentCategoryVC* vc = openPage();
    // The screen shows its general error text and not the "m" from the answer.
    ASSERT_TRUE(wait([&] { return hasMessage(vc, apiErrorText()); }));
}

} // namespace
