// The product answer of "single": which fields fail the whole answer, which fall back, and the
// values that take two shapes.
#include "records/product/ProductItem.h"

#include "../product/ProductJson.h"
#include "records/JsonReader.h"

#include <gtest/gtest.h>

using namespace korvana;
using namespace korvana::test;

namespace {

// An undefined value is not JSON null, which is what a default QJsonValue() holds.
// QJsonObject::insert removes the key when given an undefined value, so a case using this tests a
// missing field, while QJsonValue() tests a null one.
const QJsonValue kAbsent = QJsonValue(QJsonValue::Undefined);

// Wraps the data object in a whole answer before decoding, so a bad field is judged by its effect
// on the complete record. The result may be a failure, so check ok() before reading value().
Result<ProductItem> decodeData(const QJsonObject& data) {
    return decodeAnswer<ProductItem>(productAnswer(data));
}

// A QJsonDocument is built around an array or an object, so a bare 5 or null is put in brackets
// and taken back out as element 0. Malformed text gives an empty array, and at(0) then returns an
// undefined value, the same as kAbsent. A typo in a case would therefore test a missing field
// instead of the intended shape.
QJsonValue parsed(const char* json) {
    const QByteArray wrapped = QByteArray("[") + json + "]";
    return QJsonDocument::fromJson(wrapped).array().at(0);
}

// One replacement of a top-level key in an otherwise full product. The decodes flag speaks of the
// whole answer, not of the field, and name only labels the case when it goes wrong.
struct FieldCase {
    const char* name;
    const char* key;
    QJsonValue value;
    bool decodes;
};

} // namespace

// Besides plain fields this pins the values with two shapes: the related ids 85 and "86" come back
// as a long and a text, and variations is present but empty, which differs from having no value.
// ASSERT_TRUE guards the optional vendor and variations, because reading an empty optional is
// undefined behaviour and the test has to stop there.
TEST(ProductItemTest, TheFullAnswerDecodes) {
    const auto r = decodeData(productData());
    ASSERT_TRUE(r.ok()) << r.failure().message.toStdString();
    const ProductItemData& d = r.value().data;
    EXPECT_EQ(d.id, 2001);
    EXPECT_EQ(d.enName, u"Sample phone");
    EXPECT_EQ(d.dateCreated.timezoneType, 3);
    EXPECT_EQ(d.regularPrice, ISQuantum::integer(1200));
    EXPECT_EQ(d.salePrice, ISQuantum::string(QString()));
    EXPECT_EQ(d.averageRating, u"4.5");
    ASSERT_TRUE(d.vendor);
    EXPECT_EQ(d.vendor->storeName, u"Aftab");
    ASSERT_TRUE(d.chart.isValue());
    EXPECT_EQ(d.chart.series().front().first, u"price");
    EXPECT_EQ(d.related.at(0).id, LLSQuantum::longValue(85));
    EXPECT_EQ(d.related.at(1).id, LLSQuantum::string(QStringLiteral("86")));
    ASSERT_TRUE(d.variations);
    EXPECT_TRUE(d.variations->isEmpty());
    EXPECT_FALSE(d.different);
}

// Every field that must be there: absent fails the whole answer.
TEST(ProductItemTest, RequiredFieldsFailTheAnswer) {
    // The fields vendor, different, stock_status and AR_objects are left out on purpose: they are
    // tolerant, and the tests further down check how they fall back. A new required field belongs
    // in this list.
    for (const char* key : {"id",
                            "url",
                            "type",
                            "name",
                            "en_name",
                            "date_created",
                            "viewCount",
                            "images",
                            "regular_price",
                            "sale_price",
                            "currency",
                            "in_stock",
                            "stock_quantity",
                            "average_rating",
                            "rating_count",
                            "reviews_allowed",
                            "in_wishlist",
                            "description",
                            "chart",
                            "related",
                            "mostSales",
                            "attributes",
                            "variations"}) {
        // One key is removed at a time, so the failure can be tied to it, and the message must
        // contain that key. ASSERT_FALSE ends the test on a wrongly accepted answer, since
        // failure() is read next.
        const auto r = decodeData(productWith(QString::fromLatin1(key), kAbsent));
        ASSERT_FALSE(r.ok()) << key;
        EXPECT_TRUE(r.failure().message.contains(QString::fromLatin1(key))) << key;
    }
    // No "data" at all, also with an error record beside the status.
    EXPECT_FALSE(
        decodeAnswer<ProductItem>(R"({"status":false,"error":{"errorCode":-1,"message":"gone"}})")
            .ok());
}

// The same kind of value can be judged differently by place. A price of 1200.5 on the product
// itself fails the answer, while 1500.5 on a variation does not. A related card may have a null
// price but not 12.5. Numbers are not taken for booleans, so in_stock as 1 fails both on the
// product and inside a variation.
TEST(ProductItemTest, FieldShapes) {
    const FieldCase cases[] = {
        {"stock quantity text", "stock_quantity", QStringLiteral("5"), false},
        {"regular price text", "regular_price", QStringLiteral("1200"), true},
        {"regular price fraction", "regular_price", 1200.5, false},
        {"regular price null", "regular_price", QJsonValue(), false},
        {"in_stock 1", "in_stock", 1, false},
        {"rating null", "average_rating", QJsonValue(), false},
        {"rating true", "average_rating", true, false},
        {"rating list", "average_rating", QJsonArray(), false},
        {"variations empty", "variations", QJsonArray(), true},
        {"variations null", "variations", QJsonValue(), false},
        {"variation in_stock 1", "variations",
         QJsonArray{productWith(QStringLiteral("in_stock"), 1, productVariation(1, 500, true))},
         false},
        {"variation fractional price", "variations", QJsonArray{productVariation(1, 1500.5, true)},
         true},
        {"variation attribute option null", "variations",
         QJsonArray{
             productWith(QStringLiteral("attributes"),
                         parsed(R"([{"id":1,"name":"n","option":null,"type":"t","value":"v"}])"),
                         productVariation(1, 500, true))},
         false},
        {"image src number", "images", parsed(R"([{"src":5}])"), true},
        {"image text", "images", parsed(R"(["a.png"])"), false},
        {"chart list", "chart", parsed(R"([])"), true},
        {"chart empty map", "chart", parsed(R"({})"), true},
        {"chart numbers", "chart", parsed(R"({"price":[1,2]})"), false},
        {"chart number", "chart", 5, false},
        {"related id 85.5", "related", parsed(R"([{"id":85.5,"title":"t","image":"i",
           "currency":"c","in_stock":true}])"),
         false},
        {"related price 12.5", "related", parsed(R"([{"id":1,"title":"t","image":"i",
           "price":12.5,"currency":"c","in_stock":true}])"),
         false},
        {"related price null", "related", parsed(R"([{"id":1,"title":"t","image":"i",
           "price":null,"currency":"c","in_stock":true}])"),
         true},
        {"most sold total 1.5", "mostSales", parsed(R"([{"id":1,"title":"t","image":"i",
           "total_sales":1.5,"currency":"c","in_stock":true}])"),
         false},
        {"attribute rows object", "attributes", parsed(R"([{"title":"t","subAttributes":{}}])"),
         false},
        {"attribute row without options", "attributes",
         parsed(R"([{"title":"t","subAttributes":[{"name":"n"}]}])"), false},
        {"description without value", "description", parsed(R"([{"type":"text"}])"), false},
    };
    // Every case starts again from the full product, so the replacements never add up. EXPECT_EQ
    // lets the remaining cases run after a mismatch.
    for (const FieldCase& c : cases)
        EXPECT_EQ(decodeData(productWith(QString::fromLatin1(c.key), c.value)).ok(), c.decodes)
            << c.name;
}

// A rating sent as text is kept letter for letter, so "4.50" keeps its last zero. A number is
// written out as a decimal with at least one digit after the point: 4 becomes "4.0", 0 becomes
// "0.0" and 4.25 stays "4.25".
TEST(ProductItemTest, RatingNumbersBecomeTexts) {
    const struct {
        QJsonValue value;
        const char* text;
    } cases[] = {
        {QStringLiteral("3.5"), "3.5"},
        {QStringLiteral("4.50"), "4.50"},
        {4, "4.0"},
        {4.25, "4.25"},
        {0, "0.0"},
        {3.75, "3.75"},
    };
    for (const auto& c : cases) {
        const auto r = decodeData(productWith(QStringLiteral("average_rating"), c.value));
        ASSERT_TRUE(r.ok()) << c.text;
        EXPECT_EQ(r.value().data.averageRating.toStdString(), c.text);
    }
    // JSON has no way to write NaN or infinity, so these two go straight to ratingText instead of
    // through an answer.
    EXPECT_EQ(ratingText(std::numeric_limits<double>::quiet_NaN()), u"nan");
    EXPECT_EQ(ratingText(-std::numeric_limits<double>::infinity()), u"-inf");
}

// Fields that fall back to their default instead of failing the answer.
TEST(ProductItemTest, TolerantFieldsFallBack) {
    // The record reads the keys "minuts" and "secunds" in exactly that spelling. The last row uses
    // "minutes" and "seconds" and is dropped for it, so correcting the spelling in the decoder
    // would lose the offers that arrive with these keys.
    const struct {
        const char* name;
        const char* key;
        QJsonValue value;
    } dropped[] = {
        {"different absent", "different", kAbsent},
        {"different null", "different", QJsonValue()},
        {"different list", "different", QJsonArray()},
        {"different without secunds", "different",
         parsed(R"({"years":0,"months":0,"days":0,"hours":1,"minuts":5})")},
        {"different spelt right", "different",
         parsed(R"({"years":0,"months":0,"days":0,"hours":1,"minutes":5,"seconds":0})")},
    };
    for (const auto& c : dropped) {
        const auto r = decodeData(productWith(QString::fromLatin1(c.key), c.value));
        ASSERT_TRUE(r.ok()) << c.name;
        EXPECT_FALSE(r.value().data.different) << c.name;
    }
    // With all six keys present in the spelling the record expects, the offer is kept: minuts 3
    // lands in minutes and secunds 9 in seconds. No target date is sent, and decoding leaves
    // targetDate unset.
    const auto offer = decodeData(
        productWith(QStringLiteral("different"),
                    parsed(R"({"years":0,"months":0,"days":2,"hours":5,"minuts":3,"secunds":9})")));
    ASSERT_TRUE(offer.ok() && offer.value().data.different);
    EXPECT_EQ(offer.value().data.different->days, 2);
    EXPECT_EQ(offer.value().data.different->minutes, 3);
    EXPECT_EQ(offer.value().data.different->seconds, 9);
    EXPECT_FALSE(offer.value().data.different->targetDate);

    // Missing, null and a number are all treated alike: the status has no value and the rest of
    // the product is still there to read.
    for (const QJsonValue& status : {kAbsent, QJsonValue(), QJsonValue(5)})
        EXPECT_FALSE(decodeData(productWith(QStringLiteral("stock_status"), status))
                         .value()
                         .data.stockStatus);

    // value().toObject() returns a separate object, so the changed address has to be inserted back
    // into the vendor. Turning the zip into a number breaks a record nested one level below the
    // vendor.
    QJsonObject zipNumber = productVendor();
    QJsonObject address = zipNumber.value(QStringLiteral("address")).toObject();
    address.insert(QStringLiteral("zip"), 1234);
    zipNumber.insert(QStringLiteral("address"), address);
    // A fault anywhere inside the vendor drops the whole vendor and nothing more. A numeric zip or
    // a missing store name does not leave a half-filled vendor behind, and the product still
    // decodes.
    for (const QJsonValue& vendor :
         {kAbsent, QJsonValue(), QJsonValue(QJsonArray()), QJsonValue(zipNumber),
          QJsonValue(productWith(QStringLiteral("store_name"), kAbsent, productVendor()))}) {
        const auto r = decodeData(productWith(QStringLiteral("vendor"), vendor));
        ASSERT_TRUE(r.ok());
        EXPECT_FALSE(r.value().data.vendor);
    }
}

TEST(ProductItemTest, ChartTakesTheMapBeforeTheList) {
    // The chart is copied out with plain auto because the decoded answer is a temporary that is
    // gone after this statement.
    const auto map = decodeData(productData()).value().data.chart;
    ASSERT_TRUE(map.isValue());
    // The points are texts, which is why "250.5" and "abc" can stand in one series. Numbers in a
    // series fail the answer, as the "chart numbers" case above shows.
    EXPECT_EQ(map.series().front().second,
              QStringList({QStringLiteral("100"), QStringLiteral("250.5"), QStringLiteral("abc"),
                           QStringLiteral("300")}));
    const auto empty =
        decodeData(productWith(QStringLiteral("chart"), parsed("{}"))).value().data.chart;
    // An empty map still counts as the map shape, with no series in it, and is not turned into the
    // list shape.
    ASSERT_TRUE(empty.isValue());
    EXPECT_TRUE(empty.series().isEmpty());
    const auto list =
        decodeData(productWith(QStringLiteral("chart"), parsed(R"(["a","b"])"))).value().data.chart;
    // Here isEmpty() names the list shape and does not mean zero elements: ["a","b"] makes it true
    // while emptyValue() holds two entries. Don't use it to ask whether a chart has points; a map
    // without series answers isValue().
    ASSERT_TRUE(list.isEmpty());
    EXPECT_EQ(list.emptyValue().size(), 2);
}

// Two-shape card ids keep their shape: a text of digits stays a text.
TEST(ProductItemTest, CardIdsTryTextFirst) {
    // Both cards carry the same digits, once quoted and once bare, so only the JSON type can tell
    // them apart. If numbers were tried on texts first, "85" would turn into a long.
    const auto r = decodeData(productWith(
        QStringLiteral("related"), QJsonArray{productCard(QStringLiteral("85")), productCard(85)}));
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r.value().data.related.at(0).id.isString());
    EXPECT_TRUE(r.value().data.related.at(1).id.isLong());
    EXPECT_FALSE(r.value().data.related.at(0).price == std::nullopt);
}

TEST(ProductItemTest, ArEntriesTakeTheBuildSceneAndFailAsAList) {
    const auto kept =
        decodeData(productWith(QStringLiteral("AR_objects"),
                               parsed(R"([{"direction":"up","url":{"sfb":"http://elsewhere/x.scn"}},
                   {"direction":"down","url":{"obj":"m.obj","jpg":5}}])")));
    ASSERT_TRUE(kept.ok());
    const auto& ar = kept.value().data.AR_objects;
    ASSERT_EQ(ar.size(), 2);
    // The sfb address sent in the answer is ignored and replaced by the scene file of the build.
    EXPECT_EQ(ar.at(0).url.sfb, arSceneFileURL());
    EXPECT_TRUE(ar.at(0).url.obj.isEmpty());
    EXPECT_EQ(ar.at(1).url.obj, u"m.obj");
    // Inside an entry's url the parts are tolerant: the number 5 for jpg becomes an empty text,
    // and obj beside it is kept.
    EXPECT_TRUE(ar.at(1).url.jpg.isEmpty());
    EXPECT_TRUE(arSceneFileURL().endsWith(QStringLiteral("/apk/raw/Handgun_dae.scn")));

    // The list is kept or dropped as one. In the first text the first entry is good and the second
    // lacks its direction, yet the result is empty, not one entry long. The product itself decodes
    // in each case.
    for (const char* raw : {R"([{"direction":"up","url":{}},{"url":{}}])",
                            R"([{"direction":"up","url":"x"}])", "5", "null"}) {
        const auto r = decodeData(productWith(QStringLiteral("AR_objects"), parsed(raw)));
        ASSERT_TRUE(r.ok()) << raw;
        EXPECT_TRUE(r.value().data.AR_objects.isEmpty()) << raw;
    }
}

// A large product decodes whole (the sanitizer run watches the memory).
TEST(ProductItemTest, LargeProductDecodes) {
    QJsonArray images;
    for (int i = 0; i < 50; ++i)
        images.append(
            QJsonObject{{QStringLiteral("src"), QStringLiteral("http://h/%1.png").arg(i)}});
    QJsonArray variations;
    // Ids run from 1 to 200 and prices from 1000 to 1199. Every third variation, starting with id
    // 1, gets false as its last argument, so both values occur.
    for (int i = 0; i < 200; ++i)
        variations.append(productVariation(i + 1, 1000 + i, i % 3 != 0));
    QJsonObject data = productWith(QStringLiteral("images"), images);
    // The object from the previous step is passed in as the base, so the 50 images are still there
    // when the variations are added.
    data = productWith(QStringLiteral("variations"), variations, data);
    const auto r = decodeData(data);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.value().data.images.size(), 50);
    EXPECT_EQ(r.value().data.variations->size(), 200);
}
