#include "platform/RequestManager.h"

#include "FakeStore.h"
#include "Wait.h"
#include "platform/VirtualClock.h"

#include <QFile>
#include <QNetworkReply>

#include <deque>
#include <gtest/gtest.h>

using namespace korvana;
using namespace korvana::platform;
using korvana::test::Capture;
using korvana::test::FakeStore;
using korvana::test::passVirtualTime;
using korvana::test::waitUntil;

namespace {

// Answers from a script and records what it was asked.
class ScriptedRetrier : public RequestRetrier {
public:
    struct Call {
        FailedAttempt attempt;
        Failure error;
    };
    std::deque<std::pair<bool, double>> answers;
    std::vector<Call> calls;

    void should(RequestManager&, const FailedAttempt& attempt, const Failure& error,
                const Decision& completion) override {
        calls.push_back({attempt, error});
        auto answer = answers.empty() ? std::pair{false, 0.0} : answers.front();
        if (!answers.empty())
            answers.pop_front();
        completion(answer.first, answer.second);
    }
};

Form indexForm() {
    Form form;
    form.setText("action", "index").setText("q", "a+b");
    return form;
}

QUrl apiUrl(const FakeStore& store) {
    return QUrl(store.url() + "/korvanaApi");
}

class RequestManagerTest : public ::testing::Test {
protected:
    ScopedVirtualClock clock;
    FakeStore store;
    RequestManager manager;
};

} // namespace

TEST_F(RequestManagerTest, DeliversEveryAnswerThatArrivesWholeWhateverItsStatus) {
    struct Case {
        int status;
        QByteArray body;
        QByteArray contentType;
    };
    const Case cases[] = {
        {200, R"({"status":true})", "application/json"},
        {404, R"({"status":false})", "application/json"},
        {500, "<html>oops</html>", "text/html"},
        {200, "", "text/plain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        store.setAnswer("index", FakeStore::Answer{c.body, c.status, c.contentType});
        Capture<HttpResponse> done;
        manager.post(apiUrl(store), indexForm(), {}, done.completion());
        ASSERT_TRUE(done.wait());
        ASSERT_TRUE(done.ok()) << done.failure().message.toStdString();
        EXPECT_EQ(done.value().statusCode, c.status);
        EXPECT_EQ(done.value().body, c.body);
        EXPECT_TRUE(done.value().contentType.startsWith(c.contentType));
    }
    const auto sent = store.last("index");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->path, "/korvanaApi");
    EXPECT_EQ(sent->body, "action=index&q=a%2Bb");
    EXPECT_EQ(sent->header("Content-Type").value_or("").left(33),
              "application/x-www-form-urlencoded");
}

TEST_F(RequestManagerTest, UnusableAddressFailsLaterWithoutSending) {
    for (const char* address : {"", "not an address", "ftp://127.0.0.1/korvanaApi", "http://"}) {
        SCOPED_TRACE(address);
        Capture<HttpResponse> done;
        manager.post(QUrl(address), indexForm(), {}, done.completion());
        EXPECT_FALSE(done.done()); // never inside the call
        ASSERT_TRUE(done.wait());
        EXPECT_EQ(done.failure().kind, Failure::Kind::BadAddress);
    }
    EXPECT_EQ(store.total(), 0);
}

// Qt re-sends a POST by itself when the connection closes before an answer; the one-shot body
// turns that into a failure, so the server receives a dropped request exactly once and every
// further send is the retrier's decision.
TEST_F(RequestManagerTest, DroppedRequestIsReceivedOnceAndFailsWithoutResponse) {
    for (bool changesState : {false, true}) {
        SCOPED_TRACE(changesState);
        store.clearRequests();
        store.failNext("index", FakeStore::Mode::Drop);
        auto retrier = std::make_shared<ScriptedRetrier>();
        manager.setRetrier(retrier);
        Capture<HttpResponse> done;
        manager.post(apiUrl(store), indexForm(), {changesState}, done.completion());
        ASSERT_TRUE(done.wait());
        ASSERT_FALSE(done.ok());
        EXPECT_EQ(done.failure().kind, Failure::Kind::Transfer);
        EXPECT_FALSE(done.failure().reachedServer);
        // Whatever Qt or a timer might still send has reached the store before counting.
        ASSERT_TRUE(passVirtualTime(clock.clock, 300));
        EXPECT_EQ(store.count("index"), 1);
        ASSERT_EQ(retrier->calls.size(), 1u);
        EXPECT_FALSE(retrier->calls[0].attempt.hasResponse);
        EXPECT_TRUE(retrier->calls[0].attempt.requestSent);
        EXPECT_EQ(retrier->calls[0].attempt.changesState, changesState);
        EXPECT_EQ(retrier->calls[0].attempt.url, apiUrl(store));
    }
}

TEST_F(RequestManagerTest, BodyCutShortIsAFailureThatHeldAResponse) {
    store.setAnswer("index", R"({"status":true,"data":{"a":1}})");
    store.setMode("index", FakeStore::Mode::Truncate);
    auto retrier = std::make_shared<ScriptedRetrier>();
    manager.setRetrier(retrier);
    Capture<HttpResponse> done;
    manager.post(apiUrl(store), indexForm(), {}, done.completion());
    ASSERT_TRUE(done.wait());
    ASSERT_FALSE(done.ok());
    EXPECT_EQ(done.failure().kind, Failure::Kind::Transfer);
    EXPECT_TRUE(done.failure().reachedServer);
    ASSERT_EQ(retrier->calls.size(), 1u);
    EXPECT_TRUE(retrier->calls[0].attempt.hasResponse);
}

TEST_F(RequestManagerTest, RefusedConnectionShowsNothingWasSent) {
    auto retrier = std::make_shared<ScriptedRetrier>();
    manager.setRetrier(retrier);
    Capture<HttpResponse> done;
    manager.post(QUrl(FakeStore::refusedUrl() + "/korvanaApi"), indexForm(), {}, done.completion());
    ASSERT_TRUE(done.wait());
    ASSERT_FALSE(done.ok());
    EXPECT_EQ(done.failure().networkError, int(QNetworkReply::ConnectionRefusedError));
    ASSERT_EQ(retrier->calls.size(), 1u);
    EXPECT_FALSE(retrier->calls[0].attempt.requestSent);
    EXPECT_FALSE(retrier->calls[0].attempt.hasResponse);
}

TEST_F(RequestManagerTest, StalledAnswerEndsAtTheTransferTimeout) {
    EXPECT_EQ(manager.transferTimeout(), 60'000);
    manager.setTransferTimeout(150);
    store.setMode("index", FakeStore::Mode::Stall);
    Capture<HttpResponse> done;
    manager.post(apiUrl(store), indexForm(), {}, done.completion());
    ASSERT_TRUE(done.wait());
    ASSERT_FALSE(done.ok());
    EXPECT_EQ(done.failure().kind, Failure::Kind::Transfer);
    EXPECT_FALSE(done.failure().reachedServer);
    store.releaseStalls();
}

TEST_F(RequestManagerTest, RetrierResendsTheSameRequestAfterItsDelayOnTheClock) {
    store.setAnswer("index", R"({"status":true})");
    store.failNext("index", FakeStore::Mode::Drop, 2);
    auto retrier = std::make_shared<ScriptedRetrier>();
    retrier->answers = {{true, 1.0}, {true, 2.5}};
    manager.setRetrier(retrier);
    Capture<HttpResponse> done;
    manager.post(apiUrl(store), indexForm(), {}, done.completion());

    ASSERT_TRUE(waitUntil([&] { return retrier->calls.size() == 1; }));
    EXPECT_EQ(clock->nextDueIn(), 1000);
    ASSERT_TRUE(passVirtualTime(clock.clock, 999));
    EXPECT_EQ(store.count("index"), 1);
    clock->advance(1);
    ASSERT_TRUE(waitUntil([&] { return retrier->calls.size() == 2; }));
    EXPECT_EQ(store.count("index"), 2);
    EXPECT_EQ(clock->nextDueIn(), 2500);
    clock->advance(2500);
    ASSERT_TRUE(done.wait());
    EXPECT_TRUE(done.ok());
    EXPECT_EQ(done.calls(), 1);
    const auto sent = store.requests("index");
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].body, sent[2].body);
}

TEST_F(RequestManagerTest, FailureConsultsTheRetrierInstalledWhenItHappens) {
    manager.setTransferTimeout(150);
    store.setMode("index", FakeStore::Mode::Stall);
    auto first = std::make_shared<ScriptedRetrier>();
    manager.setRetrier(first);
    Capture<HttpResponse> done;
    manager.post(apiUrl(store), indexForm(), {}, done.completion());
    ASSERT_TRUE(waitUntil([&] { return store.stalledNow() == 1; }));
    auto second = std::make_shared<ScriptedRetrier>();
    manager.setRetrier(second);
    ASSERT_TRUE(done.wait());
    EXPECT_TRUE(first->calls.empty());
    EXPECT_EQ(second->calls.size(), 1u);
    store.releaseStalls();
}

// However the server frames its answer, and whether it keeps the connection or closes it, every
// answer that arrives is delivered whole; and a state-changing request is received exactly once
// for each time it is posted, so nothing was sent again behind the retrier's back.
TEST_F(RequestManagerTest, EveryFramingIsDeliveredAndNothingIsSentTwice) {
    const std::pair<const char*, FakeStore::Mode> framings[] = {
        {"length kept alive", FakeStore::Mode::Answer},
        {"chunked kept alive", FakeStore::Mode::Chunked},
        {"length then close", FakeStore::Mode::LengthClose},
        {"close delimited", FakeStore::Mode::CloseDelimited},
        {"http 1.0", FakeStore::Mode::Http10},
        {"length then silent close", FakeStore::Mode::SilentClose},
    };
    const QByteArray body = R"({"status":true,"data":{"text":")" + QByteArray(3000, 'x') + R"("}})";
    constexpr int times = 30;
    for (const auto& [name, mode] : framings) {
        for (bool changesState : {false, true}) {
            SCOPED_TRACE(std::string(name) + (changesState ? " state-changing" : " read-only"));
            store.clearRequests();
            store.setAnswer("index", body);
            store.setMode("index", mode);
            // A read-only request that met a connection the server had just closed is sent again
            // by the retrier; nothing else may send it again.
            auto retrier = std::make_shared<ScriptedRetrier>();
            retrier->answers.assign(times, {true, 0.0});
            manager.setRetrier(retrier);
            int delivered = 0;
            for (int i = 0; i < times; ++i) {
                Capture<HttpResponse> done;
                manager.post(apiUrl(store), indexForm(), {changesState}, done.completion());
                ASSERT_TRUE(done.wait(clock.clock)) << "request " << i;
                ASSERT_TRUE(done.ok())
                    << "request " << i << ": " << done.failure().message.toStdString() << " ("
                    << done.failure().networkError << ")";
                EXPECT_EQ(done.value().statusCode, 200);
                EXPECT_EQ(done.value().body, body);
                ++delivered;
            }
            EXPECT_EQ(delivered, times);
            if (changesState) {
                EXPECT_TRUE(retrier->calls.empty());
            }
            // Anything Qt queued to send again goes out before a request posted after it.
            Capture<HttpResponse> marker;
            Form ping;
            ping.setText("action", "ping");
            manager.post(apiUrl(store), ping, {}, marker.completion());
            ASSERT_TRUE(marker.wait(clock.clock));
            // A request sent again by the retrier may or may not have reached the server the first
            // time; beyond that, nothing.
            EXPECT_GE(store.count("index"), times);
            EXPECT_LE(store.count("index"), times + int(retrier->calls.size()));
            for (const auto& call : retrier->calls)
                EXPECT_FALSE(call.attempt.hasResponse);
        }
    }
}

// An answer many reads long arrives whole and in order, however it is framed, and keeps room
// after its end for the parser to read it where it lies.
TEST_F(RequestManagerTest, ALongAnswerArrivesWholeInOrderWithRoomAfterItsEnd) {
    QByteArray body = R"({"status":true,"data":")";
    for (int i = 0; body.size() < 3 * RequestManager::readBufferBytes; ++i)
        body += QByteArray::number(i * 7919 % 100003) + ' ';
    body += R"("})";
    const std::pair<const char*, FakeStore::Mode> framings[] = {
        {"length", FakeStore::Mode::Answer},
        {"chunked", FakeStore::Mode::Chunked},
        {"close delimited", FakeStore::Mode::CloseDelimited},
    };
    for (const auto& [name, mode] : framings) {
        SCOPED_TRACE(name);
        store.setAnswer("index", body);
        store.setMode("index", mode);
        Capture<HttpResponse> done;
        manager.post(apiUrl(store), indexForm(), {}, done.completion());
        ASSERT_TRUE(done.wait(clock.clock));
        ASSERT_TRUE(done.ok()) << done.failure().message.toStdString();
        const QByteArray& got = done.value().body;
        EXPECT_EQ(got, body);
        EXPECT_GE(got.capacity() - got.size(), RequestManager::spareBytesAfterAnswer);
    }
}

// Every status is an answer: its body is delivered as it came, a redirect included, which is not
// followed (the form carries the user's token).
TEST_F(RequestManagerTest, EveryStatusIsDeliveredAndNoRedirectIsFollowed) {
    store.setAnswer("moved", R"({"status":"moved"})");
    const QByteArray body = R"({"status":false})";
    for (int status = 200; status <= 599; ++status) {
        // No body belongs to these by definition.
        const bool bodyless = status == 204 || status == 205 || status == 304;
        for (bool withLocation : {false, true}) {
            if (withLocation && (status < 300 || status > 399))
                continue;
            SCOPED_TRACE(std::to_string(status) + (withLocation ? " with Location" : ""));
            FakeStore::Answer answer{body, status};
            if (withLocation)
                answer.headers = {{"Location", (store.url() + "/moved").toUtf8()}};
            store.setAnswer("index", answer);
            Capture<HttpResponse> done;
            manager.post(apiUrl(store), indexForm(), {status % 2 == 0}, done.completion());
            ASSERT_TRUE(done.wait());
            ASSERT_TRUE(done.ok()) << done.failure().message.toStdString() << " ("
                                   << done.failure().networkError << ")";
            EXPECT_EQ(done.value().statusCode, status);
            if (!bodyless) {
                EXPECT_EQ(done.value().body, body);
            }
        }
    }
    EXPECT_EQ(store.count("moved"), 0);
    EXPECT_EQ(store.total(), store.count("index"));
}

TEST_F(RequestManagerTest, AnswerLargerThanTheLimitIsRefusedWhileItArrives) {
    const qint64 limit = RequestManager::defaultMaxAnswerBytes;
    EXPECT_EQ(manager.maxAnswerBytes(), limit);
    EXPECT_EQ(limit, 32 * 1024 * 1024);
    const QByteArray big(limit + 1, 'x');
    QByteArray atLimit(limit, Qt::Uninitialized);
    for (qsizetype i = 0; i < atLimit.size(); ++i)
        atLimit[i] = char('a' + i % 23);
    struct Case {
        const char* name;
        qint64 limit;
        QByteArray body;
        FakeStore::Mode mode;
        bool refused;
    };
    const Case cases[] = {
        // By its declared length, and by what arrived when no length is declared.
        {"declared, default limit", limit, big, FakeStore::Mode::Answer, true},
        {"chunked, default limit", limit, big, FakeStore::Mode::Chunked, true},
        {"close delimited", 1000, QByteArray(5000, 'y'), FakeStore::Mode::CloseDelimited, true},
        // Just at the limit is still an answer, and arrives whole however it is framed.
        {"small at the limit", 1000, QByteArray(1000, 'z'), FakeStore::Mode::Answer, false},
        {"declared at the limit", limit, atLimit, FakeStore::Mode::Answer, false},
        {"chunked at the limit", limit, atLimit, FakeStore::Mode::Chunked, false},
        {"close delimited at the limit", limit, atLimit, FakeStore::Mode::CloseDelimited, false},
    };
    auto retrier = std::make_shared<ScriptedRetrier>();
    manager.setRetrier(retrier);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager.setMaxAnswerBytes(c.limit);
        store.setAnswer("index", c.body);
        store.setMode("index", c.mode);
        Capture<HttpResponse> done;
        manager.post(apiUrl(store), indexForm(), {}, done.completion());
        ASSERT_TRUE(done.wait(20000));
        if (!c.refused) {
            ASSERT_TRUE(done.ok()) << done.failure().message.toStdString();
            EXPECT_TRUE(done.value().body == c.body) << done.value().body.size() << " bytes";
            continue;
        }
        ASSERT_FALSE(done.ok());
        EXPECT_EQ(done.failure().kind, Failure::Kind::Transfer);
        EXPECT_TRUE(done.failure().message.contains("larger than"))
            << done.failure().message.toStdString();
        EXPECT_TRUE(done.failure().reachedServer);
    }
    // An answer refused for its size is no failure to send again.
    for (const auto& call : retrier->calls)
        EXPECT_TRUE(call.attempt.hasResponse);
}

// A server that keeps sending a byte now and then never trips the time without any byte; the
// attempt still ends at its deadline.
TEST_F(RequestManagerTest, DrippingAnswerEndsAtTheDeadlineOnTheClock) {
    EXPECT_EQ(manager.deadline(), 120'000);
    store.setAnswer("index", QByteArray(100000, 'x'));
    store.setMode("index", FakeStore::Mode::Drip);
    store.setDripMs(5);
    Capture<HttpResponse> done;
    manager.post(apiUrl(store), indexForm(), {}, done.completion());
    // Once the answer has begun: an attempt that ends before any answer is another matter.
    ASSERT_TRUE(waitUntil([&] { return store.drippedBytes() > 1; }));
    clock->advance(119'999);
    waitUntil([&] { return done.done(); }, 100);
    EXPECT_FALSE(done.done());
    clock->advance(1);
    ASSERT_TRUE(done.wait());
    ASSERT_FALSE(done.ok());
    EXPECT_EQ(done.failure().networkError, int(QNetworkReply::TimeoutError));
    EXPECT_TRUE(done.failure().message.contains("within")) << done.failure().message.toStdString();
    EXPECT_TRUE(done.failure().reachedServer);
}

namespace {

// A figure of this process's memory from /proc/self/status ("VmRSS", "VmHWM"), in bytes; -1 when
// it cannot be read.
qint64 processMemory(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray name = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(name))
            return line.mid(name.size()).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

// Starts the peak of resident memory (VmHWM) afresh from what is resident now.
bool resetMemoryPeak() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer keeps freed blocks in quarantine, and each byte of an answer passes through a
// few of Qt's buffers on its way in: the process's figures there are not the client's.
constexpr bool memoryIsTheClients = false;
#else
constexpr bool memoryIsTheClients = true;
#endif

} // namespace

// A server that declares no length is read and counted as its answer arrives: Qt's network
// thread buffers no more than a little of it, so the answer is refused at the limit and the
// process never holds much more than the limit, however the answer is framed.
TEST_F(RequestManagerTest, AnswerWithoutALengthIsRefusedAtTheLimitInBoundedMemory) {
    constexpr qint64 answerBytes = 64 * 1024 * 1024;
    constexpr qint64 allowedGrowth = 48 * 1024 * 1024;
    const QByteArray piece(64 * 1024, 'x');
    for (const bool chunked : {true, false}) {
        SCOPED_TRACE(chunked ? "chunked" : "close delimited");
        test::RawServer server([&](test::RawServer::Connection& connection) {
            if (!connection.readRequest())
                return;
            QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n";
            head += chunked ? "Transfer-Encoding: chunked\r\n\r\n" : "Connection: close\r\n\r\n";
            if (!connection.write(head))
                return;
            const QByteArray chunk =
                chunked ? QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n" : piece;
            for (qint64 sent = 0; sent < answerBytes; sent += piece.size())
                if (!connection.write(chunk))
                    return;
            if (chunked)
                connection.write("0\r\n\r\n");
        });
        auto retrier = std::make_shared<ScriptedRetrier>();
        manager.setRetrier(retrier);
        const qint64 before = processMemory("VmRSS");
        ASSERT_GT(before, 0);
        ASSERT_TRUE(resetMemoryPeak());
        Capture<HttpResponse> done;
        manager.post(QUrl(server.url() + "/korvanaApi"), indexForm(), {}, done.completion());
        ASSERT_TRUE(done.wait(60000));
        const qint64 peak = processMemory("VmHWM");
        ASSERT_FALSE(done.ok());
        EXPECT_TRUE(done.failure().message.contains("larger than"))
            << done.failure().message.toStdString();
        EXPECT_TRUE(done.failure().reachedServer);
        if (memoryIsTheClients) {
            EXPECT_LT(peak - before, allowedGrowth)
                << "grew by " << (peak - before) / 1024 << " KiB";
        }
        // The rest was never read.
        server.stop();
        EXPECT_LT(server.bytesWritten(), answerBytes);
        EXPECT_EQ(server.connections(), 1);
    }
}

// Whatever the retrier asks for, no attempt begins at or after the request's deadline: the failure
// that would have waited for it is delivered instead.
TEST_F(RequestManagerTest, NoAttemptBeginsAtOrAfterTheDeadline) {
    store.setMode("index", FakeStore::Mode::Drop);
    auto retrier = std::make_shared<ScriptedRetrier>();
    retrier->answers.assign(10, {true, 40.0});
    manager.setRetrier(retrier);
    Capture<HttpResponse> done;
    manager.post(apiUrl(store), indexForm(), {}, done.completion());
    for (int attempt = 1; attempt <= 2; ++attempt) {
        ASSERT_TRUE(waitUntil([&] { return retrier->calls.size() == size_t(attempt); }));
        EXPECT_FALSE(done.done());
        clock->advance(40'000);
    }
    // The third fails at 80 seconds; a fourth would begin at 120.
    ASSERT_TRUE(done.wait());
    EXPECT_EQ(clock->elapsedMs(), 80'000);
    EXPECT_FALSE(done.ok());
    EXPECT_EQ(retrier->calls.size(), 3u);
    EXPECT_EQ(store.count("index"), 3);
}
