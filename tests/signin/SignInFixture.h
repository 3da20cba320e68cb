#pragma once

// What the sign-in screen tests share: a window whose root is a stand-in presenter (it notes
// whether the user is signed in at each appearance, as the cart, profile and wishlist screens
// do), in-memory settings, a virtual clock, and a fake store that Service talks to.

#include "Driver.h"
#include "FakeStore.h"
#include "Wait.h"
#include "base/AppValues.h"
#include "base/Setting.h"
#include "client/Service.h"
#include "platform/SecureStore.h"
#include "platform/UserDefaults.h"
#include "platform/VirtualClock.h"
#include "signin/ui/LoginRegisterVC.h"
#include "signin/ui/LoginVC.h"
#include "signin/ui/PassVC.h"
#include "signin/ui/RegisterVC.h"
#include "signin/ui/VerifyVC.h"
#include "toolkit/NavigationBar.h"
#include "toolkit/NavigationController.h"
#include "toolkit/Window.h"
#include "ui/AlertController.h"
#include "ui/Colors.h"
#include "ui/GlobalLoading.h"
#include "ui/Navigation.h"

#include <QGuiApplication>
#include <QLabel>

#include <memory>

namespace korvana::test {

// A screen that needs a signed-in user: it presents the container and, like every such screen,
// tests Setting::isLoggedIn() when it is shown again.
class StandInPresenter : public toolkit::ViewController {
public:
    QList<bool> signedInAtAppearance;

protected:
    void viewWillAppear(bool animated) override {
        toolkit::ViewController::viewWillAppear(animated);
        signedInAtAppearance.append(Setting::shared().isLoggedIn());
    }
};

struct SignInStore {
    bool codeMode = false;
    bool nameField = true;
};

class SignInEnvironment {
public:
    explicit SignInEnvironment(SignInStore shop = {}, bool rtl = true) {
        platform::UserDefaults::setStandard(&defaults);
        platform::SecureStore::setShared(&secure);
        AppValues::resetForTesting();
        Setting::shared().texts.clear();
        Service::setBaseURLForTesting(store.url());
        QGuiApplication::setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
        defaults.setValue(QStringLiteral("Direction"),
                          rtl ? QStringLiteral("rtl") : QStringLiteral("ltr"));
        IndexItemDataLogo logo;
        logo.masterColor = QStringLiteral("#0A8F5C");
        AppValues::shared().logos = logo;
        IndexItemDataAppSetting settings;
        settings.registerType = shop.codeMode ? QStringLiteral("mobile") : QStringLiteral("email");
        settings.registerNameField = shop.nameField;
        AppValues::shared().appSetting = settings;
        AppValues::shared().states = {{QStringLiteral("تهران"), QStringLiteral("Tehran")},
                                      {QStringLiteral("قم"), QStringLiteral("Qom")},
                                      {QStringLiteral("تهران"), QStringLiteral("Tehran-2")}};
        // As the main tab bar sets it at start-up: bars in the store's colour.
        toolkit::NavigationBar::Appearance look = toolkit::NavigationBar::appearance();
        m_savedLook = look;
        look.barTintColor = colorFromHex(logo.masterColor);
        look.tintColor = Qt::white;
        look.titleColor = Qt::white;
        toolkit::NavigationBar::setAppearance(look);

        window = std::make_unique<toolkit::Window>();
        window->resize(toolkit::Window::defaultWidth, toolkit::Window::defaultHeight);
        presenter = new StandInPresenter();
        window->setRootViewController(presenter);
        window->makeKey();
        Driver::show(window.get());
        GlobalLoading::resetForTesting();
        AlertController::resetForTesting();
    }
    ~SignInEnvironment() {
        GlobalLoading::resetForTesting();
        AlertController::resetForTesting();
        window.reset();
        Driver::flush();
        toolkit::NavigationBar::setAppearance(m_savedLook);
        platform::SecureStore::setShared(nullptr);
        platform::UserDefaults::setStandard(nullptr);
        AppValues::resetForTesting();
        Setting::shared().texts.clear();
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    }

    // Lets every running slide and fade finish.
    void settle() {
        for (int i = 0; i < 3; ++i) {
            clock.clock.advance(toolkit::ViewController::transitionMs + 50);
            Driver::flush();
            processEvents();
        }
    }
    void open() {
        navigation::presentSignIn(presenter);
        settle();
    }
    LoginRegisterVC* container() const {
        return qobject_cast<LoginRegisterVC*>(presenter->presentedViewController());
    }
    LoginVC* login() const {
        return container() ? qobject_cast<LoginVC*>(container()->pageViewController()->pages()[1])
                           : nullptr;
    }
    RegisterVC* registration() const {
        return container()
                   ? qobject_cast<RegisterVC*>(container()->pageViewController()->pages()[0])
                   : nullptr;
    }
    // The root of the navigation stack that `over` presents.
    template <class T> T* presentedBy(toolkit::ViewController* over) const {
        auto* nav =
            over ? qobject_cast<toolkit::NavigationController*>(over->presentedViewController())
                 : nullptr;
        return nav ? qobject_cast<T*>(nav->viewControllers().value(0)) : nullptr;
    }
    VerifyVC* verify() const { return presentedBy<VerifyVC>(container()); }
    PassVC* pass() const {
        VerifyVC* v = verify();
        return v ? presentedBy<PassVC>(v->navigationController()) : nullptr;
    }

    // Waits for the answer of the request just sent (the wait overlay is down again).
    bool answered() {
        const bool done = waitUntil([] { return !GlobalLoading::shared().isShown(); }, 10000);
        settle();
        return done;
    }
    QString alertText() const {
        auto& alert = AlertController::shared();
        return alert.isShown() && alert.label ? alert.label->text() : QString();
    }
    void closeAlert() {
        AlertController::shared().leftButtonTapped();
        settle();
    }
    std::optional<QString> token() const { return Setting::shared().token(); }
    std::optional<QString> userName() const { return defaults.string(QStringLiteral("Username")); }

    platform::ScopedVirtualClock clock;
    platform::MemoryUserDefaults defaults;
    platform::MemorySecureStore secure;
    FakeStore store;
    std::unique_ptr<toolkit::Window> window;
    StandInPresenter* presenter = nullptr;

private:
    toolkit::NavigationBar::Appearance m_savedLook;
};

} // namespace korvana::test
