/*
 * Puts a test's own settings, secure store and store address into the app's globals, and unhooks
 * the two settings fakes again before they are destroyed. A test creates the environment first,
 * gives the store its answers, builds its screens in the window and then polls with waitFor, which
 * moves the virtual clock between looks. The builders at the end join strings without checking
 * them, so their text arguments have to be valid JSON fragments already.
 */
#pragma once

// What the checkout screen tests share: one environment that keeps each test apart from the
// machine and from the others (virtual clock, in-memory settings, fresh shared overlays, a fake
// store that Service talks to), a phone window, and builders of the store's answers.

#include "FakeStore.h"
#include "Wait.h"
#include "base/AppValues.h"
#include "base/Setting.h"
#include "client/Service.h"
#include "platform/SecureStore.h"
#include "platform/UserDefaults.h"
#include "platform/VirtualClock.h"
#include "toolkit/ImageLoader.h"
#include "toolkit/NavigationController.h"
#include "toolkit/Window.h"
#include "ui/AlertController.h"
#include "ui/GlobalLoading.h"

#include <QGuiApplication>
#include <QLabel>

#include <memory>
#include <string>

namespace korvana::test {

// Real waiting and virtual time take turns: each round gives pred a short real wait for work such
// as network answers, then moves the clock by stepMs for timers. With the defaults at most 400
// times 250, that is 100000 ms, of virtual time pass. A pred that already holds leaves the clock
// untouched.
inline bool waitPassing(platform::VirtualClock& clock, const std::function<bool()>& pred,
                        qint64 stepMs = 250, int steps = 400) {
    for (int i = 0; i < steps; ++i) {
        if (waitUntil(pred, 20))
            return true;
        clock.advance(stepMs);
    }
    // The last advance may be what makes pred true, so it is asked once more.
    return pred();
}

class CheckoutEnvironment {
public:
    explicit CheckoutEnvironment(bool rtl = true) {
        // The members are already built when this body runs, so their addresses and store.url()
        // can be used. The fakes go in before the steps that read or write settings.
        platform::UserDefaults::setStandard(&defaults);
        platform::SecureStore::setShared(&secure);
        AppValues::resetForTesting();
        Setting::shared().texts.clear();
        Service::setBaseURLForTesting(store.url());
        toolkit::ImageLoader::shared().setDiskCacheDirectory(QString());
        // The loader is shared by the whole process, so pictures kept from an earlier test could
        // otherwise hide a request this test expects.
        toolkit::ImageLoader::shared().clearMemoryCache();
        defaults.setValue(QStringLiteral("Currency"), QStringLiteral("T"));
        setDirection(rtl);
        window = std::make_unique<toolkit::Window>();
        window->resize(390, 844);
        window->makeKey();
        AlertController::resetForTesting();
        GlobalLoading::resetForTesting();
    }
    ~CheckoutEnvironment() {
        // The overlays and the window go first, and queued events are run, while the fakes are
        // still installed. Only then are the global pointers cleared, because defaults and secure
        // are destroyed right after this body.
        AlertController::resetForTesting();
        GlobalLoading::resetForTesting();
        window.reset();
        processEvents();
        platform::SecureStore::setShared(nullptr);
        platform::UserDefaults::setStandard(nullptr);
        AppValues::resetForTesting();
        Setting::shared().texts.clear();
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    }

    void setDirection(bool rtl) {
        defaults.setValue(QStringLiteral("Direction"),
                          rtl ? QStringLiteral("rtl") : QStringLiteral("ltr"));
        QGuiApplication::setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    }

    void signIn() { Setting::shared().signIn(QStringLiteral("tok"), QStringLiteral("ali")); }

    // Waits (passing virtual time) until pred holds.
    bool waitFor(const std::function<bool()>& pred) { return waitPassing(clock.clock, pred); }

    // The shared alert's message while it is shown, else empty.
    QString alertText() {
        AlertController& a = AlertController::shared();
        // A shown alert without a label or with an empty text gives an empty string too.
        return a.isShown() && a.label ? a.label->text() : QString();
    }
    // Taps the alert's right (or left) button and lets it fade out.
    void tapAlert(bool right) {
        AlertController& a = AlertController::shared();
        right ? a.rightButtonTapped() : a.leftButtonTapped();
        clock->advance(AlertController::fadeMs + 50);
        processEvents();
    }

    // Declared first and so destroyed last: the clock outlives the window, the store and both
    // fakes.
    platform::ScopedVirtualClock clock;
    platform::MemoryUserDefaults defaults;
    platform::MemorySecureStore secure;
    FakeStore store;
    std::unique_ptr<toolkit::Window> window;
};

// Answer builders. A line: id, quantity, regular and sale prices as raw JSON, stock, vendor.
inline std::string cartLine(quint64 id, const std::string& quantity, const std::string& regular,
                            const std::string& sale = {}, qint64 stock = 0, bool vendor = false) {
    std::string line = "{\"id\":" + std::to_string(id) + ",\"name\":\"محصول " + std::to_string(id) +
                       "\",\"en_name\":\"Product " + std::to_string(id) +
                       "\",\"type\":\"simple\",\"quantity\":" + quantity +
                       ",\"in_stock\":true,\"stock_quantity\":" + std::to_string(stock) +
                       ",\"thumbnail\":\"\",\"regular_price\":" + regular;
    if (!sale.empty())
        line += ",\"sale_price\":" + sale;
    // Without a vendor the key holds an empty array instead of an object, so a reader has to cope
    // with both shapes.
    line += vendor ? R"(,"vendor":{"vendor_id":7,"store_name":"Aftab","phone":"021","address":)"
                     R"({"city":"c","zip":"z","country":"IR","street_1":"s","street_2":""},)"
                     R"("email":"a@b.c","banner":"b","gravatar":"g"})"
                   : R"(,"vendor":[])";
    return line + "}";
}

// The lines go between the brackets as they are, so several cartLine results need commas between
// them. The total is not computed from the lines, and the subtotal stays 0.
inline QByteArray cartAnswer(const std::string& lines, qint64 total, qint64 shipping) {
    return QByteArray::fromStdString(
        R"({"status":true,"data":{"items":[)" + lines +
        R"(],"total":{"subtotal":0,"discount_total":0,"total_tax":0,"shipping_total":)" +
        std::to_string(shipping) + ",\"total\":" + std::to_string(total) + "}}}");
}

inline const std::string kBilling =
    R"([{"id":"first_name","label":"نام","value":"سارا"},)"
    R"({"id":"state","label":"استان","value":[{"fa":"تهران","EN":"Tehran"}]},)"
    R"({"id":"city","label":"شهر","value":"تهران"},)"
    R"({"id":"billing_lat","label":"lat","value":"35.7"},)"
    R"({"id":"billing_lng","label":"lng","value":"51.4"}])";

// The addresses argument is a whole JSON value, while methods is the inside of an array without
// its brackets, as in kMethods. A false status changes only the flag; the data is still sent.
inline QByteArray shippingAnswer(const std::string& addresses, const std::string& methods,
                                 bool status = true) {
    return QByteArray::fromStdString(std::string(R"({"status":)") + (status ? "true" : "false") +
                                     R"(,"data":{"shippingMethods":[)" + methods +
                                     R"(],"addresses":)" + addresses + "}}");
}

inline const std::string kMethods =
    R"({"id":"flat_rate:1","method_id":"flat_rate","label":"پیک","cost":25000},)"
    R"({"id":"free:2","method_id":"free","label":"پست"})";

inline const QByteArray kExpired =
    R"({"status":false,"error":{"errorCode":-12,"message":"expired"}})";

} // namespace korvana::test
