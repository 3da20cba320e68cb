#include "platform/Clock.h"
#include "shell/ui/AppDelegate.h"
#include "shell/ui/SplashScreen.h"
#include "toolkit/Window.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>

#include <cstdio>

namespace {

// --screenshot <png>: runs the start-up, waits until the home page (or the retry box) has been
// on screen long enough for its pictures to arrive, saves the window as a PNG and quits. Used
// where there is no display to look at.
void screenshotWhenSettled(const QString& path, const korvana::AppDelegate& app) {
    using korvana::SplashScreen;
    struct Watch {
        korvana::platform::Timer poll;
        qint64 settledAt = -1;
    };
    static Watch watchState; // stopped before the application quits
    Watch* watch = &watchState;
    constexpr qint64 pollMs = 100;
    constexpr qint64 settleMs = 2500;  // pictures and the presentation finish meanwhile
    constexpr qint64 giveUpMs = 30000; // save whatever shows by then
    const qint64 startedAt = korvana::platform::Clock::shared().elapsedMs();
    auto* window = app.window.data();
    watch->poll = korvana::platform::Clock::shared().every(pollMs, window, [=] {
        auto& clock = korvana::platform::Clock::shared();
        auto* splash = qobject_cast<SplashScreen*>(window->rootViewController());
        const bool settled = splash && (splash->state() == SplashScreen::State::Presented ||
                                        splash->state() == SplashScreen::State::Retry);
        if (settled && watch->settledAt < 0)
            watch->settledAt = clock.elapsedMs();
        const bool ready =
            watch->settledAt >= 0 && clock.elapsedMs() - watch->settledAt >= settleMs;
        if (!ready && clock.elapsedMs() - startedAt < giveUpMs)
            return;
        watch->poll.stop();
        const QFileInfo info(path);
        QDir().mkpath(info.absolutePath());
        const bool saved = window->grab().save(info.absoluteFilePath(), "PNG");
        std::fprintf(saved ? stdout : stderr, "%s %s\n", saved ? "screenshot" : "could not save",
                     qPrintable(info.absoluteFilePath()));
        QCoreApplication::exit(saved ? 0 : 1);
    });
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvana"));
    QApplication::setOrganizationName(QStringLiteral("Korvana"));
    // The fonts load right after the first frame (AppDelegate).

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption screenshot(
        QStringLiteral("screenshot"),
        QStringLiteral("Save the window as a PNG once the home page shows, then quit."),
        QStringLiteral("png"));
    parser.addOption(screenshot);
    parser.process(app);

    korvana::AppDelegate delegate;
    delegate.didFinishLaunching();
    if (parser.isSet(screenshot))
        screenshotWhenSettled(parser.value(screenshot), delegate);
    return app.exec();
}
