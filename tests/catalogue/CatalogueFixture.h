#pragma once

// What the catalogue's screen tests share: the home tests' environment (virtual clock, in-memory
// settings, a fake store that Service talks to), answers in the store's shapes, and a window
// with a navigation stack to show a screen in.

#include "../home/HomeFixture.h"
#include "Driver.h"
#include "platform/RequestManager.h"
#include "toolkit/NavigationController.h"
#include "toolkit/Window.h"
#include "ui/AlertController.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <atomic>
#include <memory>
#include <string>

namespace korvana::test {

inline std::string vendorJson(quint64 id = 7) {
    return R"({"vendor_id":)" + std::to_string(id) +
           R"(,"store_name":"فروشگاه آفتاب","phone":"021","address":{"city":"c","zip":"z",)"
           R"("country":"IR","street_1":"خیابان ولیعصر","street_2":""},"email":"e",)"
           R"("banner":"","gravatar":""})";
}

// A product card; every third has a vendor, every fourth is on sale, every fifth out of stock.
inline std::string productJson(quint64 id) {
    std::string p = R"({"id":)" + std::to_string(id) + R"(,"title":"کالای )" + std::to_string(id) +
                    R"(","EN_title":"Product )" + std::to_string(id) +
                    R"(","thumbnail":"","regular_price":)" + std::to_string(100000 + id) +
                    R"(,"in_stock":)" + (id % 5 == 0 ? "false" : "true") + R"(,"currency":"T")";
    if (id % 4 == 0)
        p += R"(,"sale_price":)" + std::to_string(90000 + id);
    p += id % 3 == 0 ? R"(,"vendor":)" + vendorJson() : R"(,"vendor":[])";
    return p + "}";
}

// `count` products with ids first, first + 1, ...
inline std::string productList(quint64 first, int count) {
    std::string out = "[";
    for (int i = 0; i < count; ++i)
        out += (i ? "," : "") + productJson(first + quint64(i));
    return out + "]";
}

inline QByteArray archiveAnswer(quint64 first, int count) {
    return QByteArray::fromStdString(R"({"newest":{"status":true,"data":)" +
                                     productList(first, count) + "}}");
}

inline QByteArray vendorStoreAnswer(quint64 first, int count) {
    return QByteArray::fromStdString(R"({"status":true,"data":{"vendor":)" + vendorJson() +
                                     R"(,"products":)" + productList(first, count) + "}}");
}

inline int fieldInt(const FakeStore::Request& r, const char* name) {
    return r.field(QLatin1String(name)).value_or(QString()).toInt();
}

// The four ways a request fails.
struct FaultCase {
    const char* name;
    FakeStore::Mode mode;
};
inline const FaultCase kFaults[] = {
    {"dropped", FakeStore::Mode::Drop},
    {"html500", FakeStore::Mode::Html500},
    {"truncated", FakeStore::Mode::Truncate},
    {"stalled", FakeStore::Mode::Stall},
};

class CatalogueScreen {
public:
    CatalogueScreen() {
        AlertController::resetForTesting();
        // A stalled answer times out quickly; the retries' waits go through the virtual clock.
        platform::RequestManager::shared().setTransferTimeout(400);
        env.store.setStallMs(3000);
        QObject::connect(&platform::RequestManager::shared().network(),
                         &QNetworkAccessManager::finished, &counter,
                         [n = finishedReplies] { ++*n; });
    }
    ~CatalogueScreen() {
        AlertController::resetForTesting();
        platform::RequestManager::shared().setTransferTimeout(
            platform::RequestManager::defaultTransferTimeoutMs);
        env.store.releaseStalls();
    }

    // Shows `screen` at the root of a new navigation stack in a new window.
    template <class VC> VC* show(VC* screen) {
        window = std::make_unique<toolkit::Window>();
        nav = new toolkit::NavigationController(screen);
        window->setRootViewController(nav);
        Driver::show(window.get());
        return screen;
    }
    bool wait(const std::function<bool()>& pred) { return waitPassingTime(env.clock.clock, pred); }
    // Waits until `n` replies have finished in all, then lets their completions run.
    bool waitForReplies(int n) {
        auto count = finishedReplies;
        const bool ok = wait([count, n] { return *count >= n; });
        processEvents();
        return ok;
    }
    toolkit::ViewController* top() {
        nav->completeTransition();
        Driver::flush();
        return nav->topViewController();
    }
    bool alertShown() { return AlertController::shared().isShown(); }

    ScreenEnvironment env;
    std::unique_ptr<toolkit::Window> window;
    toolkit::NavigationController* nav = nullptr;
    QObject counter;
    std::shared_ptr<int> finishedReplies = std::make_shared<int>(0);
};

} // namespace korvana::test
