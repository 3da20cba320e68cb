#include "shell/ui/AppDelegate.h"

#include "base/Setting.h"
#include "platform/Clock.h"
#include "shell/ui/SplashScreen.h"
#include "toolkit/DropDown.h"
#include "toolkit/KeyboardManager.h"
#include "toolkit/Window.h"
#include "ui/Fonts.h"

#include <QColor>
#include <QEvent>
#include <QGuiApplication>

#include <functional>
#include <utility>

namespace korvana {

namespace {

// The look of every drop-down list; it names the app's fonts.
void setDropDownLook() {
    toolkit::DropDown::Appearance& look = toolkit::DropDown::appearance();
    look.textColor = Qt::black;
    look.selectedTextColor = Qt::black;
    look.textFont = Fonts::bold(14);
    look.backgroundColor = Qt::white;
    // The platform's light gray is two thirds white (#AAAAAA), darker than Qt's #C0C0C0.
    look.selectionBackgroundColor = QColor::fromRgbF(2.0f / 3, 2.0f / 3, 2.0f / 3);
    look.cellHeight = 40;
}

// Runs `then` once, right after the window's first frame has been painted (or after
// fallbackMs, should the window not be painted by then).
class AfterFirstFrame : public QObject {
public:
    AfterFirstFrame(QWidget* window, std::function<void()> then)
        : QObject(window)
        , m_then(std::move(then)) {
        window->installEventFilter(this);
        m_fallback = platform::Clock::shared().after(fallbackMs, this, [this] { run(); });
    }

    bool eventFilter(QObject*, QEvent* event) override {
        // Seen before the frame is painted; the queued call runs once it is done.
        if (event->type() == QEvent::Paint || event->type() == QEvent::UpdateRequest)
            QMetaObject::invokeMethod(
                this, [this] { run(); }, Qt::QueuedConnection);
        return false;
    }

    static constexpr qint64 fallbackMs = 500;

private:
    void run() {
        if (!m_then)
            return;
        const std::function<void()> then = std::exchange(m_then, nullptr);
        m_fallback.stop();
        then();
        deleteLater();
    }

    std::function<void()> m_then;
    platform::Timer m_fallback;
};

} // namespace

AppDelegate::~AppDelegate() {
    delete window;
}

bool AppDelegate::didFinishLaunching() {
    QGuiApplication::setLayoutDirection(isRTL() ? Qt::RightToLeft : Qt::LeftToRight);

    toolkit::KeyboardManager& keyboard = toolkit::KeyboardManager::shared();
    keyboard.setEnabled(true);
    keyboard.setShouldResignOnTouchOutside(true);

    window = new toolkit::Window();
    window->resize(toolkit::Window::defaultWidth, toolkit::Window::defaultHeight);
    // Reading the two embedded fonts takes longer than the rest of the start-up before the first
    // frame, and that frame (colour, logo, spinner) shows no text: they load right after it,
    // before any answer can bring a text to the screen.
    new AfterFirstFrame(window, [] {
        Fonts::install();
        setDropDownLook();
    });
    // The window is mapped before the splash goes in. Qt connects to the accessibility bus (and,
    // with no session bus, has one started) the first time a widget is shown; a window shown
    // with its children makes that wait before the window is mapped, a bare window after it.
    // The splash is in place well before the first frame is painted, in this same call.
    window->makeKeyAndVisible();
    window->setRootViewController(new SplashScreen());
    return true;
}

} // namespace korvana
