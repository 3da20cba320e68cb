/*
 * Drives the shared Service against a fake HTTP store on loopback and checks both halves of each
 * exchange: the fields that go out, and the value or Failure that comes back through the
 * completion. A table of rows holds one call per action with its expected fields, address and
 * retry behaviour, and several tests walk that same table, so a new action is added there first.
 * The fixture swaps the process-wide settings, secure store and base address for test ones and
 * puts them back afterwards. Completions arrive later, never inside the call, so a test calls,
 * waits, and then reads the result. Tests about deadlines and retries move a virtual clock instead
 * of waiting in real time. The last tests replace the fake store with a raw slow server and a TLS
 * server with a self-signed certificate.
 */
#include "client/Service.h"

#include "FakeStore.h"
#include "Wait.h"
#include "client/NetworkRetrier.h"
#include "client/ServerAction.h"
#include "platform/RequestManager.h"
#include "platform/SecureStore.h"
#include "platform/UserDefaults.h"
#include "platform/VirtualClock.h"
#include "records/JsonReader.h"
#include "records/catalogue/LayeredCategoryItem.h"
#include "records/catalogue/ParentCategoryItem.h"
#include "records/catalogue/SubCategoryItem.h"
#include "records/catalogue/VendorStoreItem.h"
#include "records/checkout/ApplyWalletItem.h"
#include "records/checkout/CartItem.h"
#include "records/checkout/ConfirmShippingItem.h"
#include "records/checkout/EditAddressItem.h"
#include "records/checkout/GoPaymentItem.h"
#include "records/checkout/PaymentMethodItem.h"
#include "records/details/BackOrderItem.h"
#include "records/details/SingleCommentItem.h"
#include "records/home/IndexItem.h"
#include "records/product/ProductItem.h"
#include "records/product/ProductItemDataDescription.h"
#include "records/profile/AboutItem.h"
#include "records/profile/AddToWishlistItem.h"
#include "records/profile/AnnouncementItemParent.h"
#include "records/profile/LastViewItem.h"
#include "records/profile/OrderHistoryItem.h"
#include "records/profile/ProfileVCItem.h"
#include "records/profile/WalletChargeItem.h"
#include "records/profile/WhishlistItem.h"
#include "records/signin/ForgetPassItem.h"
#include "records/signin/LoginItem.h"
#include "records/signin/RegisterVCItem.h"
#include "records/signin/VerifyItem.h"

#include <QCoreApplication>
#include <QFile>
#include <QNetworkReply>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>
#include <set>

using namespace korvana;
using korvana::test::Capture;
using korvana::test::FakeStore;
using korvana::test::waitUntil;

namespace {

using Fields = QList<QPair<QString, QString>>;

// Converts to the completion of any action; keeps how often it ran and the last failure.
struct AnyCompletion {
    // Held by shared pointer because the lambda made below copies the pointer: it counts into the
    // same integer even when this object was a temporary that is gone by the time the answer
    // comes.
    std::shared_ptr<int> calls = std::make_shared<int>(0);
    // Shared in the same way as the counter. The inner optional stays empty until a failure
    // arrives, and a later success does not clear it.
    std::shared_ptr<std::optional<Failure>> failure = std::make_shared<std::optional<Failure>>();
    // Not explicit, so one object can be passed to any Service method; the parameter type of that
    // method decides T. The decoded value itself is dropped, which is why tests that need it use
    // Capture instead.
    template <class T> operator Completion<T>() const {
        return [c = calls, f = failure](Result<T> result) {
            // Counted before the result is looked at, so successes and failures both add one. A
            // test can then tell a second completion from a first.
            ++*c;
            if (!result)
                *f = result.failure();
        };
    }
};

// Filled by position in the table below, so the order of these members matters. The last two have
// defaults, and a row that sets its own path must write out changesState as well, as languageTexts
// does.
struct Row {
    // Used as the trace label only. It tells apart rows that share an action, such as the two for
    // "editAddress".
    const char* name;
    // Runs one Service method with fixed arguments. It works on the shared Service at the time of
    // the call, so it follows whatever the fixture has set up by then.
    std::function<void(const AnyCompletion&)> call;
    Fields fields; // after "action", in order
    // Sent as the first field and also the key by which the fake store picks its answer or mode,
    // so rows with the same action share that setting.
    const char* action;
    // True when a repeat could act twice on the server. The tests expect such an action to be sent
    // once, and a read-only one to be retried.
    bool changesState = false;
    const char* path = "/korvanaApi";
};

// Looked up on each use, so the lambdas in the tables need no captures.
Service& s() {
    return Service::shared();
}

// Signed in as "ali" with the token "tok", language "en".
const std::vector<Row>& rows() {
    // The expected fields hold only after signIn(). Some rows fix a choice by its edges:
    // confirmShipping sends "billing" for 1 but "shipping" for 0 and 2; goPayment sends
    // dayTimestamp and first_second as a pair, so a day alone or a time alone leaves both out;
    // variation 0 and an empty email are still sent, because only an absent optional drops its
    // field. The id 18446744073709551615 is the largest unsigned 64-bit value and must not turn
    // negative or be rounded.
    static const std::vector<Row> table = {
        {"forgetPass",
         [](auto& c) { s().forgetPass("me@x.ir", c); },
         {{"email", "me@x.ir"}, {"googleID", "ali"}, {"kva_lang", "en"}},
         "forgetPass",
         true},
        {"verify",
         [](auto& c) { s().verify("1234", "callerTok", "reza", c); },
         {{"userToken", "callerTok"},
          {"code", "1234"},
          {"username", "reza"},
          {"googleID", "ali"},
          {"kva_lang", "en"}},
         "verify",
         true},
        {"index",
         [](auto& c) { s().index(c); },
         {{"currentVersion", "1.0"},
          {"userToken", "tok"},
          {"googleID", "ali"},
          {"master_vendor_id", "0"},
          {"kva_lang", "en"}},
         "index"},
        {"languageTexts",
         [](auto& c) { s().languageTexts("de", c); },
         {{"kva_lang", "de"}},
         "korvanaApiText",
         false,
         "/KWMLApi/Language/get"},
        {"wishlist",
         [](auto& c) { s().wishlist(c); },
         {{"userToken", "tok"}, {"kva_lang", "en"}},
         "Wishlist"},
        {"retrieveCart",
         [](auto& c) { s().retrieveCart(c); },
         {{"googleID", "ali"}, {"kva_lang", "en"}},
         "retrive_cart"},
        {"removeFromCart",
         [](auto& c) { s().removeFromCart(18446744073709551615ull, c); },
         {{"id", "18446744073709551615"},
          {"userToken", "tok"},
          {"googleID", "ali"},
          {"kva_lang", "en"}},
         "removeFromCart",
         true},
        {"confirmShipping billing",
         [](auto& c) { s().confirmShipping(R"({"12":2})", 1, c); },
         {{"product_count", R"({"12":2})"},
          {"addressType", "billing"},
          {"userToken", "tok"},
          {"googleID", "ali"},
          {"kva_lang", "en"}},
         "ConfirmShipping"},
        {"confirmShipping 0",
         [](auto& c) { s().confirmShipping("{}", 0, c); },
         {{"product_count", "{}"},
          {"addressType", "shipping"},
          {"userToken", "tok"},
          {"googleID", "ali"},
          {"kva_lang", "en"}},
         "ConfirmShipping"},
        {"confirmShipping 2",
         [](auto& c) { s().confirmShipping("{}", 2, c); },
         {{"product_count", "{}"},
          {"addressType", "shipping"},
          {"userToken", "tok"},
          {"googleID", "ali"},
          {"kva_lang", "en"}},
         "ConfirmShipping"},
        {"announcements",
         [](auto& c) { s().announcements(1, c); },
         {{"page", "1"}, {"kva_lang", "en"}},
         "Announcements"},
        {"parentCategoryArchive",
         [](auto& c) { s().parentCategoryArchive(7, c); },
         {{"level", "2"}, {"id", "7"}, {"kva_lang", "en"}},
         "archive"},
        {"editAddress billing",
         [](auto& c) { s().editAddress(R"({"city":"x"})", true, c); },
         {{"addressType", "billing"},
          {"fields", R"({"city":"x"})"},
          {"userToken", "tok"},
          {"googleID", "ali"},
          {"kva_lang", "en"},
          {"billing_status", "active"}},
         "edit_address",
         true},
        {"editAddress shipping",
         [](auto& c) { s().editAddress("{}", false, c); },
         {{"addressType", "shipping"},
          {"fields", "{}"},
          {"userToken", "tok"},
          {"googleID", "ali"},
          {"kva_lang", "en"},
          {"shipping_status", "active"}},
         "edit_address",
         true},
        {"lastViewed",
         [](auto& c) { s().lastViewed(c); },
         {{"googleID", "ali"}, {"count", "40"}, {"kva_lang", "en"}},
         "lastViewed"},
        {"vendorStore",
         [](auto& c) { s().vendorStore(5, "price", 2, true, c); },
         {{"vendor_id", "5"}, {"page", "2"}, {"exist", "1"}, {"sort", "price"}, {"kva_lang", "en"}},
         "vendorStore"},
        {"getContent",
         [](auto& c) { s().getContent(9, c); },
         {{"id", "9"}, {"kva_lang", "en"}},
         "getContent"},
        {"setPassword",
         [](auto& c) { s().setPassword("newpass", "callerTok", c); },
         {{"userToken", "callerTok"}, {"key", "newpass"}, {"googleID", "ali"}, {"kva_lang", "en"}},
         "setPassword",
         true},
        {"about",
         [](auto& c) { s().about(c); },
         {{"userToken", "tok"}, {"googleID", "ali"}, {"kva_lang", "en"}},
         "about"},
        {"single",
         [](auto& c) { s().single(11, c); },
         {{"googleID", "ali"}, {"id", "11"}, {"userToken", "tok"}, {"kva_lang", "en"}},
         "single"},
        {"removeFromWishlist",
         [](auto& c) { s().removeFromWishlist(3, c); },
         {{"userToken", "tok"}, {"product_id", "3"}, {"kva_lang", "en"}},
         "removeFromWishlist",
         true},
        {"addToWishlist",
         [](auto& c) { s().addToWishlist(3, c); },
         {{"userToken", "tok"}, {"product_id", "3"}, {"kva_lang", "en"}},
         "addToWishlist",
         true},
        {"addToCart",
         [](auto& c) { s().addToCart(3, 1, std::nullopt, c); },
         {{"product_id", "3"},
          {"quantity", "1"},
          {"userToken", "tok"},
          {"googleID", "ali"},
          {"master_vendor_id", "0"},
          {"kva_lang", "en"}},
         "add_to_cart",
         true},
        {"addToCart variation 0",
         [](auto& c) { s().addToCart(3, 1, 0, c); },
         {{"product_id", "3"},
          {"quantity", "1"},
          {"userToken", "tok"},
          {"googleID", "ali"},
          {"master_vendor_id", "0"},
          {"kva_lang", "en"},
          {"variation_id", "0"}},
         "add_to_cart",
         true},
        {"search",
         [](auto& c) { s().search("a+b c", c); },
         {{"query", "a+b c"}, {"kva_lang", "en"}},
         "search"},
        {"layeredCategories",
         [](auto& c) { s().layeredCategories(c); },
         {{"kva_lang", "en"}},
         "layeredCategories"},
        {"subCategoryArchive",
         [](auto& c) { s().subCategoryArchive(4, 3, false, "date", c); },
         {{"level", "3"},
          {"id", "4"},
          {"page", "3"},
          {"exist", "0"},
          {"sort", "date"},
          {"kva_lang", "en"}},
         "archive"},
        {"singleComment",
         [](auto& c) { s().singleComment(11, 1, c); },
         {{"id", "11"}, {"page", "1"}, {"kva_lang", "en"}},
         "singleComment"},
        {"registerUser",
         [](auto& c) { s().registerUser("me@x.ir", "pw", "Ali", "THR", c); },
         {{"email", "me@x.ir"},
          {"password", "pw"},
          {"googleID", "ali"},
          {"master_vendor_id", "0"},
          {"userToken", ""},
          {"name", "Ali"},
          {"state", "THR"},
          {"kva_lang", "en"}},
         "Register",
         true},
        {"doLogin",
         [](auto& c) { s().doLogin("me@x.ir", "p&w=", c); },
         {{"email", "me@x.ir"}, {"password", "p&w="}, {"googleID", "ali"}, {"kva_lang", "en"}},
         "doLogin",
         true},
        {"getProfile",
         [](auto& c) { s().getProfile(c); },
         {{"userToken", "tok"}, {"kva_lang", "en"}},
         "getProfile"},
        {"orderHistory",
         [](auto& c) { s().orderHistory(c); },
         {{"userToken", "tok"}, {"kva_lang", "en"}},
         "orderHistory"},
        {"paymentMethod",
         [](auto& c) { s().paymentMethod("flat_rate:1", c); },
         {{"shipping_method_id", "flat_rate:1"},
          {"userToken", "tok"},
          {"googleID", "ali"},
          {"kva_lang", "en"}},
         "paymentMethod"},
        {"goPayment day and time",
         [](auto& c) { s().goPayment("bank", "note", -5, QString("10-12"), c); },
         {{"paymentMethod", "bank"},
          {"orderNote", "note"},
          {"userToken", "tok"},
          {"googleID", "ali"},
          {"master_vendor_id", "0"},
          {"kva_lang", "en"},
          {"dayTimestamp", "-5"},
          {"first_second", "10-12"}},
         "goPayment",
         true},
        {"goPayment day only",
         [](auto& c) { s().goPayment("bank", "", 1700000000, std::nullopt, c); },
         {{"paymentMethod", "bank"},
          {"orderNote", ""},
          {"userToken", "tok"},
          {"googleID", "ali"},
          {"master_vendor_id", "0"},
          {"kva_lang", "en"}},
         "goPayment",
         true},
        {"goPayment time only",
         [](auto& c) { s().goPayment("bank", "", std::nullopt, QString("10-12"), c); },
         {{"paymentMethod", "bank"},
          {"orderNote", ""},
          {"userToken", "tok"},
          {"googleID", "ali"},
          {"master_vendor_id", "0"},
          {"kva_lang", "en"}},
         "goPayment",
         true},
        {"backorderForm empty email",
         [](auto& c) { s().backorderForm(11, "Ali", "0912", "2", QString(""), std::nullopt, c); },
         {{"id", "11"},
          {"name", "Ali"},
          {"phone", "0912"},
          {"quantity", "2"},
          {"userToken", "tok"},
          {"googleID", "ali"},
          {"kva_lang", "en"},
          {"email", ""}},
         "backorderForm",
         true},
        {"backorderForm description only",
         [](auto& c) { s().backorderForm(11, "Ali", "0912", "2", std::nullopt, QString("d"), c); },
         {{"id", "11"},
          {"name", "Ali"},
          {"phone", "0912"},
          {"quantity", "2"},
          {"userToken", "tok"},
          {"googleID", "ali"},
          {"kva_lang", "en"},
          {"description", "d"}},
         "backorderForm",
         true},
        {"applyCoupon",
         [](auto& c) { s().applyCoupon("OFF+10", c); },
         {{"userToken", "tok"}, {"couponCode", "OFF+10"}, {"googleID", "ali"}, {"kva_lang", "en"}},
         "applyCoupon",
         true},
        {"removeCoupon",
         [](auto& c) { s().removeCoupon(c); },
         {{"userToken", "tok"}, {"googleID", "ali"}, {"kva_lang", "en"}},
         "removeCoupon",
         true},
        {"walletCharge",
         [](auto& c) { s().walletCharge(50000, "bank", c); },
         {{"paymentMethod", "bank"},
          {"woo_wallet_balance_to_add", "50000"},
          {"userToken", "tok"},
          {"googleID", "ali"},
          {"kva_lang", "en"}},
         "walletCharge",
         true},
        {"spyWallet",
         [](auto& c) { s().spyWallet(c); },
         {{"userToken", "tok"}, {"googleID", "ali"}, {"kva_lang", "en"}},
         "spyWallet",
         true},
        {"applyWallet",
         [](auto& c) { s().applyWallet(c); },
         {{"userToken", "tok"}, {"googleID", "ali"}, {"kva_lang", "en"}},
         "applyWallet",
         true},
    };
    // The table is built on the first call and reused, so a loop over it holds references that
    // stay valid for the whole run.
    return table;
}

// The actions that need a signed-in user.
const std::vector<std::pair<const char*, std::function<void(const AnyCompletion&)>>>&
requiredTokenCalls() {
    // These fourteen calls fail with NoToken when no token is stored. The arguments are fillers,
    // since only the token matters here. Actions that send an empty token instead, such as "index"
    // or "addToCart", must stay out of this list and are tested on their own.
    static const std::vector<std::pair<const char*, std::function<void(const AnyCompletion&)>>>
        calls = {
            {"wishlist", [](auto& c) { s().wishlist(c); }},
            {"confirmShipping", [](auto& c) { s().confirmShipping("{}", 1, c); }},
            {"editAddress", [](auto& c) { s().editAddress("{}", true, c); }},
            {"removeFromWishlist", [](auto& c) { s().removeFromWishlist(1, c); }},
            {"addToWishlist", [](auto& c) { s().addToWishlist(1, c); }},
            {"getProfile", [](auto& c) { s().getProfile(c); }},
            {"orderHistory", [](auto& c) { s().orderHistory(c); }},
            {"paymentMethod", [](auto& c) { s().paymentMethod("x", c); }},
            {"goPayment", [](auto& c) { s().goPayment("x", "", 1, QString("y"), c); }},
            {"applyCoupon", [](auto& c) { s().applyCoupon("x", c); }},
            {"removeCoupon", [](auto& c) { s().removeCoupon(c); }},
            {"walletCharge", [](auto& c) { s().walletCharge(1, "x", c); }},
            {"spyWallet", [](auto& c) { s().spyWallet(c); }},
            {"applyWallet", [](auto& c) { s().applyWallet(c); }},
        };
    return calls;
}

// googletest builds a new fixture object for each test, so settings, secure store and recorded
// requests do not carry over from one test to the next.
class ServiceTest : public ::testing::Test {
protected:
    // The members already exist when this runs, so their addresses and the store's URL can be
    // handed to the globals. This must come before the first Service call of a test.
    void SetUp() override {
        platform::UserDefaults::setStandard(&defaults);
        platform::SecureStore::setShared(&secure);
        Service::setBaseURLForTesting(store.url());
        // Used for actions that a test gives no answer of its own. It need not decode for each
        // result type: tests that look only at the request accept a failure as well as a value.
        store.setDefaultAnswer({R"({"status":true,"data":{}})", 200});
    }
    // Runs before the members are destroyed. Without it the global pointers would still refer to
    // this test's storage after it is gone, and the next user of the base address would get a dead
    // port.
    void TearDown() override {
        Service::setBaseURLForTesting(QStringLiteral(KORVANA_BASE_URL));
        platform::SecureStore::setShared(nullptr);
        platform::UserDefaults::setStandard(nullptr);
    }
    // Writes the token to the secure store but the user name and language to the defaults. An
    // empty argument stores an empty token, which is not the same as storing none.
    void signIn(const QString& token = "tok") {
        secure.write("UserToken", token);
        defaults.setValue("Username", "ali");
        defaults.setValue("Language", "en");
    }
    // Calls and waits for the completion; the one request the store received.
    std::optional<FakeStore::Request>
    sendOne(const std::function<void(const AnyCompletion&)>& call) {
        // Forgets earlier requests, so the total checked below belongs to this call alone.
        store.clearRequests();
        AnyCompletion done;
        call(done);
        EXPECT_EQ(*done.calls, 0); // never inside the call
        // Any outcome will do, so an answer that does not decode still ends the wait.
        EXPECT_TRUE(waitUntil([&] { return *done.calls > 0; }));
        // ASSERT macros need a function that returns void, so a wrong count is reported with
        // ADD_FAILURE and an empty optional. Callers must check the optional before they read it.
        if (store.total() != 1) {
            ADD_FAILURE() << "requests received: " << store.total();
            return std::nullopt;
        }
        // Returned by value, so the caller can keep it and compare it with a later one after the
        // store's list has been cleared.
        return store.requests().front();
    }

    // Declared first, so it is built before the other members and destroyed after them.
    platform::ScopedVirtualClock clock;
    platform::MemoryUserDefaults defaults;
    platform::MemorySecureStore secure;
    // Declared last, so it is the first member to be destroyed, while the storage and the clock
    // still exist.
    FakeStore store;
};

// Puts "action" in front, because the comparison with the received list depends on order.
Fields withAction(const char* action, const Fields& fields) {
    Fields all{{"action", action}};
    all.append(fields);
    return all;
}

} // namespace

TEST_F(ServiceTest, EveryActionSendsItsFieldsInOrderToItsAddress) {
    // The rows expect "tok", "ali" and "en", which are the values stored here.
    signIn();
    for (const Row& row : rows()) {
        SCOPED_TRACE(row.name);
        const auto sent = sendOne(row.call);
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->path, row.path);
        // Compares whole lists, so an extra, missing, repeated or reordered field fails as surely
        // as a wrong value. "+", "&" and "=" in the rows also show that values survive form
        // encoding.
        EXPECT_EQ(sent->fields, withAction(row.action, row.fields));
    }
}

TEST_F(ServiceTest, StoredOrEmptyTokenGoesOutEmptyWhenNoTextIsStored) {
    // These actions work for a guest too: without a token they still send a request. signIn() is
    // not called in this test, so no user name or language is stored either.
    const std::pair<const char*, std::function<void(const AnyCompletion&)>> calls[] = {
        {"index", [](auto& c) { s().index(c); }},
        {"removeFromCart", [](auto& c) { s().removeFromCart(1, c); }},
        {"about", [](auto& c) { s().about(c); }},
        {"single", [](auto& c) { s().single(1, c); }},
        {"addToCart", [](auto& c) { s().addToCart(1, 1, std::nullopt, c); }},
        {"backorderForm",
         [](auto& c) { s().backorderForm(1, "", "", "1", std::nullopt, std::nullopt, c); }},
    };
    // Nothing stored, then a value an old version left in the defaults that is no text.
    for (bool oldNonText : {false, true}) {
        // The second pass puts a number under the token's key in the defaults. It must count as no
        // token, and must not go out as "12345".
        if (oldNonText)
            defaults.setValue("UserToken", 12345);
        for (const auto& [name, call] : calls) {
            SCOPED_TRACE(name);
            const auto sent = sendOne(call);
            ASSERT_TRUE(sent);
            // Comparing with an empty string also demands that the field is present; a request
            // that left it out would not match.
            EXPECT_EQ(sent->field("userToken"), QString(""));
        }
    }
    // With no user name, "googleID" is the install's own id, the same on every request.
    const auto first = sendOne(calls[0].second);
    // Both requests are made by the same call with nothing stored in between, so a difference
    // could only come from an id made anew for each request.
    const auto second = sendOne(calls[0].second);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->field("googleID")->size(), 36);
    EXPECT_EQ(first->field("googleID"), second->field("googleID"));
    // With no language stored, "fa" is what goes out.
    EXPECT_EQ(first->field("kva_lang"), QString("fa"));
}

TEST_F(ServiceTest, RequiredTokenMissingSendsNothingAndFailsLater) {
    // Each request installs a retrier of its own, so this pointer shows later whether any request
    // was started at all, even one that never reached the store.
    const auto installed = platform::RequestManager::shared().retrier();
    for (bool oldNonText : {false, true}) {
        if (oldNonText)
            defaults.setValue("UserToken", 12345); // not a text: no token
        for (const auto& [name, call] : requiredTokenCalls()) {
            SCOPED_TRACE(name);
            AnyCompletion done;
            // A missing token is known at once, yet the failure must still come later, as any
            // other does. A caller can then rely on its own code after the call running before the
            // completion.
            call(done);
            EXPECT_EQ(*done.calls, 0); // never inside the call
            ASSERT_TRUE(waitUntil([&] { return *done.calls == 1; }));
            ASSERT_TRUE(done.failure->has_value());
            EXPECT_EQ((*done.failure)->kind, Failure::Kind::NoToken);
        }
    }
    // Nothing went through the request frame: no request set up a retrier, none reached the store.
    EXPECT_EQ(platform::RequestManager::shared().retrier(), installed);
    // Nothing clears the store in this test, so zero covers both passes: 2 times 14 calls.
    EXPECT_EQ(store.total(), 0);
}

TEST_F(ServiceTest, EmptyTokenIsAStoredTokenAndRegisterAlwaysSendsAnEmptyOne) {
    // Stores an empty text. The rule is whether a token is stored, not whether it has characters,
    // so each call must now send a request instead of failing with NoToken.
    signIn("");
    for (const auto& [name, call] : requiredTokenCalls()) {
        SCOPED_TRACE(name);
        const auto sent = sendOne(call);
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->field("userToken"), QString(""));
    }
    // A real token is stored now, so the empty field in the registration below cannot come from
    // the storage.
    signIn("tok");
    const auto sent = sendOne([](auto& c) { s().registerUser("a", "b", "c", "d", c); });
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->field("userToken"), QString(""));
    EXPECT_EQ(sent->field("master_vendor_id"), QString("0"));
}

TEST_F(ServiceTest, AnswerIsDecodedWhateverItsStatus) {
    // Two things here might look like errors, HTTP status 500 and "status":false in the body.
    // Neither makes a Failure: the caller gets the decoded item and reads its status itself.
    store.setAnswer("index", R"({"status":false,"data":{"cartCount":3,"message":"x"}})", 500);
    Capture<IndexItem> index;
    s().index(index.completion());
    ASSERT_TRUE(index.wait());
    ASSERT_TRUE(index.ok()) << index.failure().message.toStdString();
    EXPECT_FALSE(index.value().status);
    EXPECT_EQ(index.value().data.cartCount, 3);

    // This action answers with a bare JSON array instead of an object, and goes to a different
    // address, so it is checked separately. The Persian words also check that the body is read as
    // UTF-8.
    store.setAnswer("korvanaApiText", R"(["خانه","سبد"])", 404);
    Capture<QStringList> texts;
    s().languageTexts("fa", texts.completion());
    ASSERT_TRUE(texts.wait());
    ASSERT_TRUE(texts.ok());
    EXPECT_EQ(texts.value(), QStringList({QString::fromUtf8("خانه"), QString::fromUtf8("سبد")}));

    // There is no "data" key here, and the item must still decode.
    store.setAnswer("about", R"({"status":true})", 500);
    Capture<AboutItem> about;
    s().about(about.completion());
    ASSERT_TRUE(about.wait());
    ASSERT_TRUE(about.ok());
    EXPECT_TRUE(about.value().status);
}

TEST_F(ServiceTest, HtmlPageEmptyBodyOrWrongShapeIsADecodingFailure) {
    struct Case {
        const char* name;
        FakeStore::Mode mode;
        QByteArray body;
    };
    // The last case is valid JSON that fits none of the three results: "status" is a text where a
    // boolean is expected, and an object stands where the language texts need an array.
    const Case cases[] = {
        {"html 500", FakeStore::Mode::Html500, {}},
        {"empty", FakeStore::Mode::Answer, ""},
        {"not json", FakeStore::Mode::Answer, "OK"},
        {"wrong shape", FakeStore::Mode::Answer, R"({"status":"yes"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* action : {"index", "korvanaApiText", "about"}) {
            store.setAnswer(action, c.body);
            // Set again in each round, because the mode of the first case would otherwise stay in
            // force and hide the bodies of the cases after it.
            store.setMode(action, c.mode);
        }
        Capture<IndexItem> index;
        Capture<QStringList> texts;
        Capture<AboutItem> about;
        // The three calls are started together and awaited afterwards, so each completion must
        // receive its own failure while the others are still under way.
        s().index(index.completion());
        s().languageTexts("fa", texts.completion());
        s().about(about.completion());
        ASSERT_TRUE(index.wait() && texts.wait() && about.wait());
        EXPECT_EQ(index.failure().kind, Failure::Kind::Decoding);
        EXPECT_EQ(texts.failure().kind, Failure::Kind::Decoding);
        EXPECT_EQ(about.failure().kind, Failure::Kind::Decoding);
    }
}

TEST_F(ServiceTest, CouponActionsDeliverAnyBodyAsText) {
    signIn();
    struct Case {
        FakeStore::Answer answer;
        QString text;
    };
    // The body is passed on as text without decoding JSON, so an HTML error page with status 500
    // and an empty body are both successes. The charset in the content type decides how bytes
    // become text: in the last case the single byte E9 is "é" in ISO-8859-1, while as UTF-8 it
    // would be invalid.
    const Case cases[] = {
        {{R"({"status":true})", 200, "application/json"}, R"({"status":true})"},
        {{"<html>error</html>", 500, "text/html"}, "<html>error</html>"},
        {{"", 200, "text/plain"}, ""},
        {{QString::fromUtf8("کد نامعتبر").toUtf8(), 200, "text/plain; charset=utf-8"},
         QString::fromUtf8("کد نامعتبر")},
        {{"caf\xe9", 200, "text/plain; charset=ISO-8859-1"}, QString::fromUtf8("café")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        store.setAnswer("applyCoupon", c.answer);
        store.setAnswer("removeCoupon", c.answer);
        // Both coupon actions get the same answer, so they must agree on how a body becomes text.
        Capture<QString> apply, remove;
        s().applyCoupon("OFF", apply.completion());
        s().removeCoupon(remove.completion());
        ASSERT_TRUE(apply.wait() && remove.wait());
        ASSERT_TRUE(apply.ok() && remove.ok());
        EXPECT_EQ(apply.value(), c.text);
        EXPECT_EQ(remove.value(), c.text);
    }
    // With no answer there is no body to deliver, so this must be a transfer failure and not an
    // empty text. The action changes state, so no retry has to be waited for.
    store.setMode("applyCoupon", FakeStore::Mode::Drop);
    Capture<QString> dropped;
    s().applyCoupon("OFF", dropped.completion());
    ASSERT_TRUE(dropped.wait());
    EXPECT_EQ(dropped.failure().kind, Failure::Kind::Transfer);
}

TEST_F(ServiceTest, HttpsSwitchChangesOnlyTheScheme) {
    // The first host contains "httpx", so replacing the text "http" wherever it occurs would
    // damage it. The others cover an address that is already https, a scheme in capitals, and a
    // port that has to be kept.
    const std::pair<const char*, const char*> cases[] = {
        {"http://shop.httpx.ir", "https://shop.httpx.ir"},
        {"https://shop.example", "https://shop.example"},
        {"HTTP://shop.example", "https://shop.example"},
        {"http://127.0.0.1:8088", "https://127.0.0.1:8088"},
    };
    for (const auto& [before, after] : cases) {
        Service::setBaseURLForTesting(before);
        Service::switchToHttps();
        EXPECT_EQ(baseURL(), after) << before;
        // Guards against a switch that adds an "s" each time it runs.
        Service::switchToHttps(); // a second switch changes nothing more
        EXPECT_EQ(baseURL(), after) << before;
    }
}

TEST_F(ServiceTest, LanguageTextsFollowTheHttpsSwitch) {
    store.setAnswer("korvanaApiText", R"(["a"])");
    // Sent before the switch, to show that the plain address works and that the failure below
    // comes from the changed scheme.
    const auto before = sendOne([](auto& c) { s().languageTexts("fa", c); });
    ASSERT_TRUE(before);
    EXPECT_EQ(before->path, "/KWMLApi/Language/get");

    // The fake store speaks plain HTTP, so an https request to it fails its TLS handshake.
    Service::switchToHttps();
    // The port stays the same, so the next request still arrives at the fake store.
    EXPECT_EQ(baseURL(), "https://127.0.0.1:" + QString::number(store.port()));
    Capture<QStringList> after;
    s().languageTexts("fa", after.completion());
    ASSERT_TRUE(after.wait(clock.clock, 20000));
    ASSERT_FALSE(after.ok());
    // This exact error proves that the request was made over https. Had the method kept the
    // address it used before the switch, the call would have succeeded.
    EXPECT_EQ(after.failure().networkError, int(QNetworkReply::SslHandshakeFailedError))
        << after.failure().message.toStdString();
}

TEST_F(ServiceTest, UnusableBaseAddressFailsThroughTheCompletion) {
    // An empty text, a text that is no URL, and a well-formed URL whose scheme is not HTTP. They
    // must end in the same kind of failure.
    for (const char* base : {"", "no address", "ftp://127.0.0.1"}) {
        SCOPED_TRACE(base);
        Service::setBaseURLForTesting(base);
        Capture<IndexItem> index;
        Capture<QStringList> texts;
        // Both calls are tried because they build different paths on the base address.
        s().index(index.completion());
        s().languageTexts("fa", texts.completion());
        // Checked before any wait: even an address that can be refused at once is reported later,
        // through the completion.
        EXPECT_FALSE(index.done() || texts.done());
        ASSERT_TRUE(index.wait() && texts.wait());
        EXPECT_EQ(index.failure().kind, Failure::Kind::BadAddress);
        EXPECT_EQ(texts.failure().kind, Failure::Kind::BadAddress);
    }
    // The base address no longer points to the store, so a request here would mean that the
    // store's address was remembered from before.
    EXPECT_EQ(store.total(), 0);
}

TEST_F(ServiceTest, EveryRequestInstallsAFreshRetrier) {
    s().retrieveCart(AnyCompletion{});
    // Read straight after the call, without a wait, so the retrier must be installed while the
    // request is being set up.
    const auto first = platform::RequestManager::shared().retrier();
    s().retrieveCart(AnyCompletion{});
    const auto second = platform::RequestManager::shared().retrier();
    ASSERT_TRUE(std::dynamic_pointer_cast<NetworkRetrier>(first));
    ASSERT_TRUE(std::dynamic_pointer_cast<NetworkRetrier>(second));
    // Both shared pointers are still held here, so the first object is alive and its address
    // cannot have been reused for the second. Different pointers therefore mean different objects.
    EXPECT_NE(first, second);
    // A new retrier starts with no record of earlier retries, so one request cannot use up the
    // attempts of the next.
    EXPECT_TRUE(std::dynamic_pointer_cast<NetworkRetrier>(second)->retriedRequests().isEmpty());
    // Lets both requests reach the store before the fixture takes it down.
    ASSERT_TRUE(waitUntil([&] { return store.total() == 2; }));
}

// A request the server may have carried out is not sent again if it changes state; a read-only
// one gets its four retries.
TEST_F(ServiceTest, DroppedRequestIsResentOnlyWhenReadOnly) {
    signIn();
    // Dropping is set for each action before the first call. The setting belongs to the action
    // name, so rows that share a name also share it.
    for (const Row& row : rows())
        store.setMode(row.action, FakeStore::Mode::Drop);
    for (const Row& row : rows()) {
        SCOPED_TRACE(row.name);
        store.clearRequests();
        AnyCompletion done;
        row.call(done);
        // The virtual clock is passed to this wait, unlike in sendOne, because the read-only
        // actions go through several attempts before they report.
        ASSERT_TRUE(waitUntil(clock.clock, [&] { return *done.calls > 0; }));
        // However many attempts were made, the caller hears of one outcome.
        EXPECT_EQ(*done.calls, 1);
        // A read-only action is received 5 times, the first send and four retries. A
        // state-changing one is received once, since the server may have acted before it dropped
        // the connection.
        EXPECT_EQ(store.total(), row.changesState ? 1 : 5);
    }
}

// The retry mode of every action is declared in the one table, as the action's row expects; the
// table holds no name that no method sends; an undeclared name is state-changing.
TEST_F(ServiceTest, EveryActionDeclaresItsRetryMode) {
    std::set<QString> sent;
    for (const Row& row : rows()) {
        SCOPED_TRACE(row.name);
        // A set, because several rows can share a name, as the three for "ConfirmShipping" do.
        sent.insert(row.action);
        // Gives an empty optional for an undeclared name, while retryMode falls back to
        // ChangesState. With the fallback, a forgotten state-changing action would pass unnoticed.
        const auto mode = declaredRetryMode(QString(row.action));
        ASSERT_TRUE(mode.has_value());
        EXPECT_EQ(*mode == RetryMode::ChangesState, row.changesState);
    }
    std::set<QString> declared;
    // The loop above checks that what is sent is declared; this one checks the other direction, so
    // the two sets of names must be equal. A second entry for one name would leave its mode
    // ambiguous, and insert() reports it by returning false.
    for (const ServerAction& action : serverActions) {
        EXPECT_TRUE(declared.insert(action.name).second) << action.name << " twice";
        EXPECT_TRUE(sent.count(action.name)) << action.name << " is sent by no method";
    }
    // "add_to_Cart" differs from the real "add_to_cart" in one capital letter, so names are
    // matched by exact case. The fallback is the careful choice: an unknown action is not
    // repeated.
    for (const char* undeclared : {"add_to_Cart", "newAction", ""})
        EXPECT_EQ(retryMode(QString(undeclared)), RetryMode::ChangesState) << undeclared;
}

// Answers that end with the connection's close reach every action whole, and a state-changing
// action is received once for each call.
TEST_F(ServiceTest, AnswersEndedByTheCloseAreDeliveredToEveryAction) {
    signIn();
    // In both modes the end of the connection marks the end of the body, so a close must not be
    // taken for a dropped request.
    for (const FakeStore::Mode mode : {FakeStore::Mode::CloseDelimited, FakeStore::Mode::Http10}) {
        for (const Row& row : rows())
            store.setMode(row.action, mode);
        for (const Row& row : rows()) {
            SCOPED_TRACE(std::string(row.name) + (mode == FakeStore::Mode::Http10 ? " 1.0" : ""));
            store.clearRequests();
            // Repeated, so that a call made just after the server has closed the previous
            // connection is covered too.
            for (int i = 0; i < 3; ++i) {
                AnyCompletion done;
                row.call(done);
                ASSERT_TRUE(waitUntil(clock.clock, [&] { return *done.calls > 0; }));
                // A decoding failure means the body arrived; only a transfer failure is wrong.
                if (done.failure->has_value()) {
                    EXPECT_NE((*done.failure)->kind, Failure::Kind::Transfer)
                        << (*done.failure)->message.toStdString();
                }
            }
            if (row.changesState) {
                // Three calls and three requests: a fourth would mean that the close had caused a
                // state-changing action to be sent again. Read-only actions are not counted here,
                // because a repeat does them no harm.
                EXPECT_EQ(store.total(), 3);
            }
        }
    }
}

// A redirect is decoded like any other answer and never followed.
TEST_F(ServiceTest, RedirectIsAnAnswerToDecode) {
    const QByteArray json = R"({"status":false,"data":{"cartCount":1,"message":"moved"}})";
    // Clients may treat these codes differently, for instance by turning a POST into a GET, so
    // each is tried with a body that decodes and with one that does not.
    for (int status : {301, 302, 303, 307, 308}) {
        for (bool isJson : {true, false}) {
            SCOPED_TRACE(std::to_string(status) + (isJson ? " json" : " html"));
            FakeStore::Answer answer{isJson ? json : QByteArray("<html>Moved</html>"), status,
                                     isJson ? "application/json" : "text/html"};
            // Points back to the fake store at another path, so a client that followed it would
            // arrive where it can be counted.
            answer.headers = {{"Location", (store.url() + "/elsewhere").toUtf8()}};
            store.setAnswer("index", answer);
            Capture<IndexItem> index;
            s().index(index.completion());
            ASSERT_TRUE(index.wait());
            if (isJson) {
                ASSERT_TRUE(index.ok()) << index.failure().message.toStdString();
                EXPECT_EQ(index.value().data.cartCount, 1);
            } else {
                EXPECT_EQ(index.failure().kind, Failure::Kind::Decoding);
            }
        }
    }
    // The requests of all ten rounds are still recorded. One that reached the store without the
    // "index" action would raise the total but not the count.
    EXPECT_EQ(store.total(), store.count("index"));
}

// One UTF-8 byte-order mark before the document is skipped; nothing else is.
TEST_F(ServiceTest, OneByteOrderMarkBeforeTheAnswerIsSkipped) {
    // The three bytes of U+FEFF in UTF-8.
    const QByteArray bom = "\xEF\xBB\xBF";
    const QByteArray index = R"({"status":true,"data":{"cartCount":2}})";
    const QByteArray texts = R"(["a","b"])";
    struct Case {
        const char* name;
        QByteArray prefix;
        bool decodes;
    };
    // The mark counts only when it is complete and comes first. In "two marks" the second is left
    // in front of the document and breaks it, as does a mark that follows a space.
    const Case cases[] = {
        {"none", "", true},
        {"one mark", bom, true},
        {"two marks", bom + bom, false},
        {"mark after a space", " " + bom, false},
        {"utf-16 mark", "\xFF\xFE", false},
        {"half a mark", "\xEF\xBB", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same prefix goes before an object and before an array, because the two actions have
        // different results to decode.
        store.setAnswer("index", c.prefix + index);
        store.setAnswer("korvanaApiText", c.prefix + texts);
        Capture<IndexItem> item;
        Capture<QStringList> list;
        s().index(item.completion());
        s().languageTexts("fa", list.completion());
        ASSERT_TRUE(item.wait() && list.wait());
        EXPECT_EQ(item.ok(), c.decodes);
        EXPECT_EQ(list.ok(), c.decodes);
        // The expectations above do not stop the test, so the values are read only when both
        // results really hold one.
        if (c.decodes && item.ok() && list.ok()) {
            EXPECT_EQ(item.value().data.cartCount, 2);
            EXPECT_EQ(list.value(), QStringList({"a", "b"}));
        }
    }
    // A mark alone is an empty answer.
    store.setAnswer("index", bom);
    // Once the mark is skipped nothing is left to parse, so this fails in the same way as an empty
    // body.
    Capture<IndexItem> empty;
    s().index(empty.completion());
    ASSERT_TRUE(empty.wait());
    EXPECT_EQ(empty.failure().kind, Failure::Kind::Decoding);
}

// A large answer is decoded away from the main thread, and its completion still runs there, once,
// with the answer decoded as a small one would be: its value, or its failure with the key path.
TEST_F(ServiceTest, LargeAnswerCompletesOnTheMainThreadDecodedAsASmallOne) {
    // The filler alone has the size of largestSharedAnswer, so any body built around it is larger.
    // "{" + text passes it by exactly one byte.
    const QByteArray text(json::largestSharedAnswer, 'x');
    struct Case {
        const char* name;
        QByteArray body;
        bool ok;
    };
    // Success and failure both have to come back from the other thread, so each has a case.
    const Case cases[] = {
        {"decodes", R"({"status":true,"data":{"cartCount":4,"message":")" + text + R"("}})", true},
        {"not json", "{" + text, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.setAnswer("index", c.body);
        // The lambda below copies its captures, so the counter and the flag are shared pointers
        // that the test can still read.
        auto calls = std::make_shared<int>(0);
        auto onMainThread = std::make_shared<bool>(false);
        Capture<IndexItem> index;
        // The completion is wrapped, so the thread and the number of calls are noted before the
        // Capture receives the result.
        const auto capture = index.completion();
        s().index([=](Result<IndexItem> result) {
            ++*calls;
            *onMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
            capture(std::move(result));
        });
        ASSERT_TRUE(index.wait(20000));
        // Runs whatever is still queued on the main thread, so a second completion would show up
        // in the count below.
        QCoreApplication::processEvents();
        EXPECT_EQ(*calls, 1);
        EXPECT_TRUE(*onMainThread);
        ASSERT_EQ(index.ok(), c.ok);
        if (c.ok) {
            EXPECT_EQ(index.value().data.cartCount, 4);
            // The length is compared so that a message cut short while passing between threads
            // would be noticed.
            EXPECT_EQ(index.value().data.message->size(), text.size());
        } else {
            EXPECT_EQ(index.failure().kind, Failure::Kind::Decoding);
        }
    }
    // A failure names the same key path as it does in a small answer.
    store.setAnswer("index", R"({"status":false,"data":{"cartCount":"x"}})");
    // The small answer supplies the expected message, so the test does not depend on its wording.
    Capture<IndexItem> small;
    s().index(small.completion());
    ASSERT_TRUE(small.wait());
    Capture<IndexItem> large;
    // The same mistake in the same place, a text where cartCount needs a number, but with a text
    // long enough to make the whole answer large.
    store.setAnswer("index", R"({"status":false,"data":{"cartCount":")" + text + R"("}})");
    s().index(large.completion());
    ASSERT_TRUE(large.wait(20000));
    EXPECT_EQ(large.failure().message, small.failure().message);
}

// An answer above the size limit fails while it arrives and is not asked for again; so does one
// that trickles in past the deadline (the splash screen's spinner ends with a message).
TEST_F(ServiceTest, OversizedOrEndlessAnswerFailsOnceWithoutARetry) {
    // 33 MiB of spaces before a short object. JSON allows leading white space, so the content is
    // no reason to refuse this answer; its size has to be.
    store.setAnswer("index", QByteArray(33 * 1024 * 1024, ' ') + R"({"status":true})");
    Capture<IndexItem> big;
    s().index(big.completion());
    ASSERT_TRUE(big.wait(clock.clock, 20000));
    ASSERT_FALSE(big.ok());
    EXPECT_EQ(big.failure().kind, Failure::Kind::Transfer);
    // "index" is read-only and would be sent again after a dropped connection, so a count of one
    // shows that this failure is treated differently.
    EXPECT_EQ(store.count("index"), 1);

    // Starts the count again, so the one request expected at the end is the one made below.
    store.clearRequests();
    store.setAnswer("index", QByteArray(100000, ' ') + R"({"status":true})");
    // The answer now arrives slowly. Its size is far below that of the first, so the time limit is
    // what ends it.
    store.setMode("index", FakeStore::Mode::Drip);
    store.setDripMs(5);
    Capture<IndexItem> endless;
    s().index(endless.completion());
    // Once the answer has begun: an attempt that ends before any answer is another matter.
    ASSERT_TRUE(waitUntil([&] { return store.drippedBytes() > 1; }));
    // Moves the whole deadline in one step, while the answer is still arriving.
    clock->advance(platform::RequestManager::defaultDeadlineMs);
    ASSERT_TRUE(endless.wait(clock.clock));
    ASSERT_FALSE(endless.ok());
    EXPECT_EQ(endless.failure().networkError, int(QNetworkReply::TimeoutError));
    // A timeout in the middle of an answer is final here, although the action is read-only.
    EXPECT_EQ(store.count("index"), 1);
}

// A server that sends its head a byte at a time keeps no action waiting past its deadline. Each
// attempt dies of the wait for a response (after 60 seconds in the field, a short real time here,
// while the test moves the clock by the 60 seconds); one is sent again only while the action has
// time left, and the caller hears of one failure, 120 seconds after the first send.
TEST_F(ServiceTest, HeadDrippedAByteAtATimeEndsAtTheActionDeadline) {
    test::RawServer server([](test::RawServer::Connection& connection) {
        if (!connection.readRequest())
            return;
        // The head is 25 bytes long and is never followed by the empty line that would end it, so
        // the client never has a complete response.
        const QByteArray head = "HTTP/1.1 200 OK\r\nX-Slow: ";
        // The status line, then a header line without end.
        for (qsizetype i = 0;; ++i) {
            // The head goes out byte by byte, then "a" for as long as the connection lasts, so the
            // second header line keeps growing. The loop ends when a pause or a write reports
            // failure.
            const QByteArray byte = i < head.size() ? head.mid(i, 1) : QByteArrayLiteral("a");
            if (!connection.pause(50) || !connection.write(byte))
                return;
        }
    });
    Service::setBaseURLForTesting(server.url());
    platform::RequestManager& manager = platform::RequestManager::shared();
    // The request manager is shared by the whole process, so the old value is kept and put back at
    // the end of the test.
    const int timeout = manager.transferTimeout();
    manager.setTransferTimeout(1000);
    // Measured on the virtual clock; the one second set above is real time and does not count
    // towards the deadline.
    const qint64 start = clock->elapsedMs();
    Capture<IndexItem> done;
    s().index(done.completion());

    ASSERT_TRUE(waitUntil([&] { return server.connections() == 1; }));
    // Stands for the 60 seconds that the first attempt would have taken. Its real end is awaited
    // next, so the clock has already moved when the decision to send again is made.
    clock->advance(60'000);
    ASSERT_TRUE(waitUntil([&] { return platform::RequestManager::attemptsInFlight() == 0; }));
    EXPECT_FALSE(done.done()); // sent again, within the action's time
    // The second attempt is due within this second, so the clock stands 61,000 ms after the start
    // when the new connection appears.
    clock->advance(1000);
    ASSERT_TRUE(waitUntil([&] { return server.connections() == 2; }));
    // 60,000 + 1,000 + 58,999 = 119,999 ms, one short of the deadline, so the action must still be
    // waiting.
    clock->advance(58'999);
    test::processEvents();
    EXPECT_FALSE(done.done());
    // The last millisecond brings it to 120,000. The deadline belongs to the action as a whole:
    // the second attempt, begun at about 61,000, does not get a full minute of its own.
    clock->advance(1);
    ASSERT_TRUE(done.wait());
    EXPECT_EQ(clock->elapsedMs() - start, 120'000);
    ASSERT_FALSE(done.ok());
    EXPECT_EQ(done.failure().networkError, int(QNetworkReply::TimeoutError));
    // Stays false although the server accepted two connections and sent bytes on both.
    EXPECT_FALSE(done.failure().reachedServer);

    // Nothing more: no further attempt, no second failure.
    clock->advance(10 * 60 * 1000);
    test::processEvents();
    // Ten more minutes would be enough for a late retry or a second report to appear.
    EXPECT_EQ(done.calls(), 1);
    EXPECT_EQ(server.connections(), 2);
    manager.setTransferTimeout(timeout);
}

namespace {

// A TLS server on loopback whose certificate no one vouches for: made for the test, signed by
// itself. Counts the handshakes begun and every byte that came through one.
class UntrustedTlsServer {
public:
    // Assertions that stop a test cannot be used in a constructor, so a failed step leaves its
    // reason in m_problem and returns. The test has to check problem() before it uses the URL.
    UntrustedTlsServer() {
        // Both files lie in the temporary directory and are deleted with it.
        const QString key = m_dir.filePath(QStringLiteral("test-only-key.pem"));
        const QString certificate = m_dir.filePath(QStringLiteral("test-only-self-signed.pem"));
        QProcess openssl;
        // Makes a new key and a certificate signed with that key. The alternative name matches the
        // address in url(), so the lack of trust is what is wrong with the certificate, not its
        // host name. "-nodes" leaves the key unencrypted, so it can be loaded without a
        // passphrase.
        openssl.start(QStringLiteral("openssl"),
                      {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                       "-nodes", "-keyout", key, "-out", certificate, "-days", "2", "-subj",
                       "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
        // Also covers a machine without an openssl program, where the process never starts.
        if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0) {
            m_problem = "openssl could not make a certificate: " +
                        openssl.readAllStandardError().toStdString();
            return;
        }
        QFile keyFile(key);
        QFile certificateFile(certificate);
        if (!keyFile.open(QIODevice::ReadOnly) || !certificateFile.open(QIODevice::ReadOnly)) {
            m_problem = "certificate files missing";
            return;
        }
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(QSslCertificate(&certificateFile, QSsl::Pem));
        configuration.setPrivateKey(QSslKey(&keyFile, QSsl::Ec, QSsl::Pem));
        // The server asks the client for no certificate, so the handshake does not depend on one.
        configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
        m_server.setSslConfiguration(configuration);
        // Emitted when a handshake begins, so attempts that the client then breaks off are counted
        // as well. The socket's reader is connected at that same moment, before any data can be
        // decrypted.
        QObject::connect(&m_server, &QSslServer::startedEncryptionHandshake, &m_server,
                         [this](QSslSocket* socket) {
                             ++handshakes;
                             QObject::connect(socket, &QSslSocket::readyRead, socket,
                                              [this, socket] { received += socket->readAll(); });
                         });
        // Port 0 lets the system pick a free one, which url() and port() then report.
        if (!m_server.listen(QHostAddress::LocalHost, 0))
            m_problem = "cannot listen: " + m_server.errorString().toStdString();
    }

    // Empty when the server runs.
    const std::string& problem() const { return m_problem; }
    QString url() const {
        return QStringLiteral("https://127.0.0.1:%1").arg(m_server.serverPort());
    }
    int port() const { return m_server.serverPort(); }

    // Declared before m_server, as is the buffer below, so both outlive the server and its
    // sockets, whose handlers write to them.
    int handshakes = 0;
    QByteArray received; // decrypted

private:
    QTemporaryDir m_dir;
    QSslServer m_server;
    std::string m_problem;
};

} // namespace

// A server whose certificate the system does not trust gets no byte of any request, whether it is
// read-only or changes state (each goes over connections of its own), on any attempt: the action
// fails with the TLS error, and nothing accepts the certificate.
TEST_F(ServiceTest, ServerWithAnUntrustedCertificateReceivesNoByte) {
    UntrustedTlsServer server;
    // Compared with an empty text so that a failure prints the reason. Without a running server,
    // the check for no bytes would mean nothing.
    ASSERT_EQ(server.problem(), "");
    Service::setBaseURLForTesting(server.url());

    const std::pair<const char*, std::function<void(const AnyCompletion&)>> actions[] = {
        {"index, read-only", [](const AnyCompletion& c) { s().index(c); }},
        {"doLogin, changes state",
         [](const AnyCompletion& c) { s().doLogin("ali@example.com", "secret", c); }},
    };
    for (const auto& [name, call] : actions) {
        SCOPED_TRACE(name);
        // The counter runs on over both actions, so each one is measured against its own starting
        // value.
        const int before = server.handshakes;
        AnyCompletion done;
        call(done);
        // A single received byte also ends the wait, so a leak shows at once instead of after the
        // time limit.
        ASSERT_TRUE(waitUntil(
            clock.clock, [&] { return *done.calls > 0 || !server.received.isEmpty(); }, 20000));
        EXPECT_EQ(server.received, QByteArray());
        EXPECT_EQ(*done.calls, 1);
        ASSERT_TRUE(done.failure->has_value());
        EXPECT_EQ((*done.failure)->kind, Failure::Kind::Transfer);
        EXPECT_EQ((*done.failure)->networkError, int(QNetworkReply::SslHandshakeFailedError))
            << (*done.failure)->message.toStdString();
        // Shows that the client did come as far as a handshake. Otherwise an empty buffer could
        // just mean that nobody had connected.
        EXPECT_GT(server.handshakes, before);
    }
    EXPECT_EQ(server.received, QByteArray());

    // The server does see what a client that accepts its certificate sends.
    QSslSocket careless;
    // This client accepts the certificate on purpose. ignoreSslErrors() has to be called while the
    // signal is being handled; afterwards the handshake has already been given up.
    QObject::connect(&careless, &QSslSocket::sslErrors, &careless,
                     [&careless] { careless.ignoreSslErrors(); });
    careless.connectToHostEncrypted(QStringLiteral("127.0.0.1"), quint16(server.port()));
    ASSERT_TRUE(waitUntil([&] { return careless.isEncrypted(); }));
    careless.write("GET / HTTP/1.1\r\n\r\n");
    // The counter-check to the empty buffer above: the server does record what arrives over a
    // finished handshake, so finding nothing there earlier was a real result.
    EXPECT_TRUE(waitUntil([&] { return !server.received.isEmpty(); }));
}
