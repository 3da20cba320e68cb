/*
 * Drives ImageLoader against a local HTTP server and checks what comes back. The fixture gives
 * each test its own cache directory, server and loader; a test calls load(), the callback appends
 * to an Answers object, and waitUntil() waits for the result. Two kinds of evidence recur: a
 * result present as soon as load() returns came without the network, and the server's hit count
 * tells whether a later result came from a cache. Tests that need requests to overlap hold a path
 * before loading and release it afterwards.
 */
#include "ImageTestServer.h"
#include "Wait.h"
#include "toolkit/ImageLoader.h"

#include <QNetworkReply>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace korvana;
using namespace korvana::toolkit;
using namespace korvana::platform;
using korvana::test::ImageTestServer;
using korvana::test::pngBytes;
using korvana::test::waitUntil;

namespace {

// Collects what the callbacks of one test receive; shared, so a late call does no harm.
struct Answers {
    std::vector<ImageResult> results;
    // Each call gives a new callback that appends to the same list, so one Answers can gather
    // several asks, in order of arrival.
    ImageLoader::Callback callback() {
        return [this](const ImageResult& r) { results.push_back(r); };
    }
};

// Collects what Qt prints while it lives.
class CapturedMessages {
public:
    // The target is set before the handler is installed, so the first message already has
    // somewhere to go. The destructor undoes this in reverse order.
    CapturedMessages() {
        s_current = this;
        m_previous = qInstallMessageHandler(&CapturedMessages::handle);
    }
    ~CapturedMessages() {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    QStringList messages;

private:
    // Messages are only collected, not passed on to the previous handler, so they do not show in
    // the test's output.
    static void handle(QtMsgType, const QMessageLogContext&, const QString& message) {
        if (s_current)
            s_current->messages.append(message);
    }
    // Static because Qt takes a plain function pointer, which cannot carry an object. Keep one
    // instance alive at a time: a nested one would take over this pointer and leave it null when
    // it ends.
    static inline CapturedMessages* s_current = nullptr;
    QtMessageHandler m_previous = nullptr;
};

class ImageLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(cacheDir.isValid());
        loader = std::make_unique<ImageLoader>();
        loader->setDiskCacheDirectory(cacheDir.path());
        // Sizes expected in the tests below derive from this 40 x 20 source.
        server.serve("/red.png", pngBytes({40, 20}, Qt::red));
    }

    QTemporaryDir cacheDir;
    ImageTestServer server;
    // Declared last, so it is destroyed before the server and the cache directory it uses. A
    // pointer, so that a test can replace the loader midway.
    std::unique_ptr<ImageLoader> loader;
};

TEST_F(ImageLoaderTest, RefusesAddressesThatAreNotHttpAtOnce) {
    const QUrl urls[] = {
        QUrl("file:///etc/passwd"),
        QUrl("ftp://127.0.0.1/red.png"),
        QUrl("data:image/png;base64,AAAA"),
        QUrl("javascript:alert(1)"),
        QUrl(),
        QUrl("http:///red.png"),
    };
    for (const QUrl& url : urls) {
        Answers answers;
        // Nothing runs the event loop between this call and the checks, so the refusal has to
        // arrive inside load() itself.
        loader->load(url, {10, 10}, ImageScaling::Stretch, nullptr, answers.callback());
        ASSERT_EQ(answers.results.size(), 1u) << url.toString().toStdString();
        EXPECT_FALSE(answers.results[0].ok());
        EXPECT_EQ(loader->pendingCount(), 0);
    }
}

TEST_F(ImageLoaderTest, ConcurrentAsksShareOneFetchAndTheMemoryCacheServesTheNext) {
    server.hold("/red.png");
    Answers answers;
    const QUrl url = server.url("/red.png");
    loader->load(url, {20, 20}, ImageScaling::AspectFit, nullptr, answers.callback());
    loader->load(url, {20, 20}, ImageScaling::AspectFit, nullptr, answers.callback());
    // Another size and scaling of the same address: the fetch is shared by address, while each ask
    // gets its own decoded picture.
    loader->load(url, {8, 8}, ImageScaling::Stretch, nullptr, answers.callback());
    // The server counts a request before it holds it, so the hit shows while the answer is still
    // kept back.
    ASSERT_TRUE(waitUntil([&] { return server.hits("/red.png") == 1; }));
    server.release("/red.png");
    ASSERT_TRUE(waitUntil([&] { return answers.results.size() == 3; }));
    for (const ImageResult& r : answers.results)
        EXPECT_TRUE(r.ok()) << r.error.toStdString();

    // The same size again: answered from memory before load() returns.
    Answers again;
    loader->load(url, {20, 20}, ImageScaling::AspectFit, nullptr, again.callback());
    ASSERT_EQ(again.results.size(), 1u);
    // Fitting 40 x 20 into 20 x 20 scales by min(20/40, 20/20) = 0.5, giving 20 x 10.
    EXPECT_EQ(again.results[0].pixmap.size(), QSize(20, 10));
    EXPECT_EQ(server.hits("/red.png"), 1);
}

TEST_F(ImageLoaderTest, DecodesNoLargerThanAskedAndNeverUpscales) {
    struct Case {
        QSize target;
        ImageScaling scaling;
        QSize expected;
    };
    // The source is 40 x 20.
    const Case cases[] = {
        {{10, 10}, ImageScaling::AspectFit, {10, 5}},
        {{10, 10}, ImageScaling::AspectFill, {20, 10}},
        {{10, 10}, ImageScaling::Stretch, {10, 10}},
        {{}, ImageScaling::AspectFit, {40, 20}},
        {{400, 400}, ImageScaling::AspectFill, {40, 20}},
    };
    for (const Case& c : cases) {
        Answers answers;
        loader->load(server.url("/red.png"), c.target, c.scaling, nullptr, answers.callback());
        ASSERT_TRUE(waitUntil([&] { return !answers.results.empty(); }));
        ASSERT_TRUE(answers.results[0].ok());
        EXPECT_EQ(answers.results[0].pixmap.size(), c.expected)
            << c.target.width() << "x" << c.target.height() << " mode " << int(c.scaling);
        EXPECT_EQ(answers.results[0].pixmap.toImage().pixelColor(0, 0), QColor(Qt::red));
    }
}

TEST_F(ImageLoaderTest, CancelledAskNeverCallsBackWhileOthersStillGetTheirs) {
    server.hold("/red.png");
    Answers cancelled, kept, alone;
    const QUrl url = server.url("/red.png");
    const auto first =
        loader->load(url, {10, 10}, ImageScaling::Stretch, nullptr, cancelled.callback());
    loader->load(url, {10, 10}, ImageScaling::Stretch, nullptr, kept.callback());
    loader->cancel(first);
    loader->cancel(first); // twice is harmless

    // The only ask of another address: cancelling it drops its fetch too.
    server.serve("/alone.png", pngBytes({4, 4}, Qt::blue));
    server.hold("/alone.png");
    const auto lonely = loader->load(server.url("/alone.png"), {4, 4}, ImageScaling::Stretch,
                                     nullptr, alone.callback());
    // The request must have reached the server, so that the cancel meets a fetch under way and not
    // one yet to start.
    ASSERT_TRUE(waitUntil([&] { return server.hits("/alone.png") == 1; }));
    loader->cancel(lonely);
    // What remains is the kept ask for /red.png.
    EXPECT_EQ(loader->pendingCount(), 1);

    server.release("/red.png");
    server.release("/alone.png");
    ASSERT_TRUE(waitUntil([&] { return kept.results.size() == 1; }));
    // Gives a stray callback the chance to arrive before the lists are checked for being empty.
    test::processEvents();
    EXPECT_TRUE(kept.results[0].ok());
    EXPECT_TRUE(cancelled.results.empty());
    EXPECT_TRUE(alone.results.empty());
    EXPECT_EQ(loader->pendingCount(), 0);
}

TEST_F(ImageLoaderTest, CancellingAFetchWhoseFailureIsOnItsWayEndsItQuietly) {
    // Nothing listens on port 9: the connection is refused, and the ask is cancelled once the
    // reply carries that error but before it finished, which is when a second error on the
    // reply (an abort) makes Qt complain.
    const QUrl refused("http://127.0.0.1:9/red.png");
    CapturedMessages captured;
    Answers answers;
    const auto ticket =
        loader->load(refused, {10, 10}, ImageScaling::Stretch, nullptr, answers.callback());
    // The reply is reached through the loader's object tree, so it must exist, as a descendant of
    // the loader, by the time load() returns.
    const QList<QNetworkReply*> replies = loader->findChildren<QNetworkReply*>();
    ASSERT_EQ(replies.size(), 1);
    bool errored = false;
    // Without a context object the lambda runs directly in the emission, so cancel() is called
    // from inside the reply's own signal, ahead of finished().
    QObject::connect(replies[0], &QNetworkReply::errorOccurred, [&] {
        errored = true;
        loader->cancel(ticket);
    });
    ASSERT_TRUE(waitUntil([&] { return errored; }));
    // Lets the rest of the reply's signals, and any warning they cause, come in before the checks.
    test::processEvents();
    EXPECT_TRUE(answers.results.empty());
    EXPECT_EQ(loader->pendingCount(), 0);
    EXPECT_TRUE(captured.messages.isEmpty()) << captured.messages.join('\n').toStdString();
}

TEST_F(ImageLoaderTest, AnAnswerPastTheDownloadLimitFailsAndIsNotKept) {
    // One byte past the limit, the smallest answer that must fail.
    server.serve("/huge.png", QByteArray(ImageLoader::maxDownloadBytes + 1, '\0'));
    const QUrl url = server.url("/huge.png");
    CapturedMessages captured;
    for (int round = 0; round < 2; ++round) {
        Answers answers;
        loader->load(url, {10, 10}, ImageScaling::Stretch, nullptr, answers.callback());
        ASSERT_TRUE(waitUntil([&] { return !answers.results.empty(); }));
        // The exact text matters: zero bytes are no picture either, so a mere failure could also
        // have come from the decoder.
        EXPECT_EQ(answers.results[0].error.toStdString(), "network: answer too large");
    }
    EXPECT_EQ(server.hits("/huge.png"), 2); // asked anew, not read back from the disk
    test::processEvents();
    EXPECT_TRUE(captured.messages.isEmpty()) << captured.messages.join('\n').toStdString();
}

TEST_F(ImageLoaderTest, AnAskWhoseContextIsGoneIsDropped) {
    server.hold("/red.png");
    Answers answers;
    auto context = std::make_unique<QObject>();
    loader->load(server.url("/red.png"), {10, 10}, ImageScaling::Stretch, context.get(),
                 answers.callback());
    context.reset();
    Answers witness;
    // Asks for the same address and size, so its result marks the point at which the dropped ask
    // would have been answered too.
    loader->load(server.url("/red.png"), {10, 10}, ImageScaling::Stretch, nullptr,
                 witness.callback());
    server.release("/red.png");
    ASSERT_TRUE(waitUntil([&] { return !witness.results.empty(); }));
    EXPECT_TRUE(answers.results.empty());
}

TEST_F(ImageLoaderTest, FailuresAreReportedAndNotCached) {
    server.serve("/garbage.png", QByteArray("this is no picture"));
    server.serve("/empty.png", QByteArray());
    // Three ways to fail: a 404 for an unregistered path, a body that does not decode, and a
    // successful answer with no bytes.
    for (const char* path : {"/missing.png", "/garbage.png", "/empty.png"}) {
        Answers answers;
        loader->load(server.url(path), {10, 10}, ImageScaling::Stretch, nullptr,
                     answers.callback());
        ASSERT_TRUE(waitUntil([&] { return !answers.results.empty(); })) << path;
        EXPECT_FALSE(answers.results[0].ok()) << path;
        EXPECT_FALSE(answers.results[0].error.isEmpty()) << path;
    }
    Answers again;
    loader->load(server.url("/garbage.png"), {10, 10}, ImageScaling::Stretch, nullptr,
                 again.callback());
    // Must come before any waiting: a failure kept in memory would have been delivered inside
    // load().
    EXPECT_TRUE(again.results.empty()); // asked anew, not answered from a cache
    ASSERT_TRUE(waitUntil([&] { return !again.results.empty(); }));
}

TEST_F(ImageLoaderTest, DiskCacheServesAfterTheMemoryCacheAndInALaterRun) {
    const QUrl url = server.url("/red.png");
    Answers first;
    loader->load(url, {10, 10}, ImageScaling::Stretch, nullptr, first.callback());
    ASSERT_TRUE(waitUntil([&] { return !first.results.empty(); }));
    ASSERT_TRUE(first.results[0].ok());

    // Empties memory only, so the next ask has to fall back on the disk.
    loader->clearMemoryCache();
    EXPECT_EQ(loader->memoryCacheUsed(), 0);
    Answers second;
    loader->load(url, {10, 10}, ImageScaling::Stretch, nullptr, second.callback());
    ASSERT_TRUE(waitUntil([&] { return !second.results.empty(); }));
    EXPECT_TRUE(second.results[0].ok());

    // A new loader over the same directory stands for the next start of the application.
    loader = std::make_unique<ImageLoader>();
    loader->setDiskCacheDirectory(cacheDir.path());
    Answers third;
    loader->load(url, {10, 10}, ImageScaling::Stretch, nullptr, third.callback());
    ASSERT_TRUE(waitUntil([&] { return !third.results.empty(); }));
    EXPECT_TRUE(third.results[0].ok());
    // One hit for three asks: the second and third were both served from the disk.
    EXPECT_EQ(server.hits("/red.png"), 1);
}

TEST_F(ImageLoaderTest, MemoryCacheStaysWithinItsByteLimit) {
    // At four bytes a pixel a picture takes 40 * 20 * 4 = 3200 bytes, so the limit is 9600.
    loader->setMemoryCacheLimit(3 * 40 * 20 * 4); // room for three decoded 40 x 20 pictures
    for (int i = 0; i < 6; ++i) {
        Answers answers;
        // The query makes six distinct addresses for the loader, while the server looks up the
        // path alone and answers each with the same picture. Together they need 19200 bytes, twice
        // the limit, so older pictures have to give way.
        loader->load(server.url(QStringLiteral("/red.png?n=%1").arg(i)), {},
                     ImageScaling::AspectFit, nullptr, answers.callback());
        ASSERT_TRUE(waitUntil([&] { return !answers.results.empty(); }));
        ASSERT_TRUE(answers.results[0].ok());
        EXPECT_LE(loader->memoryCacheUsed(), loader->memoryCacheLimit());
    }
    // Guards against meeting the limit by storing nothing at all.
    EXPECT_GT(loader->memoryCacheUsed(), 0);
}

} // namespace
