#include "../home/HomeFixture.h"
#include "Driver.h"
#include "base/TextTable.h"
#include "checkout/ui/WebViewController.h"
#include "toolkit/ModuleLoader.h"
#include "toolkit/NavigationController.h"
#include "toolkit/WebView.h"
#include "toolkit/Window.h"

#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <memory>

using namespace korvana;
using namespace korvana::test;

namespace {

// The browser engine frees with a size its allocator did not use, which the address sanitizer
// reports inside the engine itself; the normal build runs these tests.
#if defined(__SANITIZE_ADDRESS__)
#define SKIP_UNDER_ASAN()                                                                          \
    GTEST_SKIP() << "the browser engine does not run under the address sanitizer"
#else
#define SKIP_UNDER_ASAN() (void)0
#endif

// The screen in a navigation stack in a shown window, loading `url`.
struct Shown {
    explicit Shown(const QUrl& url) {
        screen = new WebViewController();
        screen->url = url;
        window.setRootViewController(new toolkit::NavigationController(screen));
        window.resize(390, 844);
        Driver::show(&window);
    }
    toolkit::Window window;
    WebViewController* screen = nullptr;
};

// An HTTPS server on loopback with a self-signed certificate, on the main thread: it counts the
// connections that began a handshake and the bytes of HTTP it received through TLS, and answers any
// request with a page titled "Paid" (which a view that took the certificate would show).
class SelfSignedServer {
public:
    SelfSignedServer() {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        QFile cert(QStringLiteral(KORVANA_TEST_FIXTURES "/tls/selfsigned.crt"));
        QFile key(QStringLiteral(KORVANA_TEST_FIXTURES "/tls/selfsigned.key"));
        if (!cert.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly))
            return;
        tls.setLocalCertificate(QSslCertificate(&cert, QSsl::Pem));
        tls.setPrivateKey(QSslKey(&key, QSsl::Rsa, QSsl::Pem));
        m_server.setSslConfiguration(tls);
        QObject::connect(&m_server, &QSslServer::startedEncryptionHandshake, &m_server,
                         [this] { ++connections; });
        // A connection comes out of the server only once its handshake is through.
        QObject::connect(&m_server, &QSslServer::pendingConnectionAvailable, &m_server, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    const QByteArray request = socket->readAll();
                    httpBytes += request.size();
                    const QByteArray page = "<!doctype html><title>Paid</title><p>ok</p>";
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: "
                                  "close\r\nContent-Length: " +
                                  QByteArray::number(page.size()) + "\r\n\r\n" + page);
                    socket->disconnectFromHost();
                });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        m_server.listen(QHostAddress::LocalHost);
    }
    quint16 port() const { return m_server.serverPort(); }

    int connections = 0;
    qint64 httpBytes = 0;

private:
    QSslServer m_server;
};

} // namespace

TEST(WebViewTest, GoesOnlyToHttpsOrThisMachine) {
    const struct {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://pay.example/x", true}, {"http://127.0.0.1:9/x", true},
        {"http://localhost/x", true},    {"http://pay.example/x", false},
        {"file:///etc/passwd", false},   {"javascript:alert(1)", false},
        {"korvana://x", false},          {"data:text/html,hi", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WebViewController::allows(QUrl(QString::fromLatin1(c.url))), c.allowed) << c.url;
}

TEST(WebViewTest, LoadsALoopbackPageReloadsItAndRefusesAFile) {
    SKIP_UNDER_ASAN();
    FakeStore store;
    store.setHandler(QString(), [](const FakeStore::Request& r) {
        if (r.path == QLatin1String("/page"))
            return FakeStore::Answer{"<!doctype html><title>Paid</title><p>ok</p>", 200,
                                     "text/html"};
        return FakeStore::Answer{"", 404, "text/plain"};
    });
    Shown shown(QUrl(store.url() + QStringLiteral("/page")));
    WebViewController* screen = shown.screen;
    ASSERT_TRUE(screen->webView) << "the web view module did not load";
    ASSERT_TRUE(
        waitUntil([&] { return screen->webView->title() == QLatin1String("Paid"); }, 20000));
    const int before = store.count(QString());

    screen->reload();
    ASSERT_TRUE(waitUntil([&] { return store.count(QString()) > before; }, 20000));

    // A local file is refused: the page stays the shop's.
    screen->webView->load(QUrl(QStringLiteral("file:///etc/hostname")));
    waitUntil([] { return false; }, 300);
    EXPECT_EQ(screen->webView->url().scheme(), QStringLiteral("http"));
}

// A certificate that does not check out ends the load: nothing accepts it, the page never comes
// and no byte of HTTP reaches the server.
TEST(WebViewTest, RefusesAPageWhoseCertificateIsSelfSigned) {
    SKIP_UNDER_ASAN();
    SelfSignedServer server;
    ASSERT_GT(server.port(), 0) << "the TLS server did not start";
    Shown shown(QUrl(QStringLiteral("https://127.0.0.1:%1/page").arg(server.port())));
    WebViewController* screen = shown.screen;
    ASSERT_TRUE(screen->webView) << "the web view module did not load";
    std::optional<bool> loaded;
    screen->webView->onLoadFinished([&](bool ok) { loaded = ok; });
    ASSERT_TRUE(waitUntil([&] { return loaded.has_value(); }, 20000));
    EXPECT_FALSE(*loaded);
    EXPECT_GE(server.connections, 1) << "the view never reached the server";
    EXPECT_EQ(server.httpBytes, 0);
    EXPECT_NE(screen->webView->title(), QStringLiteral("Paid"));
}

// The screen's page goes before its browser profile, so the engine has nothing to complain of.
TEST(WebViewTest, FreesItsPageBeforeItsProfile) {
    SKIP_UNDER_ASAN();
    FakeStore store;
    store.setHandler(QString(), [](const FakeStore::Request&) {
        return FakeStore::Answer{"<!doctype html><title>Paid</title>", 200, "text/html"};
    });
    static QStringList warnings;
    warnings.clear();
    {
        Shown shown(QUrl(store.url() + QStringLiteral("/page")));
        ASSERT_TRUE(shown.screen->webView) << "the web view module did not load";
        ASSERT_TRUE(waitUntil(
            [&] { return shown.screen->webView->title() == QLatin1String("Paid"); }, 20000));
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& text) { warnings << text; });
        shown.window.setRootViewController(nullptr);
        Driver::flush();
        waitUntil([] { return false; }, 200);
        qInstallMessageHandler(previous);
    }
    for (const QString& text : warnings)
        EXPECT_FALSE(text.contains(QLatin1String("profile"), Qt::CaseInsensitive))
            << text.toStdString();
}

// Without the web view module the screen shows the failure text instead of a page.
TEST(WebViewTest, WithoutTheModuleShowsTheFailureText) {
    QTemporaryDir empty;
    toolkit::ModuleLoader::setDirectoryForTesting(empty.path());
    Shown shown(QUrl(QStringLiteral("http://127.0.0.1:9/page")));
    toolkit::ModuleLoader::setDirectoryForTesting(QString());
    EXPECT_EQ(shown.screen->webView, nullptr);
    bool said = false;
    for (auto* label : shown.screen->findChildren<QLabel*>())
        said = said || label->text() == localizedText(QStringLiteral("error"));
    EXPECT_TRUE(said);
    shown.screen->reload(); // nothing to reload, and nothing breaks
}
