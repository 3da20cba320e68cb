/*
 * Checks when a failed request is sent again, in two layers. The first tests hand made-up failures
 * straight to should() and read its decision and its counts; the later ones install the retrier on
 * a RequestManager and count what reaches a fake store while virtual time passes. The counts are
 * kept per address inside the retrier, so requests to one address share them and they outlive a
 * single request. Four retries a second apart are granted before a failure is handed on, and a
 * request that changes state gets them only if it cannot have arrived.
 */
#include "client/NetworkRetrier.h"

#include "FakeStore.h"
#include "Wait.h"
#include "platform/VirtualClock.h"

#include <QNetworkReply>

#include <gtest/gtest.h>

using namespace korvana;
using namespace korvana::platform;
using korvana::test::Capture;
using korvana::test::FakeStore;
using korvana::test::passVirtualTime;
using korvana::test::waitUntil;

namespace {

const QUrl apiUrl(QStringLiteral("http://127.0.0.1:8088/korvanaApi"));

// The values in braces are, in order: the address, whether a response came, whether the request
// was sent, and whether it changes state. Three of them are plain bools, so a swapped pair would
// still compile.
FailedAttempt noResponse(const QUrl& url = apiUrl) {
    return {url, false, true, false};
}
FailedAttempt withResponse(const QUrl& url = apiUrl) {
    return {url, true, true, false};
}
// The failure used unless a test names another: a closed connection, which is retried for a
// read-only request but not for one that changes state.
Failure dropped() {
    return Failure::transfer("closed", int(QNetworkReply::RemoteHostClosedError), false);
}

// One decision of the retrier.
std::pair<bool, double> ask(NetworkRetrier& retrier, const FailedAttempt& attempt,
                            const Failure& error = dropped()) {
    static auto* manager = new RequestManager; // not read by the retrier; lives to the end
    int calls = 0;
    std::pair<bool, double> answer{};
    // The callback writes to locals of ask(), so the retrier has to answer before should()
    // returns. The count below checks that it does so exactly once.
    retrier.should(*manager, attempt, error, [&](bool retry, double delay) {
        ++calls;
        answer = {retry, delay};
    });
    EXPECT_EQ(calls, 1);
    return answer;
}

// The delay is in seconds here, while the virtual clock further down counts the same wait as 1000
// milliseconds.
const std::pair<bool, double> retry{true, 1.0};
const std::pair<bool, double> handOn{false, 0.0};
// Has to be spelled the way the retrier spells its keys, fully encoded, or the lookups below would
// find nothing. It stands after apiUrl because it is built from it.
const QString key = apiUrl.toString(QUrl::FullyEncoded);

} // namespace

TEST(NetworkRetrier, GrantsFourRetriesPerAddressThenHandsOnAndForgets) {
    NetworkRetrier retrier;
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(ask(retrier, noResponse()), retry);
        EXPECT_EQ(retrier.retriedRequests().value(key), i);
    }
    // The fifth failure finds the count at 4: it is handed on and the entry is removed, so a later
    // failure of this address would begin again at 1.
    EXPECT_EQ(ask(retrier, noResponse()), handOn);
    EXPECT_FALSE(retrier.retriedRequests().contains(key));
    // Another address keeps a count of its own.
    const QUrl texts(QStringLiteral("http://127.0.0.1:8088/KWMLApi/Language/get"));
    EXPECT_EQ(ask(retrier, noResponse(texts)), retry);
    // Only the second address is left, as the first was forgotten when its budget ran out.
    EXPECT_EQ(retrier.retriedRequests().size(), 1);
}

TEST(NetworkRetrier, ResponseOrMissingAddressIsNeverRetried) {
    NetworkRetrier retrier;
    ask(retrier, noResponse());
    ask(retrier, noResponse());
    EXPECT_EQ(ask(retrier, withResponse()), handOn);
    EXPECT_FALSE(retrier.retriedRequests().contains(key)); // a response clears the count
    // Two failures had brought the count to 2. After the response the next failure counts as 1,
    // not 3.
    EXPECT_EQ(ask(retrier, noResponse()), retry);
    EXPECT_EQ(retrier.retriedRequests().value(key), 1);

    EXPECT_EQ(ask(retrier, noResponse(QUrl())), handOn);
    EXPECT_EQ(ask(retrier, withResponse(QUrl())), handOn);
    // The one entry is that of apiUrl; failures without an address leave no count behind.
    EXPECT_EQ(retrier.retriedRequests().size(), 1);
}

TEST(NetworkRetrier, RequestsToOneAddressShareOneCount) {
    // Failures of A, B, A, B, A: the fifth finds the count at 4 and is handed on; B's next
    // failure starts again at 1.
    NetworkRetrier retrier;
    const std::pair<bool, double> expected[] = {retry, retry, retry, retry, handOn, retry};
    int step = 0;
    for (const auto& want : expected)
        EXPECT_EQ(ask(retrier, noResponse()), want) << "failure " << ++step;
    EXPECT_EQ(retrier.retriedRequests().value(key), 1);
}

TEST(NetworkRetrier, StateChangingRequestIsResentOnlyWhenItCannotHaveArrived) {
    struct Case {
        QNetworkReply::NetworkError error;
        bool requestSent;
        bool retried;
    };
    // The error and requestSent decide together. An unknown network error is retried only while
    // the request is unsent, but a closed connection is refused even then, so an unsent request
    // alone is not enough.
    const Case cases[] = {
        {QNetworkReply::ConnectionRefusedError, false, true},
        {QNetworkReply::HostNotFoundError, false, true},
        {QNetworkReply::UnknownNetworkError, false, true}, // no route to the host
        {QNetworkReply::RemoteHostClosedError, true, false},
        {QNetworkReply::RemoteHostClosedError, false, false},
        {QNetworkReply::ContentReSendError, true, false},
        {QNetworkReply::OperationCanceledError, false, false}, // timed out: it may be there
        {QNetworkReply::TimeoutError, true, false},
        {QNetworkReply::UnknownNetworkError, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.error));
        SCOPED_TRACE(c.requestSent);
        // A new retrier for each case, so the count checked below comes from that case alone.
        NetworkRetrier retrier;
        const Failure error = Failure::transfer("x", int(c.error), false);
        EXPECT_EQ(ask(retrier, {apiUrl, false, c.requestSent, true}, error),
                  c.retried ? retry : handOn);
        // value() gives 0 for a key that is not there, so a refused request is seen to leave no
        // count.
        EXPECT_EQ(retrier.retriedRequests().value(key), c.retried ? 1 : 0);
        // A read-only request with the same failure follows the full rule.
        EXPECT_EQ(ask(retrier, {apiUrl, false, c.requestSent, false}, error), retry);
    }
}

namespace {

// The retrier installed on a manager, against the fake store, on virtual time.
class RetrierOnTheWire : public ::testing::Test {
protected:
    // Starts the request and returns at once; the test waits on the capture. The action "index" is
    // the name under which the store finds its answer and counts the request.
    Capture<HttpResponse> post(bool changesState = false) {
        Capture<HttpResponse> done;
        Form form;
        form.setText("action", "index");
        manager.post(url, form, {changesState}, done.completion());
        return done;
    }

    // Declared before the store and the manager, so virtual time is in force while they are built
    // and until they are gone. The address below reads store.url() and so has to follow the store.
    ScopedVirtualClock clock;
    FakeStore store;
    RequestManager manager;
    std::shared_ptr<NetworkRetrier> retrier = std::make_shared<NetworkRetrier>();
    QUrl url{store.url() + "/korvanaApi"};
    void SetUp() override { manager.setRetrier(retrier); }
};

} // namespace

TEST_F(RetrierOnTheWire, FailingRequestIsSentFiveTimesOneSecondApart) {
    store.setMode("index", FakeStore::Mode::Drop);
    auto done = post();
    for (int sent = 1; sent <= 4; ++sent) {
        // The retry's delay; the attempt's own deadline lies further out.
        ASSERT_TRUE(waitUntil([&] { return clock->nextDueIn() == 1000; })) << sent;
        EXPECT_EQ(store.count("index"), sent);
        EXPECT_EQ(clock->nextDueIn(), 1000);
        // Stops one millisecond short of the delay to show that nothing goes out early; the single
        // step after it releases the retry.
        ASSERT_TRUE(passVirtualTime(clock.clock, 999));
        EXPECT_EQ(store.count("index"), sent); // not a moment early
        clock->advance(1);
    }
    ASSERT_TRUE(done.wait());
    EXPECT_EQ(done.failure().kind, Failure::Kind::Transfer);
    // The caller hears of the failure once, after the last attempt, and not once per retry. Five
    // requests are the first one plus four retries.
    EXPECT_EQ(done.calls(), 1);
    EXPECT_EQ(store.count("index"), 5);
    EXPECT_EQ(clock->nextDueIn(), -1);
    EXPECT_TRUE(retrier->retriedRequests().isEmpty());
}

TEST_F(RetrierOnTheWire, SuccessAfterFourRetriesKeepsTheCountForTheNextFailure) {
    store.setAnswer("index", R"({"status":true})");
    store.failNext("index", FakeStore::Mode::Drop, 4);
    auto first = post();
    // Given the clock, wait() lets virtual time pass, which the four delays need. The second
    // request gets no retry, so its wait does without.
    ASSERT_TRUE(first.wait(clock.clock));
    EXPECT_TRUE(first.ok());
    EXPECT_EQ(store.count("index"), 5);
    // A success does not reset the count. It stays at 4, and this is why the next drop finds the
    // budget used up.
    EXPECT_EQ(retrier->retriedRequests().value(url.toString(QUrl::FullyEncoded)), 4);

    // Same retrier: the next failure without a response is handed on at once.
    store.failNext("index", FakeStore::Mode::Drop, 1);
    auto second = post();
    ASSERT_TRUE(second.wait());
    EXPECT_FALSE(second.ok());
    EXPECT_EQ(store.count("index"), 6);
    EXPECT_TRUE(retrier->retriedRequests().isEmpty());
}

TEST_F(RetrierOnTheWire, AnswersAndCutBodiesAreNotRetried) {
    struct Case {
        FakeStore::Mode mode;
        int status;
        bool ok;
    };
    // Here ok means that a whole response came, whatever its status. The cut body fails, but since
    // a response had begun it is not retried either.
    const Case cases[] = {
        {FakeStore::Mode::Answer, 404, true},
        {FakeStore::Mode::Answer, 500, true},
        {FakeStore::Mode::Html500, 500, true},
        {FakeStore::Mode::Truncate, 200, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        store.clearRequests();
        store.setAnswer("index", R"({"status":false})", c.status);
        store.setMode("index", c.mode);
        auto done = post();
        ASSERT_TRUE(done.wait());
        EXPECT_EQ(done.ok(), c.ok);
        if (c.ok) {
            EXPECT_EQ(done.value().statusCode, c.status);
        }
        EXPECT_EQ(store.count("index"), 1);
        EXPECT_EQ(clock->nextDueIn(), -1);
    }
    EXPECT_TRUE(retrier->retriedRequests().isEmpty());
}

TEST_F(RetrierOnTheWire, StateChangingRequestThatMayHaveArrivedIsSentOnce) {
    // The same drop that is retried four times for a read-only request: here the request had
    // reached the store, and a second copy could carry out the change twice.
    store.setMode("index", FakeStore::Mode::Drop);
    auto done = post(true);
    ASSERT_TRUE(done.wait());
    EXPECT_FALSE(done.ok());
    // Past every retry delay the retrier could pick: nothing more goes out.
    ASSERT_TRUE(passVirtualTime(clock.clock, 60'000));
    EXPECT_EQ(store.count("index"), 1);
    EXPECT_EQ(clock->nextDueIn(), -1);
}

TEST_F(RetrierOnTheWire, StateChangingRequestToAClosedPortKeepsTheFullBudget) {
    // Nothing listens at this address, so the request cannot have arrived and even one that
    // changes state may be sent again.
    url = QUrl(FakeStore::refusedUrl() + "/korvanaApi");
    auto done = post(true);
    ASSERT_TRUE(done.wait(clock.clock));
    EXPECT_EQ(done.failure().networkError, int(QNetworkReply::ConnectionRefusedError));
    EXPECT_EQ(clock->elapsedMs(), 4000); // four retries, a second apart
    EXPECT_TRUE(retrier->retriedRequests().isEmpty());
}
