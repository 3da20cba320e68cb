// The answers of the five sign-in actions, and their error part as they carry it.
#include "records/JsonReader.h"
#include "records/signin/ForgetPassItem.h"
#include "records/signin/LoginItem.h"
#include "records/signin/RegisterVCItem.h"
#include "records/signin/VerifyItem.h"

#include <gtest/gtest.h>
#include <string>

using namespace korvana;

namespace {

// One row of a decoding table. `decodes` is about the shape of the answer, not its meaning: a
// refusal with `"status":false` and a well-formed error still decodes, so it is marked true.
struct Case {
    const char* name;
    std::string raw;
    bool decodes;
};

// Decodes every row as T and compares only whether that worked. EXPECT lets the loop go on after a
// wrong row, so one run lists them all by name. The failure message is read only when there is
// one, which is why the result is tested before it is streamed.
template <class T> void expectCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        const auto r = decodeAnswer<T>(QByteArray::fromStdString(c.raw));
        EXPECT_EQ(r.ok(), c.decodes)
            << c.name << (r ? "" : ": " + r.failure().message.toStdString());
    }
}

// Holds all four fields the login answer needs. It is a complete object, so a row that splices it
// in has to add `}}` itself, to close `data` and the answer.
const std::string kLoginUser =
    R"({"name":"Sara","username":"sara","userToken":"tok","email":"s@x.ir"})";

} // namespace

// The table separates absent from malformed. A missing or null `data`, `error`, `errorCode` or
// `goVerify` is accepted, while a value of the wrong type fails the whole answer. An empty `error`
// object fails for want of a message, yet an empty message text passes. `status` has to be a real
// boolean: 1 and "true" are refused.
TEST(SignInRecordsTest, LoginItemCases) {
    expectCases<LoginItem>({
        {"signed in", R"({"status":true,"data":{"user":)" + kLoginUser + "}}", true},
        {"no data", R"({"status":true})", true},
        {"data null", R"({"status":true,"data":null})", true},
        {"data empty list", R"({"status":true,"data":[]})", false},
        {"data without user", R"({"status":true,"data":{}})", false},
        {"user without name",
         R"({"status":true,"data":{"user":{"username":"u","userToken":"t","email":"e"}}})", false},
        {"user without email",
         R"({"status":true,"data":{"user":{"name":"n","username":"u","userToken":"t"}}})", false},
        {"error null", R"({"status":false,"error":null})", true},
        {"error message only", R"({"status":false,"error":{"message":""}})", true},
        {"error empty object", R"({"status":false,"error":{}})", false},
        {"error empty list", R"({"status":false,"error":[]})", false},
        {"error code as text", R"({"status":false,"error":{"errorCode":"-12","message":"m"}})",
         false},
        {"error code null", R"({"status":false,"error":{"errorCode":null,"message":"m"}})", true},
        {"goVerify 1", R"({"status":false,"error":{"goVerify":1,"message":"m"}})", false},
        {"goVerify text", R"({"status":false,"error":{"goVerify":"true","message":"m"}})", false},
        {"goVerify null", R"({"status":false,"error":{"goVerify":null,"message":"m"}})", true},
        {"status 1", R"({"status":1})", false},
        {"status text", R"({"status":"true"})", false},
        {"no status", R"({"data":null})", false},
        {"not an object", R"([])", false},
    });

    // A refusal may carry a user as well, and both parts must survive decoding.
    const auto r = decodeAnswer<LoginItem>(QByteArray::fromStdString(
        R"({"status":false,"error":{"errorCode":-60,"goVerify":false,"message":"confirm"},)"
        R"("data":{"user":)" +
        kLoginUser + "}}"));
    ASSERT_TRUE(r.ok());
    EXPECT_FALSE(r.value().status);
    EXPECT_TRUE(hasErrorCode(r.value().error, ErrorItem::phoneNotConfirmed));
    // Compared with a filled optional, so a `goVerify` that was dropped on the way would not pass
    // for false.
    EXPECT_EQ(r.value().error->goVerify, std::optional<bool>(false));
    EXPECT_EQ(r.value().data->user.userToken, QStringLiteral("tok"));
    EXPECT_EQ(r.value().data->user.username, QStringLiteral("sara"));
}

// In this user a wrong type costs just the field: the id given as text has no value, and the null
// name and numeric e-mail become empty. The token is the exception, as the rows for a missing and
// a numeric token in the next test show.
TEST(SignInRecordsTest, RegisterVCItemUserIsForgivingExceptForTheToken) {
    const auto r = decodeAnswer<RegisterVCItem>(QByteArray(
        R"({"status":true,"data":{"user":{"id":"17","username":null,"email":5,"userToken":"t"}}})"));
    ASSERT_TRUE(r.ok());
    const RegisterVCItemUser& u = r.value().data->user;
    EXPECT_FALSE(u.id.has_value());
    EXPECT_TRUE(u.username.isEmpty());
    EXPECT_TRUE(u.email.isEmpty());
    EXPECT_EQ(u.userToken, QStringLiteral("t"));
    // A `verify` that was not sent stays without a value and does not turn into false.
    EXPECT_FALSE(r.value().data->verify.has_value());

    const auto whole = decodeAnswer<ForgetPassItem>(
        QByteArray(R"({"status":true,"data":{"message":"sent","user":{"id":18446744073709551615,)"
                   R"("username":"09120000000","email":"m@x.ir","userToken":"t2"}}})"));
    ASSERT_TRUE(whole.ok());
    // 18446744073709551615 is 2^64 - 1, the largest quint64. Reading the id through a double or a
    // signed 64-bit number would lose it.
    EXPECT_EQ(whole.value().data->user.id, std::optional<quint64>(18446744073709551615ULL));
    EXPECT_EQ(whole.value().data->user.username, QStringLiteral("09120000000"));
    EXPECT_EQ(whole.value().data->user.email, QStringLiteral("m@x.ir"));
}

TEST(SignInRecordsTest, RegisterAndForgetPassCases) {
    // Both answers have the same data, so one table serves both types. Unlike the user's optional
    // fields, `verify` and `message` are strict: "true" as text or a number as message fails the
    // answer.
    const std::vector<Case> shared = {
        {"user", R"({"status":true,"data":{"user":{"userToken":"t"}}})", true},
        {"verify true", R"({"status":true,"data":{"verify":true,"user":{"userToken":"t"}}})", true},
        {"verify text", R"({"status":true,"data":{"verify":"true","user":{"userToken":"t"}}})",
         false},
        {"user without token", R"({"status":true,"data":{"user":{"username":"u"}}})", false},
        {"token a number", R"({"status":true,"data":{"user":{"userToken":5}}})", false},
        {"user a list", R"({"status":true,"data":{"user":[]}})", false},
        {"data without user", R"({"status":true,"data":{"message":"m"}})", false},
        {"message a number", R"({"status":true,"data":{"message":1,"user":{"userToken":"t"}}})",
         false},
        {"refused", R"({"status":false,"error":{"message":"taken"}})", true},
        {"status text", R"({"status":"false"})", false},
    };
    expectCases<RegisterVCItem>(shared);
    expectCases<ForgetPassItem>(shared);
}

// The verify answer brings no user. Whatever stands under `data` is skipped, but the error part
// keeps its rule that a message is required.
TEST(SignInRecordsTest, VerifyItemCases) {
    expectCases<VerifyItem>({
        {"accepted", R"({"status":true})", true},
        {"extra data ignored", R"({"status":true,"data":{"anything":[1,2]}})", true},
        {"refused", R"({"status":false,"error":{"errorCode":-3,"message":"wrong"}})", true},
        {"status 1", R"({"status":1})", false},
        {"error without message", R"({"status":false,"error":{"errorCode":-3}})", false},
    });
}
