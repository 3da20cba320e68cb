// The product detail screens' own rules, without a display.
#include "details/BackOrderRules.h"
#include "details/CommentRules.h"
#include "details/DescriptionBlocks.h"
#include "details/VariationRules.h"

#include <gtest/gtest.h>

using namespace korvana;

// Type names match only in lower case, so "TEXT" and "Mp3" fall under Other.
TEST(DetailsRulesTest, BlockKindsAndAddresses) {
    using Kind = DescriptionBlocks::Kind;
    EXPECT_EQ(DescriptionBlocks::kind("text"), Kind::Text);
    EXPECT_EQ(DescriptionBlocks::kind("img"), Kind::Image);
    EXPECT_EQ(DescriptionBlocks::kind("mp3"), Kind::Audio);
    EXPECT_EQ(DescriptionBlocks::kind("mp4"), Kind::Video);
    EXPECT_EQ(DescriptionBlocks::kind("TEXT"), Kind::Other);
    EXPECT_EQ(DescriptionBlocks::kind("Mp3"), Kind::Other);
    // An empty text block takes up no row, while a block of unknown type that has a value still
    // gets one.
    EXPECT_EQ(DescriptionBlocks::rowCount({"text", ""}), 0);
    EXPECT_EQ(DescriptionBlocks::rowCount({"table", "x"}), 1);

    // The two addresses differ in strictness: a blank in the value rules out playing, but for a
    // picture it becomes %20. Persian letters are percent-encoded as UTF-8 for both, and a value
    // already encoded is not encoded twice. Other schemes and relative paths give no address.
    const struct {
        const char* value;
        const char* media;   // "" when it must not play
        const char* picture; // "" when the placeholder stays
    } cases[] = {
        {"http://h.ir/a.mp3", "http://h.ir/a.mp3", "http://h.ir/a.mp3"},
        {"https://h.ir/v.mp4", "https://h.ir/v.mp4", "https://h.ir/v.mp4"},
        {"http://h.ir/my song.mp3", "", "http://h.ir/my%20song.mp3"},
        {"http://h.ir/%D8%A8.png", "http://h.ir/%D8%A8.png", "http://h.ir/%D8%A8.png"},
        {"http://h.ir/عکس.png", "http://h.ir/%D8%B9%DA%A9%D8%B3.png",
         "http://h.ir/%D8%B9%DA%A9%D8%B3.png"},
        {"ftp://h.ir/a.mp3", "", ""},
        {"file:///etc/passwd", "", ""},
        {"javascript:alert(1)", "", ""},
        {"/relative/a.mp3", "", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        const auto media = DescriptionBlocks::mediaAddress(QString::fromUtf8(c.value));
        // Fully encoded output keeps the comparison in ASCII; the default form of toString may
        // show decoded letters. A missing address is compared as "".
        EXPECT_EQ(media ? media->toString(QUrl::FullyEncoded).toStdString() : std::string(),
                  c.media)
            << c.value;
        const auto picture = DescriptionBlocks::pictureAddress(QString::fromUtf8(c.value));
        EXPECT_EQ(picture ? picture->toString(QUrl::FullyEncoded).toStdString() : std::string(),
                  c.picture)
            << c.value;
    }
}

// Text that is not wholly a number counts as 0, including a decimal comma, a blank or tab at
// either end, and "nan". Numbers are not clamped here: "-1" stays -1, and the exponent form "1e0"
// gives 1.
TEST(DetailsRulesTest, RatingText) {
    const struct {
        const char* rate;
        double stars;
    } cases[] = {
        {"4.5", 4.5}, {"3", 3},   {"0", 0},   {"", 0},    {"4,5", 0}, {" 4", 0},    {"4 ", 0},
        {"4\t", 0},   {"abc", 0}, {"1e0", 1}, {"-1", -1}, {"nan", 0}, {"4.5.1", 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(CommentRules::ratingValue(QString::fromLatin1(c.rate)), c.stars) << c.rate;
    EXPECT_DOUBLE_EQ(CommentRules::ratingValue(std::nullopt), 0);
    // Flips between 0 and 1, the same two values that `sections` takes as the order.
    EXPECT_EQ(CommentRules::toggled(0), 1);
    EXPECT_EQ(CommentRules::toggled(1), 0);
}

TEST(DetailsRulesTest, CommentOutcomes) {
    SingleCommentItemComment one;
    // Status is false here and the outcome is still Show: the comments decide, not the status. Two
    // comments by date and one by likes make the section counts below differ.
    SingleCommentItem shown{false, SingleCommentItemData{{{one, one}, {one}}}, std::nullopt};
    // The list by date alone settles emptiness; the one comment in the list by likes does not
    // change the outcome.
    SingleCommentItem noDate{true, SingleCommentItemData{{{}, {one}}}, std::nullopt};
    SingleCommentItem noData{true, std::nullopt, std::nullopt};
    EXPECT_EQ(CommentRules::outcome(shown), CommentRules::Outcome::Show);
    EXPECT_EQ(CommentRules::outcome(noDate), CommentRules::Outcome::Empty);
    EXPECT_EQ(CommentRules::outcome(noData), CommentRules::Outcome::Error);
    EXPECT_EQ(CommentRules::outcome(Failure::decoding("x")), CommentRules::Outcome::Error);
    EXPECT_EQ(CommentRules::sections(std::nullopt, 0), 0);
    // One section more than the chosen list has comments: 2 + 1 for order 0, by date, and 1 + 1
    // for order 1, by likes. Without comments there are none, not even the extra one.
    EXPECT_EQ(CommentRules::sections(shown.data->comments, 0), 3);
    EXPECT_EQ(CommentRules::sections(shown.data->comments, 1), 2);
}

// After the number, an attribute holds its name, option, type and value. The type "type" shows the
// value, so L with Large reads "Size : Large"; other types show the option. If the text to show is
// missing, the name and colon remain.
TEST(DetailsRulesTest, VariationRowsAndChoice) {
    const struct {
        const char* name;
        ProductItemDataVariationAttribute attribute;
        const char* text;
    } cases[] = {
        {"option", {1, "Colour", QString("Red"), "select", QString("red")}, "Colour : Red"},
        {"value of type", {1, "Size", QString("L"), "type", QString("Large")}, "Size : Large"},
        {"type without value", {1, "Size", QString("L"), "type", std::nullopt}, "Size : "},
        {"no option", {1, "Colour", std::nullopt, "select", QString("red")}, "Colour : "},
        {"Type is not type", {1, "Size", QString("L"), "Type", QString("Large")}, "Size : L"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VariationRules::rowText(c.attribute).toStdString(), c.text) << c.name;

    // The arguments are the current choice, the tapped section and the tapped row, with -1 for no
    // choice. Row 0 chooses its section, and tapping the chosen one again keeps it.
    EXPECT_EQ(VariationRules::selectionAfterTap(-1, 1, 0), 1);
    EXPECT_EQ(VariationRules::selectionAfterTap(1, 0, 0), 0);
    EXPECT_EQ(VariationRules::selectionAfterTap(1, 1, 0), 1);
    // Attribute rows do not choose.
    EXPECT_EQ(VariationRules::selectionAfterTap(-1, 1, 2), -1);
    EXPECT_EQ(VariationRules::selectionAfterTap(0, 1, 1), 0);
}

// `accepts` judges the text a field would hold after a change, so unfinished input has to pass:
// "0" and "09" are good starts for a mobile number, "08" is not. For the count a lone "0" is
// refused but "05" and "00" pass, which lets the first digit of "105" be deleted.
TEST(DetailsRulesTest, BackOrderFieldRules) {
    using R = BackOrderRules;
    // Both texts sit exactly at their limit, so one more letter, making 50 or 200, must be
    // refused.
    const QString n49(49, u'a');
    const QString d199(199, u'd');
    const struct {
        const char* name;
        int field;
        QString text;
        bool accepted;
    } cases[] = {
        {"empty mobile", R::Mobile, "", true},
        {"mobile 1", R::Mobile, "1", false},
        {"mobile 0", R::Mobile, "0", true},
        {"mobile 09", R::Mobile, "09", true},
        {"mobile 08", R::Mobile, "08", false},
        {"mobile 11 digits", R::Mobile, "09123456789", true},
        {"mobile 12 digits", R::Mobile, "091234567890", false},
        {"mobile pasted 0912", R::Mobile, "0912", true},
        {"mobile pasted 12", R::Mobile, "12", false},
        {"mobile pasted 1234", R::Mobile, "1234", false},
        {"mobile letters", R::Mobile, "09abcdefghi", false},
        {"mobile Persian digits", R::Mobile, QString::fromUtf8("۰۹"), false},
        {"mobile blank", R::Mobile, "09 1", false},
        {"count 0", R::Count, "0", false},
        {"count 5", R::Count, "5", true},
        {"count 50", R::Count, "50", true},
        {"count 6 digits", R::Count, "123456", true},
        {"count 7 digits", R::Count, "1234567", false},
        {"count pasted 05", R::Count, "05", true},
        {"count 00", R::Count, "00", true},
        {"count minus", R::Count, "-5", false},
        {"count letters", R::Count, "5a", false},
        {"name 49", R::Name, n49, true},
        {"name 50", R::Name, n49 + u'a', false},
        {"name Persian", R::Name, QString::fromUtf8("علی رضایی"), true},
        {"mail 50", R::Mail, QString(50, u'm'), false},
        {"description 199", R::Description, d199, true},
        {"description 200", R::Description, d199 + u'd', false},
        {"empty count", R::Count, "", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(R::accepts(c.field, c.text), c.accepted) << c.name;

    // Arguments are the old text, a start, a length to remove and the new text. Removing two
    // characters from position 1 of "0912" leaves "0" and "2". A start beyond the end appends, so
    // 9 in "ab" gives "abc".
    EXPECT_EQ(R::changed("0912", 4, 0, "3"), "09123");
    EXPECT_EQ(R::changed("0912", 1, 2, ""), "02");
    EXPECT_EQ(R::changed("ab", 9, 9, "c"), "abc");

    using Check = R::Check;
    // Unlike `accepts`, `check` wants finished input and returns the first problem in the order
    // name, mobile, count. Ten digits therefore fail as Mobile, and empty mail and description are
    // still Ok.
    EXPECT_EQ(R::check({"", "0912345678", "", "", ""}), Check::Name);
    EXPECT_EQ(R::check({"Ali", "0912345678", "", "", ""}), Check::Mobile);
    EXPECT_EQ(R::check({"Ali", "09123456789", "", "", ""}), Check::Count);
    EXPECT_EQ(R::check({"Ali", "09123456789", "2", "", ""}), Check::Ok);
    // Empty text becomes no value at all, in line with the form leaving empty optional fields out
    // of its request.
    EXPECT_FALSE(R::optionalText(""));
    EXPECT_EQ(R::optionalText("a"), QString("a"));
}
