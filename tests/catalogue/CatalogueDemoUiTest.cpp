// The demo store's catalogue answers decode into the screens' records and behave as a shop
// would: pages, sort orders, the only-available choice, search and the vendors' stores.
#include "DemoStore.h"
#include "records/JsonReader.h"
#include "records/catalogue/LayeredCategoryItem.h"
#include "records/catalogue/ParentCategoryItem.h"
#include "records/catalogue/SubCategoryItem.h"
#include "records/catalogue/VendorStoreItem.h"

#include <gtest/gtest.h>
#include <set>

using namespace korvana;

namespace {

// Asks the demo store directly, with form fields in and answer bytes out, and decodes the bytes
// with the records' own reader. Each test gets a freshly built store.
class CatalogueDemo : public testing::Test {
protected:
    QByteArray ask(std::map<std::string, std::string> form) {
        return shop.answer(form, QStringLiteral("http://127.0.0.1:1"));
    }
    // Fetches one page of a level 3 category. A failed decode is reported as a test failure but
    // still returns an empty list, so the calling test runs on.
    QList<SubCategoryData> page(const std::string& id, int number, const std::string& sort,
                                bool exist = false) {
        const auto r = decodeAnswer<SubCategoryParent>(ask({{"action", "archive"},
                                                            {"level", "3"},
                                                            {"id", id},
                                                            {"page", std::to_string(number)},
                                                            {"exist", exist ? "1" : "0"},
                                                            {"sort", sort}}));
        EXPECT_TRUE(r && !r->newestFailed);
        // The result is tested before it is dereferenced, and a missing list becomes an empty one.
        return r && r->newest.data ? *r->newest.data : QList<SubCategoryData>();
    }
    demo::DemoStore shop{QStringLiteral(KORVANA_DEMO_DATA),
                         QStringLiteral(":/fonts/Vazirmatn-FD-Bold.ttf")};
};

// The price used to check the order: the sale price when there is one, otherwise the regular
// price. A sale price of 80 beside a regular 100 gives 80; a missing or non-integer price gives 0.
qint64 price(const SubCategoryData& p) {
    const auto& q = p.sale_price ? p.sale_price : p.regular_price;
    return q && q->isInt() ? q->intValue() : 0;
}

TEST_F(CatalogueDemo, CategoryPagesInEverySortOrder) {
    for (const char* sort : {"view", "sale", "featured", "Expensive", "Inexpensive", "date"}) {
        SCOPED_TRACE(sort);
        // Starts empty for each sort order but spans its four pages, so a product repeated on a
        // later page makes the insert report false.
        std::set<quint64> seen;
        QList<SubCategoryData> all;
        for (int n = 1; n <= 4; ++n) {
            const auto products = page("105", n, sort);
            for (const auto& p : products)
                EXPECT_TRUE(seen.insert(p.id).second) << p.id;
            all.append(products);
        }
        EXPECT_GE(all.size(), 20);
        if (std::string(sort) == "Expensive" || std::string(sort) == "Inexpensive") {
            // Compares neighbours over the joined pages, so the order must also hold from the last
            // product of one page to the first of the next. Equal prices are accepted.
            for (qsizetype i = 1; i < all.size(); ++i) {
                if (std::string(sort) == "Expensive")
                    EXPECT_GE(price(all[i - 1]), price(all[i]));
                else
                    EXPECT_LE(price(all[i - 1]), price(all[i]));
            }
        }
    }
    // Two sort orders must open with different products, which would fail if the sort field were
    // ignored.
    EXPECT_NE(page("105", 1, "view").first().id, page("105", 1, "date").first().id);
    for (const auto& p : page("105", 1, "date", true))
        EXPECT_TRUE(p.in_stock);
}

TEST_F(CatalogueDemo, APageNumberPastEveryPageIsAnEmptyPage) {
    // The first number is the largest signed 64-bit value and the last doesn't fit in 64 bits at
    // all. The third is 2^60 + 1: at eight products a page, skipping the 2^60 pages before it
    // means 2^63 products, just past the signed range.
    for (const char* number : {"9223372036854775807", "9223372036854775806", "1152921504606846977",
                               "99999999999999999999"}) {
        SCOPED_TRACE(number);
        const auto list = decodeAnswer<SubCategoryParent>(
            ask({{"action", "archive"}, {"level", "3"}, {"id", "105"}, {"page", number}}));
        // Stops the test here if the list is absent, because the next line dereferences it.
        ASSERT_TRUE(list && list->newest.data);
        EXPECT_TRUE(list->newest.data->isEmpty());
        const auto vendor = decodeAnswer<VendorStoreItem>(
            ask({{"action", "vendorStore"}, {"vendor_id", "1"}, {"page", number}}));
        ASSERT_TRUE(vendor);
        EXPECT_TRUE(vendor->data.products.isEmpty());
    }
    // The first page is still the first page.
    EXPECT_FALSE(page("105", 1, "date").isEmpty());
}

TEST_F(CatalogueDemo, TreeParentPageSearchAndVendors) {
    const auto tree = decodeAnswer<LayeredCategoryItem>(ask({{"action", "layeredCategories"}}));
    ASSERT_TRUE(tree);
    bool withChildren = false, without = false;
    // The conditional picks one of the two flags and the assignment sets it, so the tree must hold
    // groups of both kinds.
    for (const auto& g : tree->data)
        (g.childs.isEmpty() ? without : withChildren) = true;
    EXPECT_TRUE(withChildren && without);

    const auto parent = decodeAnswer<ParentCategoryItem>(
        ask({{"action", "archive"}, {"level", "2"}, {"id", "103"}}));
    ASSERT_TRUE(parent) << parent.failure().message.toStdString();
    EXPECT_FALSE(parent->slider.isEmpty());
    EXPECT_FALSE(parent->ads.isEmpty());
    ASSERT_TRUE(parent->bestSale);
    EXPECT_TRUE(parent->newest.isValue());
    // One accordion category with children is enough; the others may have none or an empty list.
    bool opens = false;
    for (const auto& c : parent->accordionCats)
        opens = opens || (c.child && !c.child->isEmpty());
    EXPECT_TRUE(opens);

    // The store must find products by a Persian and by a Latin word. An empty query finds nothing
    // rather than listing everything.
    for (const auto& [query, found] : std::vector<std::pair<std::string, bool>>{
             {"گوشی", true}, {"phone", true}, {"zzzz", false}, {"", false}}) {
        const auto r = decodeAnswer<SubCategoryItem>(ask({{"action", "search"}, {"query", query}}));
        ASSERT_TRUE(r) << query;
        // A missing list and an empty one both count as nothing found.
        EXPECT_EQ(r->data && !r->data->isEmpty(), found) << query;
    }

    // Each vendor must fill three pages of eight, 24 products in all; the total starts again at
    // zero for the second vendor.
    for (const char* vendor : {"1", "2"}) {
        int total = 0;
        for (int n = 1; n <= 3; ++n) {
            const auto r = decodeAnswer<VendorStoreItem>(ask({{"action", "vendorStore"},
                                                              {"vendor_id", vendor},
                                                              {"page", std::to_string(n)},
                                                              {"exist", "0"},
                                                              {"sort", "date"}}));
            ASSERT_TRUE(r) << vendor;
            EXPECT_EQ(r->data.products.size(), 8) << vendor << " page " << n;
            total += int(r->data.products.size());
        }
        EXPECT_EQ(total, 24);
    }
}

} // namespace
