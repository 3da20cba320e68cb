/*
 * Carries the start-up from the first frame to the main screen as a chain of callbacks.
 * viewDidLoad paints the screen and queues startRoad, which sees to the token before sendIndex;
 * indexStep judges the answer and handleIndex stores it, then asks again, fetches texts or
 * schedules presentMain. The token, index and text requests share m_road: each takes a new number,
 * and a reply with an older number is dropped. A failed index or text request ends in showRetry,
 * whose button calls startLoading.
 */
#include "shell/ui/SplashScreen.h"

#include "base/AppValues.h"
#include "base/LinkTarget.h"
#include "base/Setting.h"
#include "base/SettingValue.h"
#include "base/TextTable.h"
#include "client/Service.h"
#include "home/ui/HomeVC.h"
#include "shell/StartupFlow.h"
#include "shell/ui/MainTabBarController.h"
#include "toolkit/ImageView.h"
#include "toolkit/View.h"
#include "toolkit/Window.h"
#include "ui/Colors.h"
#include "ui/Overlays.h"

#include <QGuiApplication>
#include <QPointer>

#include <utility>

namespace korvana {

namespace {

void applyLayoutDirection() {
    QGuiApplication::setLayoutDirection(isRTL() ? Qt::RightToLeft : Qt::LeftToRight);
}

// The logo: a square centred in the screen, 25 points in from each side. Both the first layout
// and every resize place it here, so no event handler is called by hand.
void placeLogo(QWidget* logo, QSize screen) {
    // A screen of 375 by 667 gives a side of 325 at x 25 and y 171; one narrower than 50 gives an
    // empty logo instead of a negative size.
    const int side = std::max(0, screen.width() - 50);
    logo->setGeometry((screen.width() - side) / 2, (screen.height() - side) / 2, side, side);
}

} // namespace

SplashScreen::SplashScreen(QWidget* parent)
    : toolkit::ViewController(parent) {
    imageView = new toolkit::ImageView(this);
    imageView->setClipsToBounds(true);
    imageView->setContentMode(toolkit::ImageView::ContentMode::ScaleAspectFit);
    imageView->hide();
}

void SplashScreen::viewDidLoad() {
    toolkit::ViewController::viewDidLoad();
    // The first frame shows the colour, the logo and the spinner, nothing the road brings. Reading
    // the token opens the keychain (a library and a session-bus connection, made on this
    // thread), so the first road starts in the event loop's first turn, once the window is up.
    showLoading();
    // Runs after showLoading because setupUI lowers the logo beneath the views that are already
    // there, the spinner among them.
    setupUI();
    m_firstRoadQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Reads and clears the flag in one step. If startLoading ran first, the flag is
            // already false and this queued call does nothing, so the road is not started twice.
            if (std::exchange(m_firstRoadQueued, false))
                startRoad();
        },
        Qt::QueuedConnection);
}

qreal SplashScreen::screenWidth() const {
    // The key window's width comes first, since this screen may not have been laid out yet; its
    // own width and then the default stand in when that is missing or zero.
    if (toolkit::Window* w = toolkit::Window::key(); w && w->width() > 0)
        return w->width();
    return width() > 0 ? width() : toolkit::Window::defaultWidth;
}

void SplashScreen::startLoading() {
    m_firstRoadQueued = false;
    showLoading();
    startRoad();
}

void SplashScreen::showLoading() {
    // Removes what an earlier attempt left, so a retry does not pile up spinners or message boxes.
    toolkit::removeViewWithTag(this, loadingViewTag);
    toolkit::removeViewWithTag(this, messageViewTag);
    // White on the store's colour once it is known, gray on white before.
    const bool storeColour = settings::masterColor.get().has_value();
    showSpinner(this, storeColour ? QColor(Qt::white) : systemGrayColor(), 0, screenWidth() / 2, 20,
                2);
    m_state = State::Loading;
}

void SplashScreen::startRoad() {
    // Every request carries the token, so it is read first, in the background (the store bounds
    // the wait); once known it stays in memory, and a retry sends "index" at once.
    if (Setting::shared().tokenKnown()) {
        sendIndex();
        return;
    }
    // The token read takes a number too, so starting over while it is pending makes its late
    // callback do nothing.
    const quint64 road = ++m_road;
    QPointer<SplashScreen> self(this);
    Setting::shared().loadToken([self, road] {
        if (self && road == self->m_road)
            self->sendIndex();
    });
}

void SplashScreen::sendIndex() {
    const quint64 road = ++m_road;
    QPointer<SplashScreen> self(this);
    Service::shared().index([self, road](Result<IndexItem> answer) {
        // The screen may be gone or a newer request may have been sent by the time the answer
        // comes; the pointer is tested first because the number lives in the screen.
        if (!self || road != self->m_road)
            return;
        self->indexStep(answer);
    });
}

void SplashScreen::setupUI() {
    // Both values are the ones stored by an earlier run; without a colour the screen is white, and
    // without a logo no picture is loaded.
    const auto color = settings::masterColor.get();
    setBackground(color ? colorFromHex(*color) : QColor(Qt::white));
    if (const auto logo = settings::splashLogo.get())
        loadLogo(*logo);
    imageView->show();
    imageView->lower();
    placeLogo(imageView, size());
}

void SplashScreen::loadLogo(const QString& text) {
    // Text that cannot be encoded leaves the present picture alone, while encodable text that
    // yields no address clears it.
    if (!percentEncodedForQuery(text))
        return;
    const auto url = pictureAddress(text);
    if (!url) {
        imageView->setImage(QPixmap());
        return;
    }
    imageView->setImageUrl(*url);
}

void SplashScreen::setBackground(const QColor& color) {
    // Without this Qt does not fill a child widget with its palette's window colour, and the
    // store's colour would not show.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
}

void SplashScreen::resizeEvent(QResizeEvent* event) {
    toolkit::ViewController::resizeEvent(event);
    placeLogo(imageView, size());
}

void SplashScreen::indexStep(const Result<IndexItem>& answer) {
    switch (StartupFlow::afterIndex(answer, baseURL(), m_httpsSwitched)) {
    case StartupFlow::IndexStep::ShowRetry:
        showRetry();
        return;
    case StartupFlow::IndexStep::SwitchToHttps:
        // Set before asking again, so the next answer is judged knowing that the switch was made.
        // It stays set across retries of this screen.
        m_httpsSwitched = true;
        Service::switchToHttps();
        sendIndex();
        return;
    case StartupFlow::IndexStep::Accept:
        handleIndex(answer.value());
        return;
    }
}

void SplashScreen::handleIndex(const IndexItem& answer) {
    const IndexItemData& index = answer.data;
    // The shared values are filled before the language is settled, so the main screen finds the
    // logos and cart count in place when it is built. A missing count becomes 0 and missing states
    // an empty list.
    AppValues::shared().setAppInfo(index.appInfo);
    appSetting() = index.appSetting;
    logos() = index.logos;
    AppValues::shared().setCartCount(index.cartCount.value_or(0));
    states() = index.states.value_or(QList<IndexItemState>());

    // An answer without logos leaves the colour and logo stored earlier in force.
    if (index.logos) {
        loadLogo(index.logos->splashLogo);
        setBackground(colorFromHex(index.logos->masterColor));
        settings::splashLogo.set(index.logos->splashLogo, false);
        settings::masterColor.set(index.logos->masterColor, false);
    }
    settings::currency.set(StartupFlow::currencyLabel(answer));

    const QList<IndexItemDataHome> home = index.home.value_or(QList<IndexItemDataHome>());
    switch (StartupFlow::language(index.appSetting, Setting::shared().texts.isEmpty(),
                                  settings::language.exists())) {
    case StartupFlow::LanguageStep::PresentMain:
        schedulePresent(home);
        return;
    case StartupFlow::LanguageStep::StoreDefaultLanguage:
        // Language and direction are stored before the second request, because that answer is
        // judged by whether a language exists. This step counts on appSetting being present.
        settings::language.set(index.appSetting->defaultLang, false);
        settings::direction.set(index.appSetting->defaultDirection);
        applyLayoutDirection();
        // Asked again in the new language; that answer settles the texts.
        sendIndex();
        return;
    case StartupFlow::LanguageStep::FetchTexts:
        fetchTexts(home);
        return;
    }
}

// The home blocks come by value and travel inside the callback, since the index answer they were
// taken from is gone when the texts arrive.
void SplashScreen::fetchTexts(QList<IndexItemDataHome> home) {
    const quint64 road = ++m_road;
    QPointer<SplashScreen> self(this);
    Service::shared().languageTexts(
        currentLanguage(), [self, road, home = std::move(home)](Result<QStringList> texts) {
            if (!self || road != self->m_road)
                return;
            if (!texts.ok()) {
                self->showRetry();
                return;
            }
            // Direction and texts have to be in place before the main screen is scheduled, as its
            // tab titles are read just once, when it is built.
            applyLayoutDirection();
            Setting::shared().texts = texts.value();
            self->schedulePresent(home);
        });
}

void SplashScreen::schedulePresent(QList<IndexItemDataHome> home) {
    m_state = State::WaitingToPresent;
    // The callback owns the home blocks during the wait, and the timer is kept in a member rather
    // than a local.
    m_presentTimer = platform::Clock::shared().after(
        StartupFlow::presentDelayMs, this, [this, home = std::move(home)] { presentMain(home); });
}

void SplashScreen::presentMain(const QList<IndexItemDataHome>& home) {
    auto* main = new MainTabBarController();
    // The tabs exist as soon as the controller is made, so the home screen can get its blocks
    // before anything is presented; if there is no home screen they are dropped.
    if (HomeVC* homeVC = main->homeVC())
        homeVC->setItems(home);
    m_state = State::Presented;
    present(main, true, PresentationStyle::FullScreen);
}

void SplashScreen::showRetry() {
    toolkit::removeViewWithTag(this, loadingViewTag);
    m_state = State::Retry;
    // The box's callback holds a guarded pointer, so a tap after this screen is gone does nothing.
    QPointer<SplashScreen> self(this);
    showErrorView(this, apiErrorText(), localizedText(QStringLiteral("retry")), 0,
                  screenWidth() / 2 + 20, [self] {
                      if (self)
                          self->startLoading();
                  });
}

} // namespace korvana
