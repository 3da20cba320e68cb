// The catalogue's answers: product lists (category pages, search), the category tree, the parent
// page and the vendor store.
#include "records/JsonReader.h"
#include "records/catalogue/LayeredCategoryItem.h"
#include "records/catalogue/ParentCategoryItem.h"
#include "records/catalogue/SubCategoryItem.h"
#include "records/catalogue/VendorStoreItem.h"

#include <gtest/gtest.h>
#include <string>

using namespace korvana;

namespace {

// Takes the string's full length, so UTF-8 titles reach the decoder byte for byte.
QByteArray bytes(const std::string& s) {
    return QByteArray::fromStdString(s);
}

// Folds the result into one string: empty when the answer decodes, otherwise the failure message,
// which begins with the path of the offending member.
template <class T> std::string failureOf(const std::string& raw) {
    const auto r = decodeAnswer<T>(bytes(raw));
    return r ? std::string() : r.failure().message.toStdString();
}

// A complete vendor with every member filled in as the record wants it, shared by the product and
// store tests; cases that need a broken vendor write their own.
const std::string kVendor =
    R"({"vendor_id":7,"store_name":"Aftab","phone":"021","address":{"city":"c","zip":"z",)"
    R"("country":"IR","street_1":"s1","street_2":""},"email":"e","banner":"b","gravatar":"g"})";

// A product card; `extra` replaces nothing and is appended before the closing brace.
std::string product(const std::string& id = "5", const std::string& extra = "") {
    // The id is pasted in as raw JSON, so a caller can pass 5, -1 or a quoted "5" alike. Anything
    // in extra has to start with its own comma, as in ,"sale_price":900.
    return R"({"id":)" + id +
           R"(,"title":"گوشی","EN_title":"Phone","thumbnail":"t.png","regular_price":1200,)"
           R"("in_stock":true,"currency":"T")" +
           extra + "}";
}

struct Case {
    const char* name;
    std::string raw;
    std::string failure; // prefix of the failure path; "" when it decodes
};

// Only the start of the message is compared, so a case may give the bare path: "id" accepts
// whatever reason follows it. A case without a failure text is strict and needs an empty message.
// The case name is printed on failure, since the loop hides which entry was at fault.
template <class T> void expectCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        const std::string got = failureOf<T>(c.raw);
        if (c.failure.empty())
            EXPECT_EQ(got, "") << c.name;
        else
            EXPECT_EQ(got.substr(0, c.failure.size()), c.failure) << c.name << ": " << got;
    }
}

} // namespace

TEST(CatalogueRecordsTest, ProductCardFields) {
    // Ids are whole numbers from 0 to 18446744073709551615, the largest 64-bit unsigned value; one
    // more fails, and so does text. 5.0 passes because it is whole, 5.5 does not. Prices are
    // looser about text but not about fractions: "900" passes and 9.5 fails. A vendor may be an
    // object or a list, and a broken vendor object fails the whole product.
    expectCases<SubCategoryData>({
        {"minimal", product(), ""},
        {"largest id", product("18446744073709551615"), ""},
        {"id too large", product("18446744073709551616"), "id"},
        {"negative id", product("-1"), "id"},
        {"id as text", product("\"5\""), "id"},
        {"id 5.0", product("5.0"), ""},
        {"id 5.5", product("5.5"), "id"},
        {"price as text", product("5", R"(,"sale_price":"900")"), ""},
        {"price with fraction", product("5", R"(,"sale_price":9.5)"), "sale_price"},
        {"null sale price", product("5", R"(,"sale_price":null)"), ""},
        {"vendor object", product("5", R"(,"vendor":)" + kVendor), ""},
        {"vendor empty list", product("5", R"(,"vendor":[])"), ""},
        {"vendor number", product("5", R"(,"vendor":3)"), "vendor"},
        {"vendor missing a field", product("5", R"(,"vendor":{"vendor_id":7})"), "vendor"},
        {"no in_stock", R"({"id":5,"title":"a","EN_title":"b","thumbnail":"t","currency":"T"})",
         "in_stock: missing"},
        {"in_stock as 1",
         R"({"id":5,"title":"a","EN_title":"b","thumbnail":"t","in_stock":1,"currency":"T"})",
         "in_stock"},
    });
    const auto p = decodeAnswer<SubCategoryData>(bytes(product("9", R"(,"vendor":)" + kVendor)));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->EN_title, QStringLiteral("Phone"));
    // A price keeps the form it had in the JSON, so isInt() has to hold before intValue() is read;
    // a price sent as text would take another branch.
    ASSERT_TRUE(p->regular_price && p->regular_price->isInt());
    EXPECT_EQ(p->regular_price->intValue(), 1200);
    // No sale price was sent, and that stays visible as an absent value instead of becoming 0.
    EXPECT_FALSE(p->sale_price);
    ASSERT_TRUE(p->vendor && p->vendor->vendorIfAny());
    EXPECT_EQ(p->vendor->vendorIfAny()->storeName, QStringLiteral("Aftab"));
    // The list form of the vendor is accepted with texts in it as well; it then has strings to
    // offer through arrayValue() and no vendor record.
    const auto none = decodeAnswer<SubCategoryData>(bytes(product("9", R"(,"vendor":["x"])")));
    ASSERT_TRUE(none && none->vendor);
    EXPECT_EQ(none->vendor->arrayValue(), QStringList{QStringLiteral("x")});
}

// A search list must carry a status, while its data may be missing. Unlike the category page
// below, one bad product fails the whole answer, and the path names its index: the second product
// gives data[1].id.
TEST(CatalogueRecordsTest, SearchListNeedsItsStatus) {
    expectCases<SubCategoryItem>({
        {"list", R"({"status":true,"data":[)" + product() + "]}", ""},
        {"no data", R"({"status":false})", ""},
        {"no status", R"({"data":[]})", "status: missing"},
        {"one bad product", R"({"status":true,"data":[)" + product() + "," + product("-2") + "]}",
         "data[1].id"},
        {"error part", R"({"status":false,"error":{"message":"m"}})", ""},
    });
    const auto noData = decodeAnswer<SubCategoryItem>(bytes(R"({"status":false})"));
    ASSERT_TRUE(noData);
    // Missing data stays absent and does not turn into an empty list, so "no list sent" and
    // "nothing found" can be told apart.
    EXPECT_FALSE(noData->data);
}

// A broken newest list does not fail the page. It decodes as an empty list with a true status, and
// newestFailed is the one sign that separates it from a list that really is empty.
TEST(CatalogueRecordsTest, CategoryPageListIsTolerantButMarksItsFailure) {
    // The status and newestFailed members hold the expected values after decoding, which can
    // differ from what the JSON says: an answer without newest still yields a true status.
    struct PageCase {
        const char* name;
        std::string raw;
        int products; // -1: `data` absent
        bool status;
        bool newestFailed;
    };
    // Absent data and an empty list differ: a false status without data leaves data unset (-1),
    // while {} and null give a list of 0 products. A single unusable product empties the list and
    // sets the flag.
    const PageCase cases[] = {
        {"empty answer", "{}", 0, true, false},
        {"null newest", R"({"newest":null})", 0, true, false},
        {"status false without data", R"({"newest":{"status":false}})", -1, false, false},
        {"empty list", R"({"newest":{"status":true,"data":[]}})", 0, true, false},
        {"two products",
         R"({"newest":{"status":true,"data":[)" + product() + "," + product() + "]}}", 2, true,
         false},
        {"product without in_stock",
         R"({"newest":{"status":true,"data":[{"id":1,"title":"a","EN_title":"b","thumbnail":"t","currency":"T"}]}})",
         0, true, true},
        {"id as text", R"({"newest":{"status":true,"data":[)" + product("\"5\"") + "]}}", 0, true,
         true},
        {"no status", R"({"newest":{"data":[]}})", 0, true, true},
        // The store writes "nothing" as an empty list; any other list is no list record.
        {"nothing as an empty list", R"({"newest":[]})", 0, true, false},
        {"a list of products", R"({"newest":[)" + product() + "]}", 0, true, true},
        {"a text", R"({"newest":"none"})", 0, true, true},
    };
    for (const PageCase& c : cases) {
        const auto r = decodeAnswer<SubCategoryParent>(bytes(c.raw));
        ASSERT_TRUE(r) << c.name;
        EXPECT_EQ(r->newest.status, c.status) << c.name;
        EXPECT_EQ(r->newestFailed, c.newestFailed) << c.name;
        // The case with -1 has its own branch, so that it checks for absence directly and not
        // through a count.
        if (c.products < 0)
            EXPECT_FALSE(r->newest.data) << c.name;
        else
            EXPECT_EQ(r->newest.data ? int(r->newest.data->size()) : -1, c.products) << c.name;
    }
    // The tolerance covers newest only; a root that is not an object still fails.
    EXPECT_NE(failureOf<SubCategoryParent>("[]"), "");
}

// The tree is strict throughout: one bad child fails the answer with its full path. The parent's
// id is signed and may be negative, as -3 is here, while a child's term_id may not.
TEST(CatalogueRecordsTest, CategoryTree) {
    const std::string head = R"({"id":-3,"title":"Head","image":"h.png"})";
    // The childs argument brings its own leading comma, so passing an empty string leaves the
    // member out altogether and tests the "missing" case.
    const auto group = [&](const std::string& childs) {
        return R"({"status":true,"data":[{"parent":)" + head + childs + "}]}";
    };
    const std::string child = R"({"term_id":12,"name":"n","image":""})";
    // An image may be an empty text but not null. A false status alone does not matter to the
    // decoder, whereas a status of 1 fails because it is not a boolean.
    expectCases<LayeredCategoryItem>({
        {"no groups", R"({"status":true,"data":[]})", ""},
        {"empty childs", group(R"(,"childs":[])"), ""},
        {"one child", group(R"(,"childs":[)" + child + "]"), ""},
        {"childs missing", group(""), "data[0].childs: missing"},
        {"status as 1", R"({"status":1,"data":[]})", "status"},
        {"status false", R"({"status":false,"data":[]})", ""},
        {"extra error member", R"({"status":true,"error":{},"data":[]})", ""},
        {"no data", R"({"status":true})", "data: missing"},
        {"negative child", group(R"(,"childs":[{"term_id":-3,"name":"n","image":""}])"),
         "data[0].childs[0].term_id"},
        {"child id 12.0", group(R"(,"childs":[{"term_id":12.0,"name":"n","image":""}])"), ""},
        {"child id 12.5", group(R"(,"childs":[{"term_id":12.5,"name":"n","image":""}])"),
         "data[0].childs[0].term_id"},
        {"child id \"12\"", group(R"(,"childs":[{"term_id":"12","name":"n","image":""}])"),
         "data[0].childs[0].term_id"},
        {"largest child id",
         group(R"(,"childs":[{"term_id":18446744073709551615,"name":"n","image":""}])"), ""},
        {"null image", group(R"(,"childs":[{"term_id":1,"name":"n","image":null}])"),
         "data[0].childs[0].image: null"},
    });
    const auto tree =
        decodeAnswer<LayeredCategoryItem>(bytes(group(R"(,"childs":[)" + child + "]")));
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->data.at(0).parent.id, -3);
    EXPECT_EQ(tree->data.at(0).childs.at(0).term_id, 12u);
}

TEST(CatalogueRecordsTest, ParentPage) {
    // Builds a page whose slider and ads are empty lists. Extra members are placed between ads and
    // newest and need their leading comma, as in ,"bestSale":null.
    const auto page = [](const std::string& cats, const std::string& newest,
                         const std::string& extra = "") {
        return R"({"slider":[],"accordionCats":)" + cats + R"(,"ads":[])" + extra +
               R"(,"newest":)" + newest + "}";
    };
    // The newest member takes two forms, a box object with data or a list of texts. {} and [1] fit
    // neither and are reported as missingValue. For bestSale null counts as absent, but a list is
    // an error. An error envelope fails at slider, since this page has no error form of its own.
    expectCases<ParentCategoryItem>({
        {"all empty", page("[]", "[]"), ""},
        {"newest box", page("[]", R"({"data":[]})"), ""},
        {"newest list of text", page("[]", R"(["x"])"), ""},
        {"newest empty object", page("[]", "{}"), "newest: missingValue"},
        {"newest null", page("[]", "null"), "newest: null"},
        {"newest numbers", page("[]", "[1]"), "newest: missingValue"},
        {"newest missing", R"({"slider":[],"accordionCats":[],"ads":[]})", "newest: missing"},
        {"bestSale null", page("[]", "[]", R"(,"bestSale":null)"), ""},
        {"bestSale list", page("[]", "[]", R"(,"bestSale":[])"), "bestSale"},
        {"category id -1", page(R"([{"name":"a","id":-1}])", "[]"), "accordionCats[0].id"},
        {"category id 5.0", page(R"([{"name":"a","id":5.0}])", "[]"), ""},
        {"category id 5.5", page(R"([{"name":"a","id":5.5}])", "[]"), "accordionCats[0].id"},
        {"category id as text", page(R"([{"name":"a","id":"5"}])", "[]"), "accordionCats[0].id"},
        {"name as number", page(R"([{"name":3,"id":5}])", "[]"), "accordionCats[0].name"},
        {"ads with empty type",
         R"({"slider":[],"accordionCats":[],"ads":[{"type":"","data":[]}],"newest":[]})", ""},
        {"status envelope", R"({"status":true,"error":{"message":"m"}})", "slider: missing"},
    });
    // Four categories cover the ways childs can arrive: left out, null, an empty list, and a list
    // with one entry. The page also carries a status, a member this record does not need and which
    // must not disturb it.
    const auto r = decodeAnswer<ParentCategoryItem>(
        bytes(page(R"([{"name":"a","id":1},{"name":"b","id":2,"childs":null},)"
                   R"({"name":"c","id":3,"childs":[],"isExpanded":true},)"
                   R"({"name":"d","id":4,"childs":[{"name":"x","id":9}]}])",
                   R"({"data":[)" + product() + "]}", R"(,"bestSale":{"data":[]},"status":true)")));
    ASSERT_TRUE(r) << r.failure().message.toStdString();
    ASSERT_EQ(r->accordionCats.size(), 4);
    EXPECT_FALSE(r->accordionCats.at(0).child);
    EXPECT_FALSE(r->accordionCats.at(1).child);
    // An empty childs list stays present, whereas a missing or null one is absent, as the two
    // checks above show.
    ASSERT_TRUE(r->accordionCats.at(2).child);
    EXPECT_TRUE(r->accordionCats.at(2).child->isEmpty());
    // The JSON says true for this category, yet the decoded value is false: the expanded state is
    // not taken from the answer.
    EXPECT_FALSE(r->accordionCats.at(2).isExpanded);
    EXPECT_EQ(r->accordionCats.at(3).child->at(0).id, 9u);
    ASSERT_TRUE(r->bestSale);
    EXPECT_TRUE(r->bestSale->data.isEmpty());
    ASSERT_TRUE(r->newest.isValue());
    EXPECT_EQ(r->newest.valueIfAny()->data.size(), 1);
    const auto empty = decodeAnswer<ParentCategoryItem>(bytes(page("[]", "[]")));
    ASSERT_TRUE(empty);
    // newest sent as [] counts as empty, in contrast to the box above, which is a value even
    // though it is reached through the same member.
    EXPECT_TRUE(empty->newest.isEmpty());
    EXPECT_FALSE(empty->bestSale);
}

// The store page decodes whenever status and data are both well formed, whatever the status says;
// a refusal without data fails at "data: missing".
TEST(CatalogueRecordsTest, VendorStoreNeedsItsData) {
    // The status is fixed to false here, so the cases built with this helper also show that a
    // false status does not stop the data from being read.
    const auto store = [](const std::string& products) {
        return R"({"status":false,"data":{"vendor":)" + kVendor + R"(,"products":)" + products +
               "}}";
    };
    // The vendor must be an object here: the empty list that a product card accepts as its vendor
    // fails at data.vendor. A bad second product is named by its index, data.products[1].id.
    expectCases<VendorStoreItem>({
        {"empty page", store("[]"), ""},
        {"status false with data", store("[" + product() + "]"), ""},
        {"no data", R"({"status":false,"error":{"message":"m"}})", "data: missing"},
        {"bad product", store("[" + product() + "," + product("1.5") + "]"), "data.products[1].id"},
        {"bad vendor", R"({"status":true,"data":{"vendor":[],"products":[]}})", "data.vendor"},
        {"no status", R"({"data":{"vendor":)" + kVendor + R"(,"products":[]}})", "status"},
    });
}
