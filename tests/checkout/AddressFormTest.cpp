// The address form's rules: prefill, options, validation and the "fields" text.
#include "checkout/AddressForm.h"

#include "base/TextTable.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace korvana;
using namespace korvana::address;

namespace {

// Checks how saved entries become the form's prefilled values, which choices a picked field
// offers, which value stops validation, and how the accepted values turn into the JSON text that
// is sent. The fields are built by hand, so no store or screen takes part. The first four tests
// share one three-field form, and values are matched to its fields by position, so a list of
// values has to keep the order first_name, billing_state, city. The states are passed in
// separately, because a state field takes its choices and its sent name from them.
IndexItemAddressFieldsItem
field(const char* id, const char* type, bool required,
      std::optional<AddressOptionQuantum> options = AddressOptionQuantum{}) {
    IndexItemAddressFieldsItem f;
    f.id = QString::fromUtf8(id);
    // The label differs from the id, so a message built from the id instead of the label fails the
    // validation test.
    f.label = QStringLiteral("L-") + f.id;
    f.type = QString::fromUtf8(type);
    f.required = required;
    // The default argument is a set optional holding a default-built quantum, not nullopt, so a
    // field made without options still carries some.
    f.options = std::move(options);
    return f;
}

// Each pair is the name the user picks and the English name that is sent. Two entries share a
// picked name on purpose: looking it up has to give "Fars", so the order of the list matters.
const QList<IndexItemState> kStates{{QStringLiteral("تهران"), QStringLiteral("Tehran")},
                                    {QStringLiteral("فارس"), QStringLiteral("Fars")},
                                    {QStringLiteral("فارس"), QStringLiteral("Fars-2")}};

// billing_state is a select with no choices of its own, so its choices can only come from the
// states. It is also the one optional field, while city brings its own list.
QList<IndexItemAddressFieldsItem> form() {
    return {field("first_name", "text", true), field("billing_state", "select", false),
            field("city", "select", true,
                  AddressOptionQuantum::array({QStringLiteral("a"), QStringLiteral("b")}))};
}

} // namespace

TEST(AddressFormTest, PrefillByPositionOrByFieldId) {
    // Five entries for three fields: these fit by position and by id alike, so this case cannot
    // tell the two lookups apart. The next two lists can.
    const QList<SavedValue> exact{{QStringLiteral("first_name"), QStringLiteral("Sara")},
                                  {QStringLiteral("billing_state"), QString()},
                                  {QStringLiteral("city"), QStringLiteral("a")},
                                  {QStringLiteral("billing_lat"), QStringLiteral("35.7")},
                                  {QStringLiteral("billing_lng"), QStringLiteral("51.4")}};
    Prefill p = prefill(form(), exact, true);
    // QString treats null and empty as equal, so the QString() expected here also accepts an empty
    // text.
    EXPECT_EQ(p.values, (QStringList{QStringLiteral("Sara"), QString(), QStringLiteral("a")}));
    EXPECT_EQ(p.lat, QStringLiteral("35.7"));
    EXPECT_EQ(p.lng, QStringLiteral("51.4"));

    // A store that dropped a field: the others are still found by their ids.
    const QList<SavedValue> shorter{{QStringLiteral("city"), QStringLiteral("b")},
                                    {QStringLiteral("first_name"), QStringLiteral("Sara")}};
    // Read by position, "b" would land in first_name. Finding "Sara" there shows that the ids
    // decide, and the field without an entry stays empty instead of shifting the others.
    p = prefill(form(), shorter, true);
    EXPECT_EQ(p.values, (QStringList{QStringLiteral("Sara"), QString(), QStringLiteral("b")}));
    EXPECT_TRUE(p.lat.isEmpty());

    // With nothing saved there is still one empty value per field, so the result can be indexed
    // like the form.
    p = prefill(form(), std::nullopt, false);
    EXPECT_EQ(p.values, (QStringList{QString(), QString(), QString()}));
    // Positionally, the two entries after the fields are the coordinates.
    const QList<SavedValue> unnamed{{QString(), QStringLiteral("x")},
                                    {QString(), QString()},
                                    {QString(), QStringLiteral("a")},
                                    {QString(), QStringLiteral("1")},
                                    {QString(), QStringLiteral("2")}};
    // The ids are empty here, so only the position can place the values: entries 0 to 2 go to the
    // fields, 3 and 4 to the coordinates.
    p = prefill(form(), unnamed, false);
    EXPECT_EQ(p.values.first(), QStringLiteral("x"));
    EXPECT_EQ(p.lat, QStringLiteral("1"));
    EXPECT_EQ(p.lng, QStringLiteral("2"));
}

TEST(AddressFormTest, OptionsOfPickedFields) {
    // The repeated name is kept, so three states give three choices.
    EXPECT_EQ(
        optionsFor(field("billing_state", "select", true), kStates),
        (QStringList{QStringLiteral("تهران"), QStringLiteral("فارس"), QStringLiteral("فارس")}));
    EXPECT_EQ(optionsFor(form()[2], kStates),
              (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    // A single text is a list of one choice, but an empty text gives no choice at all rather than
    // one blank row.
    EXPECT_EQ(
        optionsFor(field("x", "select", true, AddressOptionQuantum::string(QStringLiteral("only"))),
                   kStates),
        QStringList{QStringLiteral("only")});
    EXPECT_TRUE(
        optionsFor(field("x", "select", true, AddressOptionQuantum::string(QString())), kStates)
            .isEmpty());
    EXPECT_TRUE(isTyped(field("x", "text", false)));
    // The type is compared with its case: "Text" does not count as a typed field.
    EXPECT_FALSE(isTyped(field("x", "Text", false)));
}

// In the "required empty" case all three values are bad, yet only the message for first_name comes
// back. An optional select still has to hold a listed value, so the empty billing_state fails.
// "Tehran" fails too, because only the first name of a state is accepted as a value.
TEST(AddressFormTest, ValidationStopsAtTheFirstFailingField) {
    const auto entervalue = [](const char* id) {
        return localizedTextWithString(QStringLiteral("entervalue"),
                                       QStringLiteral("L-") + QString::fromUtf8(id));
    };
    const auto wrong = [](const char* id) {
        return localizedTextWithString(QStringLiteral("valueisntcurrect"),
                                       QStringLiteral("L-") + QString::fromUtf8(id));
    };
    const struct {
        const char* name;
        QStringList values;
        // nullopt means that the whole form is accepted.
        std::optional<QString> message;
    } cases[] = {
        {"all good",
         {QStringLiteral("S"), QStringLiteral("فارس"), QStringLiteral("a")},
         std::nullopt},
        {"required empty", {QString(), QStringLiteral("x"), QString()}, entervalue("first_name")},
        {"spaces are a value",
         {QStringLiteral(" "), QStringLiteral("فارس"), QStringLiteral("a")},
         std::nullopt},
        {"optional state left empty",
         {QStringLiteral("S"), QString(), QStringLiteral("b")},
         wrong("billing_state")},
        {"unknown state",
         {QStringLiteral("S"), QStringLiteral("Tehran"), QStringLiteral("a")},
         wrong("billing_state")},
        {"option not in list",
         {QStringLiteral("S"), QStringLiteral("تهران"), QStringLiteral("c")},
         wrong("city")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(validate(form(), c.values, kStates), c.message) << c.name;
    // A single-text option is never tested.
    const QList<IndexItemAddressFieldsItem> single{
        field("x", "select", true, AddressOptionQuantum::string(QStringLiteral("only")))};
    EXPECT_EQ(validate(single, {QStringLiteral("anything")}, kStates), std::nullopt);
}

TEST(AddressFormTest, FieldsTextIsOneJsonObjectInFieldOrder) {
    // The name holds a quote and a backslash, which have to be escaped or the text would stop
    // being JSON.
    const QString text = fieldsText(
        form(), {QStringLiteral("Sa\"ra\\"), QStringLiteral("فارس"), QStringLiteral("a")}, kStates,
        true, QStringLiteral("35.7"), QString());
    // The first state of that name wins.
    EXPECT_EQ(text, QStringLiteral(R"({"first_name":"Sa\"ra\\","billing_state":"Fars","city":"a",)"
                                   R"("billing_lat":"35.7","billing_lng":""})"));
    QJsonParseError error;
    // Order is checked on the raw text above, because QJsonObject sorts its keys. Parsing shows
    // that the escapes read back as the typed name.
    const QJsonObject o = QJsonDocument::fromJson(text.toUtf8(), &error).object();
    EXPECT_EQ(error.error, QJsonParseError::NoError);
    EXPECT_EQ(o.value(QLatin1String("first_name")).toString(), QStringLiteral("Sa\"ra\\"));

    // A typed state is still sent by its English name, or empty when none matches.
    const QList<IndexItemAddressFieldsItem> typedState{field("shipping_state", "text", false)};
    EXPECT_EQ(fieldsText(typedState, {QStringLiteral("ناکجا")}, kStates, false, {}, {}),
              QStringLiteral(R"({"shipping_state":"","shipping_lat":"","shipping_lng":""})"));
    // Without fields the coordinates come first, so no comma may precede them. Both keys are
    // written even when their values are empty.
    EXPECT_EQ(fieldsText({}, {}, kStates, false, {}, {}),
              QStringLiteral(R"({"shipping_lat":"","shipping_lng":""})"));
}

TEST(AddressFormTest, TypedValuesStayUnderOneHundredCharacters) {
    // The limit itself is refused: 99 characters pass and 100 do not.
    EXPECT_TRUE(acceptsTyped(QString(99, u'a')));
    EXPECT_FALSE(acceptsTyped(QString(100, u'a')));
    // Characters as the user sees them: a letter with a combining mark is one.
    QString combined;
    // This makes 99 visible characters out of 198 UTF-16 units, so a check on QString::size()
    // would refuse the text.
    for (int i = 0; i < 99; ++i)
        combined += QStringLiteral("e\u0301");
    EXPECT_TRUE(acceptsTyped(combined));
}
