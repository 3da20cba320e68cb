#pragma once

// The profile screens' tests share one environment (fake store, virtual clock, in-memory stores)
// and a demo store whose answers the fake store hands out for the actions a test does not set.

#include "../home/HomeFixture.h"
#include "DemoStore.h"
#include "Driver.h"
#include "base/Setting.h"
#include "base/TextTable.h"
#include "toolkit/NavigationController.h"
#include "toolkit/View.h"
#include "toolkit/Window.h"
#include "ui/AlertController.h"
#include "ui/GlobalLoading.h"
#include "ui/Overlays.h"

#include <memory>

namespace korvana::test {

class ProfileFixture {
public:
    static constexpr const char* kToken = "demo-token";
    static constexpr const char* kUser = "demo@shop.example";

    explicit ProfileFixture(bool rtl = true) {
        demoStore->state().tokens[QLatin1String(kToken)] = QLatin1String(kUser);
        const QString base = env.store.url();
        demo::DemoStore* demoStorePtr = demoStore.get();
        for (const char* action :
             {"getProfile", "orderHistory", "walletCharge", "Wishlist", "removeFromWishlist",
              "lastViewed", "Announcements", "about", "korvanaApiText", "index"}) {
            env.store.setHandler(
                QString::fromLatin1(action), [demoStorePtr, base](const FakeStore::Request& r) {
                    if (r.action() == QLatin1String("korvanaApiText"))
                        return FakeStore::Answer{demoStorePtr->languageTexts(
                            r.field(QStringLiteral("kva_lang")).value_or(QStringLiteral("fa")))};
                    std::map<std::string, std::string> form;
                    for (const auto& [name, value] : r.fields)
                        form[name.toStdString()] = value.toStdString();
                    return FakeStore::Answer{demoStorePtr->answer(form, base)};
                });
        }
        env.defaults.setValue(QStringLiteral("Currency"), QStringLiteral("تومان"));
        env.defaults.setValue(QStringLiteral("Direction"),
                              rtl ? QStringLiteral("rtl") : QStringLiteral("ltr"));
        env.defaults.setValue(QStringLiteral("Language"),
                              rtl ? QStringLiteral("fa") : QStringLiteral("en"));
        QGuiApplication::setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
        IndexItemDataAppInfo info;
        info.creditBalance = -1;
        AppValues::shared().setAppInfo(info);
        AlertController::resetForTesting();
        GlobalLoading::resetForTesting();
    }
    ~ProfileFixture() {
        AlertController::resetForTesting();
        GlobalLoading::resetForTesting();
    }

    void signIn() { Setting::shared().signIn(QLatin1String(kToken), QLatin1String(kUser)); }

    // Shows `root` at the bottom of a navigation stack in the phone window.
    template <class Screen> Screen* show(Screen* root) {
        stack = new toolkit::NavigationController(root);
        window.setRootViewController(stack);
        window.resize(390, 844);
        Driver::show(&window);
        processEvents();
        return root;
    }
    // The screen on top once a push has finished.
    toolkit::ViewController* top() {
        stack->completeTransition();
        Driver::flush();
        return stack->topViewController();
    }
    // Waits for pred while virtual time passes, far enough for a stalled request to run out its
    // time-out and every retry of it.
    bool wait(const std::function<bool()>& pred) {
        return waitPassingTime(env.clock.clock, pred, 1000, 800);
    }
    // The message of the error box or message view the screen shows, else "".
    static QString boxText(QWidget* view) {
        QWidget* box = toolkit::viewWithTag(view, messageViewTag);
        if (!box)
            return {};
        if (const QString own = Driver::textOf(box); !own.isEmpty())
            return own;
        // An error box: its message is the text that is not its button's.
        const QStringList texts = Driver::visibleTexts(box);
        for (const QString& text : texts)
            if (text != localizedText(QStringLiteral("retry")) &&
                text != localizedText(QStringLiteral("reloginsingle")))
                return text;
        return {};
    }
    static bool spinning(QWidget* view) { return toolkit::viewWithTag(view, loadingViewTag); }

    // Made first and gone last: the fake store's thread answers from it until the store stops.
    std::unique_ptr<demo::DemoStore> demoStore = std::make_unique<demo::DemoStore>();
    ScreenEnvironment env;
    toolkit::Window window;
    toolkit::NavigationController* stack = nullptr;
};

} // namespace korvana::test
