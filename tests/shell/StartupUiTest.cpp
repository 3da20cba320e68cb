#include "../home/HomeFixture.h"
#include "Driver.h"
#include "FaultModes.h"
#include "base/TextTable.h"
#include "home/ui/HomeVC.h"
#include "platform/RequestManager.h"
#include "platform/SecureStore.h"
#include "shell/StartupFlow.h"
#include "shell/ui/AppDelegate.h"
#include "shell/ui/MainTabBarController.h"
#include "shell/ui/SplashScreen.h"
#include "toolkit/DropDown.h"
#include "toolkit/ImageView.h"
#include "toolkit/KeyboardManager.h"
#include "toolkit/SpinnerView.h"
#include "toolkit/View.h"
#include "toolkit/Window.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"
#include "ui/Overlays.h"

#include <QWindow>

#include <algorithm>
#include <gtest/gtest.h>

using namespace korvana;
using namespace korvana::test;
using State = SplashScreen::State;

namespace {

const QString kIndex = QStringLiteral("index");
const QString kTexts = QStringLiteral("korvanaApiText");

// The fixture answer with its store settings swapped for a multilingual or one-language store.
QByteArray withLanguages(QByteArray body, bool multilingual, const char* defaultLang,
                         const char* direction) {
    const QByteArray settings =
        QByteArray(R"("appSetting": {"ArchiveBrowse": "sub", "payType": "online", "registerType":
            "email", "app_verifyFource": false, "socials": [], "address_fields":
            {"billing": [], "shipping": []}, "haveWpmlKorvana": )") +
        (multilingual ? "true" : "false") + R"(, "default_en": ")" + defaultLang +
        R"(", "default_dir": ")" + direction + R"("},)";
    const QByteArray home = R"("home": [)";
    body.replace(home, QByteArray(settings + home));
    return body;
}

// A secure store whose first read answers only when the test says so, as a slow keychain would.
class SlowReadStore : public platform::SecureStore {
public:
    Known known(const QString& name) const override {
        return loaded ? Known(values.value(name)) : Known();
    }
    void load(const QString&, Done done) override { waiting.append(std::move(done)); }
    void store(const QString& name, const std::optional<QString>& value, Done done) override {
        values.insert(name, value);
        if (done)
            done(true);
    }
    void answer(bool ok) {
        loaded = ok;
        for (const Done& done : std::exchange(waiting, {}))
            if (done)
                done(ok);
    }

    bool loaded = false;
    QHash<QString, std::optional<QString>> values{
        {QStringLiteral("UserToken"), QStringLiteral("tok")}};
    QList<Done> waiting;
};

class StartupTest : public testing::Test {
protected:
    void SetUp() override { env.store.setAnswer(kIndex, env.fixture()); }

    SplashScreen* launch() {
        delegate.didFinishLaunching();
        return qobject_cast<SplashScreen*>(delegate.window->rootViewController());
    }
    bool waitFor(SplashScreen* splash, State state) {
        return waitPassingTime(env.clock.clock, [&] { return splash->state() == state; });
    }
    MainTabBarController* presented(SplashScreen* splash) {
        splash->completeTransition();
        return qobject_cast<MainTabBarController*>(splash->presentedViewController());
    }
    static QColor background(QWidget* w) { return w->palette().color(QPalette::Window); }
    static QColor spinnerColor(QWidget* w) {
        auto* s = qobject_cast<toolkit::SpinnerView*>(toolkit::viewWithTag(w, loadingViewTag));
        return s ? s->color() : QColor();
    }

    ScreenEnvironment env;
    AppDelegate delegate;
};

TEST_F(StartupTest, FirstLaunchShowsTheStoreAndPresentsTheMainScreenTwoSecondsLater) {
    SplashScreen* splash = launch();
    ASSERT_TRUE(splash);
    EXPECT_EQ(background(splash), QColor(Qt::white));
    EXPECT_EQ(spinnerColor(splash), systemGrayColor());
    EXPECT_TRUE(splash->imageView->image().isNull());
    ASSERT_TRUE(waitFor(splash, State::WaitingToPresent));

    // The store's colour at once; the values kept for every screen.
    EXPECT_EQ(background(splash), colorFromHex(QStringLiteral("#0A8F5C")));
    EXPECT_EQ(env.defaults.string(QStringLiteral("MasterColor")), QStringLiteral("#0A8F5C"));
    EXPECT_EQ(env.defaults.string(QStringLiteral("SplashLogo")),
              env.store.url() + QStringLiteral("/images/splash.png"));
    EXPECT_EQ(env.defaults.string(QStringLiteral("Currency")), QStringLiteral("تومان"));
    EXPECT_EQ(cartCount(), 3);
    ASSERT_TRUE(logos());
    EXPECT_EQ(splash->imageView->imageUrl(), QUrl(env.store.url() + "/images/splash.png"));

    env.clock->advance(StartupFlow::presentDelayMs - 1);
    EXPECT_FALSE(splash->presentedViewController());
    env.clock->advance(1);
    MainTabBarController* main = presented(splash);
    ASSERT_TRUE(main);
    EXPECT_EQ(splash->state(), State::Presented);
    ASSERT_TRUE(main->homeVC());
    EXPECT_EQ(main->homeVC()->items.size(), 14);
    // A one-language store never asks for texts.
    EXPECT_EQ(env.store.count(kTexts), 0);
    EXPECT_EQ(delegate.window->rootViewController(), splash);
}

// The token is read once, in the background, before the first request: no request goes out
// without it, and nothing waits inside a call meanwhile. The read (which opens the keychain)
// starts in the event loop, after the launch has put the splash on screen. A read that fails or
// times out still lets the start-up go on, signed out.
TEST_F(StartupTest, TheFirstRequestWaitsForTheTokenReadInTheBackground) {
    for (const bool readOk : {true, false}) {
        SCOPED_TRACE(readOk ? "read" : "read failed");
        SlowReadStore slow;
        platform::SecureStore::setShared(&slow);
        env.store.clearRequests();
        AppDelegate app;
        app.didFinishLaunching();
        auto* splash = qobject_cast<SplashScreen*>(app.window->rootViewController());
        ASSERT_TRUE(splash);
        EXPECT_TRUE(slow.waiting.isEmpty());
        EXPECT_EQ(splash->state(), State::Loading);
        processEvents();
        EXPECT_EQ(slow.waiting.size(), 1);
        EXPECT_EQ(env.store.count(kIndex), 0);
        EXPECT_EQ(splash->state(), State::Loading);

        slow.answer(readOk);
        ASSERT_TRUE(waitFor(splash, State::WaitingToPresent));
        const std::vector<FakeStore::Request> sent = env.store.requests();
        const auto index = std::find_if(sent.begin(), sent.end(), [](const auto& request) {
            return request.action() == kIndex;
        });
        ASSERT_NE(index, sent.end());
        EXPECT_EQ(index->field(QStringLiteral("userToken")),
                  readOk ? QStringLiteral("tok") : QString());
        platform::SecureStore::setShared(&env.secure);
    }
}

TEST_F(StartupTest, LaunchSetsTheDirectionTheKeyboardHelperAndTheDropDownLook) {
    const toolkit::DropDown::Appearance before = toolkit::DropDown::appearance();
    env.defaults.setValue(QStringLiteral("Direction"), QStringLiteral("ltr"));
    EXPECT_TRUE(delegate.didFinishLaunching());
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    EXPECT_TRUE(toolkit::KeyboardManager::shared().isEnabled());
    EXPECT_TRUE(toolkit::KeyboardManager::shared().shouldResignOnTouchOutside());
    EXPECT_EQ(delegate.window->size(),
              QSize(toolkit::Window::defaultWidth, toolkit::Window::defaultHeight));

    // The fonts and the look that names them follow right after the first frame.
    delegate.window->repaint();
    processEvents();
    const toolkit::DropDown::Appearance& look = toolkit::DropDown::appearance();
    EXPECT_EQ(look.textColor, QColor(Qt::black));
    EXPECT_EQ(look.selectedTextColor, QColor(Qt::black));
    EXPECT_EQ(look.textFont, Fonts::bold(14));
    EXPECT_EQ(look.backgroundColor, QColor(Qt::white));
    EXPECT_EQ(look.selectionBackgroundColor, QColor(0xAA, 0xAA, 0xAA));
    EXPECT_EQ(look.cellHeight, 40);
    toolkit::DropDown::appearance() = before;
}

// Qt connects to the accessibility bus the first time a widget is shown; for a window shown with
// its children that wait comes before the window is mapped. The launch maps the bare window and
// shows the splash in it afterwards.
TEST_F(StartupTest, TheWindowIsMappedBeforeAnyOfItsWidgetsIsShown) {
    struct ShowWatch : QObject {
        int shown = 0;
        int beforeTheWindow = 0;
        bool eventFilter(QObject* object, QEvent* event) override {
            auto* widget = qobject_cast<QWidget*>(object);
            if (event->type() == QEvent::Show && widget && !widget->isWindow() &&
                qobject_cast<toolkit::Window*>(widget->window())) {
                ++shown;
                const QWindow* native = widget->window()->windowHandle();
                if (!native || !native->isVisible())
                    ++beforeTheWindow;
            }
            return false;
        }
    } watch;
    qApp->installEventFilter(&watch);
    SplashScreen* splash = launch();
    qApp->removeEventFilter(&watch);
    ASSERT_TRUE(splash);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_GT(watch.shown, 0);
    EXPECT_EQ(watch.beforeTheWindow, 0);
}

TEST_F(StartupTest, ASecondLaunchShowsTheStoredColourAndLogoAtOnce) {
    env.defaults.setValue(QStringLiteral("MasterColor"), QStringLiteral("#112233"));
    env.defaults.setValue(QStringLiteral("SplashLogo"),
                          QStringLiteral("http://127.0.0.1:9/l o.png"));
    SplashScreen* splash = launch();
    EXPECT_EQ(background(splash), QColor(0x11, 0x22, 0x33));
    EXPECT_EQ(spinnerColor(splash), QColor(Qt::white));
    EXPECT_EQ(splash->imageView->imageUrl().toString(QUrl::FullyEncoded),
              QStringLiteral("http://127.0.0.1:9/l%20o.png"));
}

TEST_F(StartupTest, CurrencyComesFromTheFirstElementThatCarriesOne) {
    QByteArray body = env.fixture();
    // The first labels of the fixture are in the featured block; give the ads block one first.
    body.replace(R"("banner": "", )", R"("banner": "", "currency": "ریال", )");
    env.store.setAnswer(kIndex, body);
    SplashScreen* splash = launch();
    ASSERT_TRUE(waitFor(splash, State::WaitingToPresent));
    EXPECT_EQ(env.defaults.string(QStringLiteral("Currency")), QStringLiteral("ریال"));
}

TEST_F(StartupTest, TryByHttpsSwitchesTheAddressOnceAndAsksAgain) {
    env.store.setAnswer(kIndex, R"({"status": false, "data": {"message": "Try by https"}})");
    SplashScreen* splash = launch();
    // The second "index" goes to the https address, which nothing here serves: the retry box.
    ASSERT_TRUE(waitFor(splash, State::Retry));
    EXPECT_EQ(env.store.count(kIndex), 1);
    EXPECT_EQ(baseURL(), QString(env.store.url()).replace("http://", "https://"));

    // Starting over never switches again.
    ASSERT_TRUE(Driver::tapText(splash, localizedText(QStringLiteral("retry"))));
    ASSERT_TRUE(waitFor(splash, State::Retry));
    EXPECT_EQ(baseURL(), QString(env.store.url()).replace("http://", "https://"));
}

// A stalled answer of the first request, as the other three faults, ends at the retry box once
// the retrier's tries are spent; the box's button starts over.
class StartupFaults : public StartupTest, public testing::WithParamInterface<FakeStore::Mode> {};

TEST_P(StartupFaults, AFailureShowsTheRetryBoxAndItsButtonStartsOver) {
    // A stalled answer gives up at the transfer time-out, made short here.
    platform::RequestManager::shared().setTransferTimeout(300);
    env.store.setStallMs(-1);
    env.store.setMode(kIndex, GetParam());
    SplashScreen* splash = launch();
    ASSERT_TRUE(waitFor(splash, State::Retry));
    EXPECT_FALSE(toolkit::viewWithTag(splash, loadingViewTag));
    EXPECT_TRUE(Driver::findByText(splash, apiErrorText()));

    env.store.setMode(kIndex, FakeStore::Mode::Answer);
    env.store.releaseStalls();
    ASSERT_TRUE(Driver::tapText(splash, localizedText(QStringLiteral("retry"))));
    // Checked before any event runs: the store's answer may be handled at the first one.
    EXPECT_EQ(splash->state(), State::Loading);
    EXPECT_TRUE(toolkit::viewWithTag(splash, loadingViewTag));
    EXPECT_FALSE(toolkit::viewWithTag(splash, messageViewTag));
    ASSERT_TRUE(waitFor(splash, State::WaitingToPresent));
    env.clock->advance(StartupFlow::presentDelayMs);
    EXPECT_TRUE(presented(splash));
    platform::RequestManager::shared().setTransferTimeout(
        platform::RequestManager::defaultTransferTimeoutMs);
}

// On a desktop: Escape at the splash, the window's root, closes nothing and asks for nothing; a
// double click on the retry button asks for the index once.
TEST_F(StartupTest, RetryBoxKeepsThroughEscapeAndADoubleClickAsksOnce) {
    env.store.setMode(kIndex, FakeStore::Mode::Html500);
    SplashScreen* splash = launch();
    ASSERT_TRUE(waitFor(splash, State::Retry));
    const int asked = env.store.count(kIndex);

    Driver::key(splash, Qt::Key_Escape);
    Driver::flush();
    EXPECT_EQ(splash->state(), State::Retry);
    EXPECT_TRUE(Driver::findByText(splash, apiErrorText()));
    EXPECT_EQ(env.store.count(kIndex), asked);

    env.store.setMode(kIndex, FakeStore::Mode::Answer);
    QWidget* retry = Driver::findByText(splash, localizedText(QStringLiteral("retry")));
    ASSERT_TRUE(retry);
    Driver::doubleClick(retry);
    ASSERT_TRUE(waitFor(splash, State::WaitingToPresent));
    EXPECT_EQ(env.store.count(kIndex), asked + 1);
}

INSTANTIATE_TEST_SUITE_P(FourFaults, StartupFaults, testing::ValuesIn(faultModes), faultModeName);

TEST_F(StartupTest, AnAnswerWithoutWhatTheStartupNeedsShowsTheRetryBox) {
    env.store.setAnswer(kIndex, R"({"status": false, "data": {"message": "closed"}})");
    SplashScreen* splash = launch();
    ASSERT_TRUE(waitFor(splash, State::Retry));
}

TEST_F(StartupTest, LanguageCases) {
    const QStringList table{QStringLiteral("t0"), QStringLiteral("t1")};
    const QByteArray tableJson = R"(["t0", "t1"])";
    struct Case {
        const char* name;
        bool multilingual;
        const char* defaultLang;
        const char* defaultDirection;
        std::optional<QString> storedLanguage;
        bool textsThere;
        int indexSends;
        std::optional<QString> textsLanguage; // none: no texts request
        QString language;
        Qt::LayoutDirection direction;
    };
    const Case cases[] = {
        {"one language", false, "en", "ltr", std::nullopt, false, 1, std::nullopt,
         QStringLiteral("fa"), Qt::RightToLeft},
        {"texts already there", true, "en", "ltr", QStringLiteral("fa"), true, 1, std::nullopt,
         QStringLiteral("fa"), Qt::RightToLeft},
        {"fresh install, default en", true, "en", "ltr", std::nullopt, false, 2,
         QStringLiteral("en"), QStringLiteral("en"), Qt::LeftToRight},
        {"fresh install, default fa", true, "fa", "rtl", std::nullopt, false, 1,
         QStringLiteral("fa"), QStringLiteral("fa"), Qt::RightToLeft},
    };
    for (const Case& c : cases) {
        ScreenEnvironment local;
        local.store.setAnswer(kIndex, withLanguages(local.fixture(), c.multilingual, c.defaultLang,
                                                    c.defaultDirection));
        local.store.setAnswer(kTexts, tableJson);
        if (c.storedLanguage)
            local.defaults.setValue(QStringLiteral("Language"), *c.storedLanguage);
        if (c.textsThere)
            Setting::shared().texts = QStringList{QStringLiteral("old")};
        AppDelegate app;
        app.didFinishLaunching();
        auto* splash = qobject_cast<SplashScreen*>(app.window->rootViewController());
        ASSERT_TRUE(waitPassingTime(local.clock.clock, [&] {
            return splash->state() == State::WaitingToPresent;
        })) << c.name;
        local.clock->advance(StartupFlow::presentDelayMs);
        EXPECT_EQ(splash->state(), State::Presented) << c.name;
        EXPECT_EQ(local.store.count(kIndex), c.indexSends) << c.name;
        EXPECT_EQ(local.store.count(kTexts), c.textsLanguage ? 1 : 0) << c.name;
        if (c.textsLanguage) {
            const auto request = local.store.last(kTexts);
            EXPECT_EQ(request->field(QStringLiteral("kva_lang")), *c.textsLanguage) << c.name;
            EXPECT_EQ(Setting::shared().texts, table) << c.name;
        }
        if (c.indexSends == 2) {
            // The second "index" already speaks the new language.
            EXPECT_EQ(local.store.requests(kIndex)[1].field(QStringLiteral("kva_lang")),
                      QStringLiteral("en"))
                << c.name;
            EXPECT_EQ(local.defaults.string(QStringLiteral("Direction")), QStringLiteral("ltr"));
        }
        EXPECT_EQ(currentLanguage(), c.language) << c.name;
        EXPECT_EQ(QGuiApplication::layoutDirection(), c.direction) << c.name;
    }
}

TEST_F(StartupTest, AFailedTextsRequestShowsTheRetryBox) {
    env.store.setAnswer(kIndex, withLanguages(env.fixture(), true, "fa", "rtl"));
    env.store.setMode(kTexts, FakeStore::Mode::Html500);
    SplashScreen* splash = launch();
    ASSERT_TRUE(waitFor(splash, State::Retry));
    EXPECT_EQ(env.store.count(kTexts), 1);
    EXPECT_TRUE(Setting::shared().texts.isEmpty());
}

} // namespace
