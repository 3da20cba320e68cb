// The answer records of the product detail screens: introduction blocks, comments and the
// pre-order answer.
#include "records/JsonReader.h"
#include "records/details/BackOrderItem.h"
#include "records/details/SingleCommentItem.h"
#include "records/product/ProductItemDataDescription.h"

#include <gtest/gtest.h>
#include <string>

using namespace korvana;

namespace {

// A failure's key path, or "" for success.
template <class T> std::string failureOf(const std::string& raw) {
    // The result tests true when decoding succeeded; only otherwise is there a failure to read the
    // message from.
    const auto r = decodeAnswer<T>(QByteArray::fromStdString(raw));
    return r ? std::string() : r.failure().message.toStdString();
}

// One row of a decoding table. The expected failure may stop after the key path, which leaves the
// reason open, as the row for a like count of 3.5 does.
struct Case {
    const char* name;
    std::string raw;
    std::string failure; // "" when the answer decodes; else the start of the failure's path
};

// T appears in no parameter, so callers have to name the record type. The pointer pair lets tables
// of different lengths share this one function. An expected failure is compared over its own
// length, so wording after that point may change freely.
template <class T> void check(const Case* begin, const Case* end) {
    for (const Case* c = begin; c != end; ++c)
        EXPECT_EQ(failureOf<T>(c->raw).substr(0, c->failure.size()), c->failure) << c->name;
}

// Builds one comment object in which the like count can be swapped. `replace` must be a complete
// key and value without outer commas, because the commas on both sides are added here. Passing a
// like count of "3" in quotes, for example, spoils just that field and leaves the rest valid.
std::string comment(const std::string& replace = R"("cld_like_count":3)") {
    return R"({"id":5,"comment_author":"Ali","comment_author_email":"a@b.c",)"
           R"("comment_date":"1405/09/01","comment_content":"Good",)" +
           replace + R"(,"cld_dislike_count":0})";
}

// Each argument is the inside of a JSON array: "" makes an empty list, and two objects need a
// comma between them.
std::string comments(const std::string& byDate, const std::string& byLike) {
    return R"({"status":true,"data":{"comments":{"orderByDate":[)" + byDate +
           R"(],"orderByLike":[)" + byLike + "]}}}";
}

} // namespace

// This answer is a bare array, so key paths start with an index. When the second block has no
// value, the path is "[1].value". An object with status and data around the list is refused.
TEST(DetailsRecordsTest, IntroductionBlocks) {
    using Blocks = QList<ProductItemDataDescription>;
    const Case cases[] = {
        {"empty list", "[]", ""},
        {"every kind and an unknown one",
         R"([{"type":"text","value":"a"},{"type":"img","value":"b"},{"type":"mp3","value":"c"},)"
         R"({"type":"mp4","value":"d"},{"type":"TEXT","value":"e"},{"type":"table","value":""}])",
         ""},
        {"extra keys ignored", R"([{"type":"text","value":"a","id":3}])", ""},
        {"no value", R"([{"type":"text","value":"a"},{"type":"text"}])", "[1].value: missing"},
        {"numeric value", R"([{"type":"text","value":5}])", "[0].value: expected a text"},
        {"null type", R"([{"type":null,"value":"a"}])", "[0].type: null"},
        {"status envelope", R"({"status":true,"data":[]})", "expected an array"},
    };
    check<Blocks>(std::begin(cases), std::end(cases));
    // A body cut short is no answer at all.
    EXPECT_FALSE(decodeAnswer<Blocks>(QByteArray(R"([{"type":"text","value":"a"})")).ok());

    const auto blocks = decodeAnswer<Blocks>(
        QByteArray(R"([{"type":"TEXT","value":"x"},{"type":"img","value":"http://h/p.png"}])"));
    ASSERT_TRUE(blocks.ok());
    // Ends the test on a wrong size, because the lines below index both blocks.
    ASSERT_EQ(blocks.value().size(), 2);
    // Kept as sent, in order: the screen decides what an unknown type shows.
    EXPECT_EQ(blocks.value()[0].type, "TEXT");
    EXPECT_EQ(blocks.value()[1].value, "http://h/p.png");
}

// Paths run from the top of the answer down to the list and the index in it, which tells the two
// orderings apart. Decoding reports the first field that fails: the object with just an id of -5
// lacks the other fields too, yet the path names the id. A malformed error object fails the answer
// even when status is true.
TEST(DetailsRecordsTest, Comments) {
    const Case cases[] = {
        {"both lists", comments(comment() + "," + comment(), comment()), ""},
        {"empty lists", comments("", ""), ""},
        {"status false with data",
         R"({"status":false,"data":{"comments":)"
         R"({"orderByDate":[],"orderByLike":[]}}})",
         ""},
        {"no data", R"({"status":false,"error":{"message":"m"}})", ""},
        {"null data", R"({"status":true,"data":null})", ""},
        {"like count as text", comments(comment(R"("cld_like_count":"3")"), ""),
         "data.comments.orderByDate[0].cld_like_count: expected a number"},
        {"like count with fraction", comments("", comment(R"("cld_like_count":3.5)")),
         "data.comments.orderByLike[0].cld_like_count"},
        {"missing like list", R"({"status":true,"data":{"comments":{"orderByDate":[]}}})",
         "data.comments.orderByLike: missing"},
        {"comment without author email", comments(R"({"id":5,"comment_author":"Ali"})", ""),
         "data.comments.orderByDate[0].comment_author_email: missing"},
        {"negative id", comments(R"({"id":-5})", ""), "data.comments.orderByDate[0].id"},
        {"malformed error", R"({"status":true,"error":{"errorCode":"x","message":"m"}})",
         "error.errorCode"},
        {"status as text", R"({"status":"true"})", "status: expected a boolean"},
    };
    check<SingleCommentItem>(std::begin(cases), std::end(cases));

    // The two lists get different like counts, 3 by date and -2 by likes, so mixing them up would
    // show. It also fixes that a negative count is kept as sent, although a negative id is
    // refused.
    const auto answer = decodeAnswer<SingleCommentItem>(
        QByteArray::fromStdString(comments(comment(), comment(R"("cld_like_count":-2)"))));
    ASSERT_TRUE(answer.ok());
    // `data` is optional and is dereferenced on the next line, so the test must stop here if it is
    // absent.
    ASSERT_TRUE(answer.value().data);
    const auto& parent = answer.value().data->comments;
    ASSERT_EQ(parent.orderByDate.size(), 1);
    EXPECT_EQ(parent.orderByDate[0].cld_like_count, 3);
    EXPECT_EQ(parent.orderByLike[0].cld_like_count, -2);
    EXPECT_EQ(parent.orderByDate[0].comment_author, "Ali");
    EXPECT_EQ(parent.orderByDate[0].id, 5u);
}

// The status must be a JSON boolean: neither "true" nor 1 is converted, and leaving it out is a
// failure. BackOrderVC shows the failed-request text for such an answer.
TEST(DetailsRecordsTest, BackOrderAnswer) {
    const Case cases[] = {
        {"true", R"({"status":true})", ""},
        {"false with more keys", R"({"status":false,"message":"x"})", ""},
        {"status as text", R"({"status":"true"})", "status: expected a boolean"},
        {"status as number", R"({"status":1})", "status: expected a boolean"},
        {"no status", R"({})", "status: missing"},
        {"an array", R"([true])", "expected an object"},
    };
    check<BackOrderItem>(std::begin(cases), std::end(cases));
    // A refusal is still a well-formed answer: decoding succeeds and the false is carried in the
    // record. That is how the form can tell a refusal from a failed request.
    EXPECT_FALSE(decodeAnswer<BackOrderItem>(QByteArray(R"({"status":false})")).value().status);
}
