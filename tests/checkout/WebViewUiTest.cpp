#include "../home/HomeFixture.h"
#include "Driver.h"
#include "checkout/ui/WebViewController.h"
#include "toolkit/NavigationController.h"
#include "toolkit/Window.h"

#include <QSignalSpy>
#include <QWebEngineView>

#include <gtest/gtest.h>

using namespace korvana;
using namespace korvana::test;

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
    FakeStore store;
    store.setHandler(QString(), [](const FakeStore::Request& r) {
        if (r.path == QLatin1String("/page"))
            return FakeStore::Answer{"<!doctype html><title>Paid</title><p>ok</p>", 200,
                                     "text/html"};
        return FakeStore::Answer{"", 404, "text/plain"};
    });
    toolkit::Window window;
    auto* screen = new WebViewController();
    screen->url = QUrl(store.url() + QStringLiteral("/page"));
    auto* stack = new toolkit::NavigationController(screen);
    window.setRootViewController(stack);
    window.resize(390, 844);
    Driver::show(&window);
    ASSERT_TRUE(screen->webView);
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
