#pragma once

// What the product detail screen tests share: the home tests' environment (virtual clock,
// in-memory settings, a fake store that Service talks to), a window holding a navigation stack
// with the screen under test, and the shared alert and wait overlay made anew for it.

#include "../home/HomeFixture.h"
#include "DemoStore.h"
#include "Driver.h"
#include "base/AppValues.h"
#include "base/TextTable.h"
#include "platform/RequestManager.h"
#include "toolkit/NavigationController.h"
#include "toolkit/View.h"
#include "toolkit/Window.h"
#include "ui/AlertController.h"
#include "ui/GlobalLoading.h"
#include "ui/Overlays.h"

#include <QLabel>

namespace korvana::test {

// The four ways a request can fail on the wire.
inline const std::vector<std::pair<const char*, FakeStore::Mode>>& wireFaults() {
    static const std::vector<std::pair<const char*, FakeStore::Mode>> faults = {
        {"dropped", FakeStore::Mode::Drop},
        {"500 HTML", FakeStore::Mode::Html500},
        {"truncated", FakeStore::Mode::Truncate},
        {"stall", FakeStore::Mode::Stall},
    };
    return faults;
}

// The demo store on loopback, for a test suite that plays its media or shows its shop: started
// in SetUpTestSuite, stopped in TearDownTestSuite.
class DemoStoreSuite {
public:
    static void start() {
        store = new demo::DemoStore();
        port = store->listenInBackground();
    }
    static void stop() {
        store->stop();
        delete store;
        store = nullptr;
    }
    static QString base() { return QStringLiteral("http://127.0.0.1:%1").arg(port); }

    static inline demo::DemoStore* store = nullptr;
    static inline int port = -1;
};

class DetailsScreen {
public:
    DetailsScreen() {
        AlertController::resetForTesting();
        GlobalLoading::resetForTesting();
        // A stalled request gives up after this much virtual time.
        env.store.setStallMs(2000);
        platform::RequestManager::shared().setTransferTimeout(150);
    }
    ~DetailsScreen() {
        platform::RequestManager::shared().setTransferTimeout(
            platform::RequestManager::defaultTransferTimeoutMs);
        env.store.releaseStalls();
        AlertController::resetForTesting();
        GlobalLoading::resetForTesting();
    }

    // Shows `screen` pushed above a root screen, as the product page pushes it.
    void push(toolkit::ViewController* screen) {
        root = new toolkit::ViewController();
        nav = new toolkit::NavigationController(root);
        window.setRootViewController(nav);
        Driver::show(&window);
        nav->pushViewController(screen, false);
        nav->completeTransition();
        Driver::flush();
    }

    // Shows `screen` presented over a root screen.
    void present(toolkit::ViewController* screen) {
        root = new toolkit::ViewController();
        window.setRootViewController(root);
        Driver::show(&window);
        root->present(screen, false,
                      toolkit::ViewController::PresentationStyle::OverCurrentContext);
        Driver::flush();
    }

    bool waitFor(const std::function<bool()>& pred) {
        return waitPassingTime(env.clock.clock, pred);
    }

    // The text of the error box or message label on `view`, or empty.
    static QString boxText(QWidget* view) {
        QWidget* box = toolkit::viewWithTag(view, messageViewTag);
        if (!box)
            return {};
        if (auto* label = qobject_cast<QLabel*>(box))
            return label->text();
        return Driver::visibleTexts(box).join(u'|');
    }
    // Whether the error box or message label on `view` shows `text`.
    static bool boxShows(QWidget* view, const QString& text) {
        QWidget* box = toolkit::viewWithTag(view, messageViewTag);
        if (auto* label = qobject_cast<QLabel*>(box))
            return label->text() == text;
        return box && Driver::findByText(box, text);
    }
    // The error box with the failed-request text and its retry button.
    static bool showsErrorBox(QWidget* view) {
        return boxShows(view, apiErrorText()) &&
               boxShows(view, localizedText(QStringLiteral("retry")));
    }
    static bool spinning(QWidget* view) { return toolkit::viewWithTag(view, loadingViewTag); }

    // The shared alert's message while it shows, else empty.
    static QString alertText() {
        AlertController& alert = AlertController::shared();
        return alert.isShown() && alert.label ? alert.label->text() : QString();
    }
    // Taps the alert's left button and lets it fade out.
    void confirmAlert() {
        AlertController::shared().leftButtonTapped();
        env.clock.clock.advance(AlertController::fadeMs + 50);
        Driver::flush();
    }

    ScreenEnvironment env;
    toolkit::Window window;
    toolkit::ViewController* root = nullptr;
    toolkit::NavigationController* nav = nullptr;
};

} // namespace korvana::test
