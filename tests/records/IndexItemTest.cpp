/*
 * Checks how the store's index answer is decoded, from a full document on disk down to single
 * members. Small builders nest into each other, putting an element into a section, a section into
 * a payload and the payload into an answer, so that a case has to spell out only the part it
 * changes. Three outcomes are kept apart: a fault that fails the whole answer and names its path,
 * a fault that drops only one field or one section's data, and a value that is replaced by a
 * default. Most tests loop over a table of raw JSON and expected results, and print the raw text
 * when a check fails.
 */
#include "records/home/IndexItem.h"

#include "records/JsonReader.h"

#include <QFile>

#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

using namespace korvana;

namespace {

// Builds JSON objects from a base list of members and a few changes: a change replaces a
// member, adds a new one, or (with kGone) removes it.
const std::string kGone = "<gone>";
using Members = std::vector<std::pair<std::string, std::string>>;

// Works on its own copy of the base members, so constants such as kSettings stay unchanged between
// cases. Changes are applied in order; a replaced member keeps its place, a new one goes to the
// end, and removing a member that is not there does nothing.
std::string object(Members members, const Members& changes = {}) {
    for (const auto& [key, raw] : changes) {
        // The search is repeated for each change, because erase and emplace_back may invalidate
        // iterators from the round before.
        auto it = std::find_if(members.begin(), members.end(),
                               [&](const auto& m) { return m.first == key; });
        if (it != members.end() && raw == kGone)
            members.erase(it);
        else if (it != members.end())
            it->second = raw;
        else if (raw != kGone)
            members.emplace_back(key, raw);
    }
    std::string out = "{";
    // The length tells whether a comma is due: with only the opening brace in out the size is 1,
    // so the first member gets none and the later ones do. Members a=1 and b=2 give {"a":1,"b":2}.
    for (const auto& [key, raw] : members)
        out += (out.size() > 1 ? ",\"" : "\"") + key + "\":" + raw;
    return out + "}";
}

// The single entry point to the decoder for the builders below, so their cases take the same path
// as a whole answer.
Result<IndexItem> decodeIndex(const std::string& body) {
    return decodeAnswer<IndexItem>(QByteArray::fromStdString(body));
}

// An answer whose payload holds the given members.
Result<IndexItem> withData(const std::string& dataMembers) {
    // Pastes the members in unparsed, which lets a case pass several at once, or deliberately
    // wrong ones. The status is fixed to true.
    return decodeIndex("{\"status\":true,\"data\":{" + dataMembers + "}}");
}

// An answer with one home section.
Result<IndexItem> withSection(const std::string& section) {
    return withData("\"home\":[" + section + "]");
}

// An answer with one product-box section holding one element.
Result<IndexItem> withElement(const std::string& element) {
    // The text goes between the list brackets as it is, so a caller can also pass two elements
    // separated by a comma.
    return withSection(R"({"type":"productBox","data":[)" + element + "]}");
}

// Settings that decode as they stand. Each case changes a few members of this base, so a failure
// can be put down to the change alone.
const Members kSettings = {
    {"ArchiveBrowse", "\"sub\""},
    {"payType", "\"online\""},
    {"registerType", "\"email\""},
    {"app_verifyFource", "false"},
    {"socials", "[]"},
    {"address_fields", R"({"billing":[],"shipping":[]})"},
};

// Applies the changes to a copy of the base settings and wraps the outcome in a full answer; the
// failure paths therefore start with data.appSetting.
Result<IndexItem> withSettings(const Members& changes) {
    return withData("\"appSetting\":" + object(kSettings, changes));
}

// The settings of an answer that must decode.
IndexItemDataAppSetting settings(const Members& changes) {
    // ASSERT macros work only in functions that return void, so a helper with a result records the
    // failure and hands back a default record instead.
    const auto r = withSettings(changes);
    EXPECT_TRUE(r) << (r ? "" : r.failure().message.toStdString());
    // The result is tested before its data is touched; reading the settings of a failed decode
    // would have no value behind it.
    if (!r || !r->data.appSetting) {
        ADD_FAILURE() << "no settings";
        return {};
    }
    return *r->data.appSetting;
}

// The one billing field of an answer that must decode.
IndexItemAddressFieldsItem billingField(const std::string& field) {
    // Replaces the whole address_fields member and keeps shipping as an empty list, since both
    // lists have to be present for the settings to decode.
    const auto s = settings({{"address_fields", "{\"billing\":[" + field + "],\"shipping\":[]}"}});
    // The size is checked before front() is called, which is undefined on an empty list.
    if (!s.addressFields || s.addressFields->billing.size() != 1) {
        ADD_FAILURE() << "no billing field";
        return {};
    }
    return s.addressFields->billing.front();
}

// A successful decode gives a text of its own, so a case that expects an error shows "(decoded)"
// in the output and cannot match by accident.
std::string failureOf(const Result<IndexItem>& r) {
    return r ? std::string("(decoded)") : r.failure().message.toStdString();
}

} // namespace

TEST(IndexItemTest, FullDocumentDecodes) {
    // The fixture folder is a macro that must expand to a string literal: it is joined to the file
    // name at compile time.
    QFile file(QStringLiteral(KORVANA_TEST_FIXTURES "/index/store-index.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto r = decodeAnswer<IndexItem>(file.readAll());
    ASSERT_TRUE(r) << failureOf(r);
    const IndexItemData& d = r->data;
    EXPECT_TRUE(r->status);
    EXPECT_EQ(d.cartCount, 2);
    // A null and an empty QString compare equal, so this accepts either form.
    EXPECT_EQ(d.message, QString());
    EXPECT_EQ(d.logos->appTitle, QStringLiteral("فروشگاه"));
    EXPECT_EQ(d.appInfo->creditBalance, 250000);
    EXPECT_EQ(d.appInfo->description, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    ASSERT_EQ(d.states->size(), 2);
    EXPECT_EQ(d.states->at(1).EN, QStringLiteral("Qom"));

    const IndexItemDataAppSetting& s = *d.appSetting;
    EXPECT_EQ(s.registerNameField, true);
    EXPECT_EQ(s.loginVerifyType, QStringLiteral("sms"));
    EXPECT_EQ(s.registerType, QStringLiteral("mobile"));
    // The full document covers the settings with sound values; what happens to odd ones is tried
    // out in FlagsWithATextShape.
    EXPECT_TRUE(s.haveWpmlKorvana);
    ASSERT_EQ(s.lngs.size(), 2);
    EXPECT_EQ(s.lngs[1].nativeName, QStringLiteral("English"));
    EXPECT_EQ(s.lngs[1].direction, QStringLiteral("ltr"));
    ASSERT_EQ(s.addressFields->billing.size(), 2);
    EXPECT_TRUE(s.addressFields->billing[1].required);
    EXPECT_EQ(*s.addressFields->billing[1].options,
              AddressOptionQuantum::array({QStringLiteral("تهران"), QStringLiteral("قم")}));
    EXPECT_FALSE(s.addressFields->shipping[0].required);

    ASSERT_EQ(d.home->size(), 6);
    const auto& home = *d.home;
    EXPECT_EQ(home[0].type, QStringLiteral("slider"));
    EXPECT_FALSE(home[0].category);
    EXPECT_FALSE(home[0].showtype);
    // The same digits appear twice with different types: a link's data is text and keeps them as
    // written, while the id below has to hold them as the largest unsigned 64-bit number.
    EXPECT_EQ(home[0].data->at(0).link->data, QStringLiteral("18446744073709551615"));
    EXPECT_EQ(home[1].data->at(0).id, std::numeric_limits<quint64>::max());
    // The parent keeps the form it was sent in: a number becomes a long value and "7" stays a
    // string, so the two never compare equal.
    EXPECT_EQ(home[1].data->at(0).parent, LLSQuantum::longValue(0));
    EXPECT_EQ(home[1].data->at(1).parent, LLSQuantum::string(QStringLiteral("7")));
    EXPECT_EQ(home[2].data->at(0).link->level, 3);
    const IndexItemDataHomeData& offer = home[3].data->at(0);
    // Prices also keep their form; one offer can carry its regular price as text and its sale
    // price as a number.
    EXPECT_EQ(offer.regularPrice, ISQuantum::string(QStringLiteral("1200000")));
    EXPECT_EQ(offer.salePrice, ISQuantum::integer(990000));
    EXPECT_EQ(offer.different->days, 2);
    EXPECT_EQ(offer.different->seconds, 5);
    // The time left is read as separate parts, and targetDate stays unset after decoding.
    EXPECT_FALSE(offer.different->targetDate);
    EXPECT_EQ(home[4].category->id, BSQuantum::string(QStringLiteral("15")));
    EXPECT_EQ(home[4].data->at(0).regularPrice, ISQuantum::integer(5000));
    EXPECT_EQ(home[4].data->at(0).inStock, false);
    // A section type that the tests use nowhere else still decodes, so a new type from the store
    // does not break the home page. Its data is present but empty.
    EXPECT_EQ(home[5].type, QStringLiteral("somethingNew"));
    EXPECT_TRUE(home[5].data->isEmpty());
}

// Faults in the outer structure are not forgiven. Messages are compared in full, so both the path
// and the reason are fixed by these cases.
TEST(IndexItemTest, RootFailuresFailTheWholeAnswerWithTheirPath) {
    // Indexes in a path count from zero: two good sections followed by a 3 fail at data.home[2]. A
    // section without its type fails the answer as well, although other faulty section fields are
    // merely dropped. For the payload itself, a false status is no excuse for leaving data out.
    const struct {
        std::string body;
        std::string message;
    } cases[] = {
        {R"([])", "expected an object"},
        {R"({"data":{}})", "status: missing"},
        {R"({"status":1,"data":{}})", "status: expected a boolean"},
        {R"({"status":false})", "data: missing"},
        {R"({"status":true,"data":[]})", "data: expected an object"},
        {R"({"status":true,"data":{"message":1}})", "data.message: expected a text"},
        {R"({"status":true,"data":{"cartCount":"3"}})", "data.cartCount: expected a number"},
        {R"({"status":true,"data":{"home":{}}})", "data.home: expected an array"},
        {R"({"status":true,"data":{"home":[{"type":"ads"},{"type":"x"},3]}})",
         "data.home[2]: expected an object"},
        {R"({"status":true,"data":{"home":[{"type":"ads"},{"icon":"i","data":[]}]}})",
         "data.home[1].type: missing"},
        {R"({"status":true,"data":{"states":[{"fa":"x"}]}})", "data.states[0].EN: missing"},
        {R"({"status":true,"data":{"logos":{"splashLogo":"","indexLogo":"","appTitle":"","masterColor":""}}})",
         "data.logos.secondColor: missing"},
        {R"({"status":true,"data":{"appInfo":[]}})", "data.appInfo: expected an object"},
        {R"({"status":true,"data":{"appInfo":"x"}})", "data.appInfo: expected an object"},
        {R"({"status":true,"data":{"appSetting":true}})", "data.appSetting: expected an object"},
    };
    for (const auto& c : cases) {
        const auto r = decodeIndex(c.body);
        EXPECT_EQ(failureOf(r), c.message) << c.body;
    }
}

TEST(IndexItemTest, PayloadMembersMayBeMissingOrNull) {
    // A refusal can carry nothing but a message; it decodes because the status only has to be a
    // boolean, not true.
    const auto onlyMessage = decodeIndex(R"({"status":false,"data":{"message":"Try by https"}})");
    ASSERT_TRUE(onlyMessage) << failureOf(onlyMessage);
    EXPECT_FALSE(onlyMessage->status);
    EXPECT_EQ(onlyMessage->data.message, QStringLiteral("Try by https"));
    const IndexItemData& d = onlyMessage->data;
    // These are optionals, so the test is for presence and not for value: a cart count of 0 would
    // also make it fail.
    EXPECT_FALSE(d.home || d.cartCount || d.logos || d.appInfo || d.appSetting || d.states);

    // Null is treated like a missing member here. That does not hold everywhere: a null
    // address_fields in the settings fails the answer.
    const auto nulls = withData(
        R"("home":null,"cartCount":null,"logos":null,"appInfo":null,"appSetting":null,"states":null)");
    ASSERT_TRUE(nulls) << failureOf(nulls);
    EXPECT_FALSE(nulls->data.home || nulls->data.appSetting || nulls->data.cartCount);

    const auto empty = withData(R"("home":[])");
    // An empty home list is different from none: it is present and has no sections.
    ASSERT_TRUE(empty && empty->data.home);
    EXPECT_TRUE(empty->data.home->isEmpty());
}

// A faulty icon, category or showtype is left out while the section and its other fields survive.
TEST(IndexItemTest, UnusableSectionFieldsAreDroppedAlone) {
    // A category needs an id that is a boolean or a text. With the number 15, or with no id, the
    // whole category goes, including its good title. In the second case the icon 3 is dropped
    // while the category beside it stays, so the fields are judged separately.
    const struct {
        std::string section;
        std::optional<BSQuantum> category;
        std::optional<QString> categoryTitle;
        bool hasIcon;
    } cases[] = {
        {R"({"type":"productBox","category":false,"icon":"i"})", std::nullopt, std::nullopt, true},
        {R"({"type":"productBox","category":{"id":false},"icon":3})", BSQuantum::boolean(false),
         std::nullopt, false},
        {R"({"type":"productBox","category":{"id":"15","title":"T"}})",
         BSQuantum::string(QStringLiteral("15")), QStringLiteral("T"), false},
        {R"({"type":"productBox","category":{"id":15,"title":"T"}})", std::nullopt, std::nullopt,
         false},
        {R"({"type":"productBox","category":{"title":"T"},"showtype":[]})", std::nullopt,
         std::nullopt, false},
    };
    for (const auto& c : cases) {
        const auto r = withSection(c.section);
        ASSERT_TRUE(r) << c.section << ": " << failureOf(r);
        const IndexItemDataHome& s = r->data.home->front();
        EXPECT_EQ(s.type, QStringLiteral("productBox"));
        // Both branches are made optional because a plain id and nullopt have no common type. No
        // category then compares equal to the expected nullopt.
        EXPECT_EQ(s.category ? std::optional(s.category->id) : std::nullopt, c.category)
            << c.section;
        // A missing title gives nullopt whether the category is absent or merely has no title; the
        // id check above tells the two apart.
        EXPECT_EQ(s.category ? s.category->title : std::nullopt, c.categoryTitle) << c.section;
        EXPECT_EQ(s.icon.has_value(), c.hasIcon) << c.section;
        EXPECT_FALSE(s.showtype);
    }
}

// The loss is limited to one section: its data goes, but its type stays and the answer still
// decodes.
TEST(IndexItemTest, OneUnusableElementEmptiesItsSection) {
    // The keys "minuts" and "secunds" are spelled as the decoder reads them; with other spellings
    // these parts would count as missing.
    const std::string different =
        R"("years":0,"months":1,"days":2,"hours":3,"minuts":4,"secunds":5)";
    // An id must be a number that is not negative, a parent may be a number or a text, and prices
    // may be a text or a whole number, so 12.5 fails. A time record needs its minutes and seconds,
    // but an unknown extra member does no harm. Null is accepted for the members in the last case.
    const struct {
        std::string element;
        bool sectionKeepsData;
    } cases[] = {
        {R"({"id":15})", true},
        {R"({"id":"15"})", false},
        {R"({"id":-1})", false},
        {R"({"parent":"7"})", true},
        {R"({"parent":7})", true},
        {R"({"parent":true})", false},
        {"{\"different\":{" + different + ",\"extra\":[1]}}", true},
        {R"({"different":{"years":0,"months":1,"days":2,"hours":3,"secunds":5}})", false},
        {R"({"different":{"years":0,"months":1,"days":2,"hours":3,"minuts":4}})", false},
        {R"({"link":{"type":"product","data":"9"}})", true},
        {R"({"link":{"type":"category","data":"9","level":"3"}})", false},
        {R"({"link":{"type":"product"}})", false},
        {R"({"link":{"type":"product","data":9}})", false},
        {R"({"in_stock":"yes"})", false},
        {R"({"regular_price":true})", false},
        {R"({"sale_price":12.5})", false},
        {R"({"title":null,"image":null,"link":null,"id":null,"different":null})", true},
    };
    for (const auto& c : cases) {
        // The bad element sits behind a good one: the whole list goes, not just the element.
        const auto r = withElement(R"({"id":1},)" + c.element);
        ASSERT_TRUE(r) << c.element << ": " << failureOf(r);
        const IndexItemDataHome& s = r->data.home->front();
        // The data becomes absent and not an empty list, so a section that lost its elements
        // differs from one that was sent without any.
        EXPECT_EQ(s.data.has_value(), c.sectionKeepsData) << c.element;
        EXPECT_EQ(s.type, QStringLiteral("productBox"));
        if (s.data) {
            // Both elements have to be there: the good first one and the one under test.
            EXPECT_EQ(s.data->size(), 2);
        }
    }

    const auto linked = withElement(R"({"link":{"type":"product","data":"9"}})");
    // The level of a link is optional, though a level that is sent as text spoils the element, as
    // the table above shows.
    EXPECT_FALSE(linked->data.home->front().data->front().link->level);
}

// These records are decoded on their own and are stricter than a home element: members that an
// element may leave out, such as the link of a slider, are required here.
TEST(IndexItemTest, ElementRecordsDecodeWithTheirOwnKeys) {
    EXPECT_TRUE(decodeAnswer<IndexItemSlider>(R"({"image":"i","link":{"type":"t","data":"d"}})"));
    EXPECT_FALSE(decodeAnswer<IndexItemSlider>(R"({"image":"i"})"));
    EXPECT_TRUE(decodeAnswer<IndexItemAds>(R"({"banner":"b","link":{"type":"t","data":"d"}})"));
    EXPECT_FALSE(decodeAnswer<IndexItemAds>(R"({"banner":"b","link":{"type":"t"}})"));

    const auto category = decodeAnswer<IndexItemCategory>(
        R"({"id":3,"title":"c","ArchiveBrowse":"sub","parent":-1})");
    ASSERT_TRUE(category);
    // The parent is a signed number in this record, so -1 is kept. The text "7" on the next check
    // is refused, although a home element accepts it as parent.
    EXPECT_EQ(category->parent, -1);
    EXPECT_FALSE(category->image);
    EXPECT_FALSE(decodeAnswer<IndexItemCategory>(
        R"({"id":3,"title":"c","ArchiveBrowse":"sub","parent":"7"})"));

    // Only the sale price is sent, to show that it keeps its text form while the regular price
    // stays absent. The last check on this record drops the currency, which is required.
    const std::string box =
        R"({"id":1,"title":"t","thumbnail":"p","in_stock":true,"currency":"c","sale_price":"5"})";
    const auto product = decodeAnswer<IndexItemProductBox>(QByteArray::fromStdString(box));
    ASSERT_TRUE(product);
    EXPECT_EQ(product->salePrice, ISQuantum::string(QStringLiteral("5")));
    EXPECT_FALSE(product->regularPrice);
    EXPECT_FALSE(decodeAnswer<IndexItemProductBox>(
        R"({"id":1,"title":"t","thumbnail":"p","in_stock":true})"));

    // A featured product must have its time record: the same product without "different" fails.
    // Zeros are ordinary values in it, only the 9 seconds differ.
    const auto featured = decodeAnswer<IndexItemFeatured>(
        R"({"id":1,"title":"t","thumbnail":"p","in_stock":false,"currency":"c",
            "different":{"years":0,"months":0,"days":0,"hours":0,"minuts":0,"secunds":9}})");
    ASSERT_TRUE(featured);
    EXPECT_EQ(featured->different.seconds, 9);
    EXPECT_FALSE(decodeAnswer<IndexItemFeatured>(
        R"({"id":1,"title":"t","thumbnail":"p","in_stock":false,"currency":"c"})"));
}

// The balance may come as a number or as a text of digits, and -1 means that none could be read. A
// bad balance never fails the answer in these cases.
TEST(IndexItemTest, CreditBalanceReadsNumbersAndDigitTexts) {
    // 12.0 is whole and reads as 12, while 12.5 gives -1. A text may have a leading sign, but no
    // separator, no space and no bare "-". The smallest 64-bit value, -9223372036854775808, still
    // reads; 9223372036854775808 is one above the largest and gives -1 instead of wrapping round.
    const struct {
        std::string raw;
        qint64 expected;
    } cases[] = {
        {"1500", 1500},
        {"12.0", 12},
        {"\"1500\"", 1500},
        {"\"-20\"", -20},
        {"\"+7\"", 7},
        {"\"-9223372036854775808\"", std::numeric_limits<qint64>::min()},
        {"\"9223372036854775808\"", -1},
        {"99999999999999999999", -1},
        {"\"1,500\"", -1},
        {"\" 15\"", -1},
        {"\"\"", -1},
        {"\"-\"", -1},
        {"true", -1},
        {"12.5", -1},
        {"null", -1},
        {kGone, -1},
    };
    for (const auto& c : cases) {
        // The base holds only the url, so woo_ballance is added as a new member; with kGone
        // nothing is added, and that case tests the missing balance.
        const auto r =
            withData("\"appInfo\":" + object({{"url", "\"u\""}}, {{"woo_ballance", c.raw}}));
        ASSERT_TRUE(r && r->data.appInfo) << c.raw;
        EXPECT_EQ(r->data.appInfo->creditBalance, c.expected) << c.raw;
    }

    // The wrong types for isForce and description are dropped singly and leave the record in
    // place, whereas an appInfo that is no object at all fails the answer.
    const auto bare = withData(R"("appInfo":{"isForce":"no","description":[1]})");
    ASSERT_TRUE(bare && bare->data.appInfo);
    const IndexItemDataAppInfo& info = *bare->data.appInfo;
    EXPECT_FALSE(info.zeroPriceText || info.isForce || info.url || info.description);
    EXPECT_EQ(info.creditBalance, -1);
}

// The same raw value is given to two flags that read it differently, so one table shows both rules
// side by side.
TEST(IndexItemTest, FlagsWithATextShape) {
    // haveWpmlKorvana is true for the boolean or for the exact text "true"; "True", "1" and the
    // number 1 count as false. The register flag takes real booleans only, and otherwise stays
    // unset, so "not sent" is not confused with false.
    const struct {
        std::string raw;
        bool wpml;
        std::optional<bool> registerNameField;
    } cases[] = {
        {"true", true, true},
        {"false", false, false},
        {"\"true\"", true, std::nullopt},
        {"\"True\"", false, std::nullopt},
        {"\"1\"", false, std::nullopt},
        {"1", false, std::nullopt},
        {"null", false, std::nullopt},
        {kGone, false, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto s = settings({{"haveWpmlKorvana", c.raw}, {"app_registerNameField", c.raw}});
        EXPECT_EQ(s.haveWpmlKorvana, c.wpml) << c.raw;
        EXPECT_EQ(s.registerNameField, c.registerNameField) << c.raw;
    }
}

TEST(IndexItemTest, BrokenRequiredSettingsFailTheWholeAnswer) {
    // Reading stops at the first fault: with ArchiveBrowse removed and payType set to 1, only
    // ArchiveBrowse is reported. A required flag of 1 is refused because just a boolean or a text
    // will do, and the message says so. Paths go down to the list entry, such as
    // shipping[0].required.
    const struct {
        Members changes;
        std::string message;
    } cases[] = {
        {{{"app_verifyFource", "\"true\""}},
         "data.appSetting.app_verifyFource: expected a boolean"},
        {{{"socials", kGone}}, "data.appSetting.socials: missing"},
        {{{"socials", R"([{"url":"u"}])"}}, "data.appSetting.socials[0].icon: missing"},
        {{{"payType", kGone}}, "data.appSetting.payType: missing"},
        {{{"payType", "1"}}, "data.appSetting.payType: expected a text"},
        {{{"ArchiveBrowse", kGone}, {"payType", "1"}}, "data.appSetting.ArchiveBrowse: missing"},
        {{{"address_fields", kGone}}, "data.appSetting.address_fields: missing"},
        {{{"address_fields", "null"}}, "data.appSetting.address_fields: null"},
        {{{"address_fields", R"({"billing":[]})"}},
         "data.appSetting.address_fields.shipping: missing"},
        {{{"address_fields",
           R"({"billing":[],"shipping":[{"label":"l","required":1,"type":"t","id":"i"}]})"}},
         "data.appSetting.address_fields.shipping[0].required: expected a boolean or a text"},
        {{{"address_fields",
           R"({"billing":[{"label":"l","required":true,"type":"t"}],"shipping":[]})"}},
         "data.appSetting.address_fields.billing[0].id: missing"},
    };
    // The expected message doubles as the label of the case, since no two cases share one.
    for (const auto& c : cases)
        EXPECT_EQ(failureOf(withSettings(c.changes)), c.message) << c.message;
}

// The required flag and the options are forgiving about their values: odd ones fall back to false
// and to an empty list, and the field itself is kept.
TEST(IndexItemTest, AddressFieldRequiredAndOptions) {
    const std::string head = R"("label":"l","type":"select","id":"i")";
    const AddressOptionQuantum none = AddressOptionQuantum::array({});
    // Of the texts only "true" is shown to switch the flag on; "yes" gives false. Options that are
    // missing, null, a number or a list of numbers come out as an empty list. A plain text stays a
    // text, and a list of objects is reduced to their value members: [{"value":"v"}] becomes the
    // list "v".
    const struct {
        std::string extra;
        bool required;
        AddressOptionQuantum options;
    } cases[] = {
        {R"("required":"yes")", false, none},
        {R"("required":"true","options":3)", true, none},
        {R"("required":true,"options":null)", true, none},
        {R"("required":false,"options":[1])", false, none},
        {R"("required":false,"options":"x")", false, AddressOptionQuantum::string("x")},
        {R"("required":false,"options":[{"value":"v"}])", false,
         AddressOptionQuantum::array({QStringLiteral("v")})},
    };
    for (const auto& c : cases) {
        const IndexItemAddressFieldsItem f = billingField("{" + head + "," + c.extra + "}");
        EXPECT_EQ(f.required, c.required) << c.extra;
        // Options are set even when the JSON has none, so the comparison below can dereference
        // them.
        ASSERT_TRUE(f.options) << c.extra;
        EXPECT_EQ(*f.options, c.options) << c.extra;
    }
    // Without changes the base settings have an empty billing list, which is valid and stays
    // empty.
    EXPECT_TRUE(settings({}).addressFields->billing.isEmpty());
}

TEST(IndexItemTest, LanguagesFromEitherFormElseEmpty) {
    using L = std::vector<std::array<QString, 3>>;
    const std::string oldForm = R"({"key":"fa","label":"فارسی"})";
    const std::string newForm = R"({"code":"en","native_name":"English","direction":"ltr"})";
    // The list is read in one form as a whole. In the old form the direction is "rtl" whatever the
    // language, so even English gets it; the new form brings its own. A list that mixes the forms
    // fits neither and ends up empty, as does anything that is not a list. None of this fails the
    // settings.
    const struct {
        std::string raw;
        L expected;
    } cases[] = {
        {"[" + oldForm + R"(,{"key":"en","label":"English"}])",
         {{"fa", "فارسی", "rtl"}, {"en", "English", "rtl"}}},
        {"[" + newForm + "]", {{"en", "English", "ltr"}}},
        // Entries that carry both forms are read in the old form.
        {R"([{"key":"ar","label":"عربی","code":"x","native_name":"y","direction":"ltr"}])",
         {{"ar", "عربی", "rtl"}}},
        {"[]", {}},
        {"[" + oldForm + "," + newForm + "]", {}},
        {oldForm, {}},
        {"false", {}},
        {kGone, {}},
    };
    for (const auto& c : cases) {
        const auto s = settings({{"lngs", c.raw}});
        // The languages are flattened into plain triples of code, name and direction, so a single
        // comparison covers their number, order and content.
        L got;
        for (const auto& l : s.lngs)
            got.push_back({l.code, l.nativeName, l.direction});
        EXPECT_EQ(got, c.expected) << c.raw;
    }
}

// The fallback is "fa" with "rtl", and the language and the direction fall back independently of
// each other.
TEST(IndexItemTest, DefaultLanguageAndDirection) {
    // An empty text counts as a language and is kept, but null falls back to "fa"; a direction of
    // 1 is no text and gives "rtl". In the last case an unknown member contains a faulty
    // ArchiveBrowse, which must not be mistaken for the setting of the same name one level up.
    const struct {
        Members changes;
        QString lang;
        QString dir;
    } cases[] = {
        {{}, "fa", "rtl"},
        {{{"default_en", "\"en\""}, {"default_dir", "\"ltr\""}}, "en", "ltr"},
        {{{"default_en", "\"\""}, {"default_dir", "1"}}, "", "rtl"},
        {{{"default_en", "null"}, {"default_dir", "null"}}, "fa", "rtl"},
        {{{"registerType", "\"mobile\""}, {"extra", R"({"ArchiveBrowse":1})"}}, "fa", "rtl"},
    };
    for (const auto& c : cases) {
        const auto s = settings(c.changes);
        EXPECT_EQ(s.defaultLang, c.lang);
        EXPECT_EQ(s.defaultDirection, c.dir);
    }
}
