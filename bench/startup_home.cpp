// Start-up and home page timings, offscreen:
//  1. process start to the first painted frame of the splash screen, against process start to
//     the first frame of a blank Qt window, each in fresh processes of this program, taken in
//     turns (goal: the splash within 1.5 times the blank window);
//  2. "index" answer received to the home page painted, the start-up's 2-second wait left out
//     (goal: under 50 ms);
//  3. one frame of the home page scrolling: lay out and paint after a scroll step (goal: median
//     under 8 ms).
// The store index is the demo store's home page, served on 127.0.0.1 by an in-process server with
// one picture for every address. A missed goal makes the program fail, and so does a start that
// paints no frame or an index that does not arrive, since those measure nothing. Run:
//
//     bench_startup_home [--scroll-steps N] [--starts N]

#include "../tests/home/DemoShop.h"
#include "BenchReport.h"
#include "client/Service.h"
#include "home/ui/HomeVC.h"
#include "records/home/IndexItem.h"
#include "shell/ui/AppDelegate.h"
#include "shell/ui/MainTabBarController.h"
#include "shell/ui/SplashScreen.h"
#include "toolkit/ImageLoader.h"
#include "toolkit/ViewController.h"
#include "toolkit/Window.h"
#include "ui/Fonts.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <future>
#include <httplib.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace korvana;

namespace {

double monotonicMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Milliseconds since the process was started: since the parent's clock reading just before it
// started this one when it passed one down, else since the kernel's start time (clock-tick
// resolution).
double msSinceProcessStart() {
    if (const QByteArray t0 = qgetenv("KORVANA_BENCH_T0"); !t0.isEmpty())
        return monotonicMs() - t0.toDouble();
    std::ifstream stat("/proc/self/stat");
    std::string field;
    unsigned long long startTicks = 0;
    for (int i = 1; i <= 22 && stat >> field; ++i)
        if (i == 22)
            startTicks = std::stoull(field);
    std::ifstream uptimeFile("/proc/uptime");
    double uptime = 0;
    uptimeFile >> uptime;
    const double ticks = double(sysconf(_SC_CLK_TCK));
    return (uptime - double(startTicks) / ticks) * 1000.0;
}

QByteArray picture() {
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(QColor(0x0A, 0x8F, 0x5C));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

struct Stats {
    double median = 0, p95 = 0, max = 0;
};
Stats stats(std::vector<double> v) {
    if (v.empty())
        return {};
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v[std::min(v.size() - 1, size_t(double(v.size()) * 0.95))], v.back()};
}

void processEventsFor(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The child modes: "--first-frame blank" shows an empty window of the phone's size, "--first-frame
// app" starts as app/main.cpp does; each prints the milliseconds from process start to its first
// painted frame and ends.
int firstFrame(int argc, char** argv, const QByteArray& mode) {
    QApplication app(argc, argv);
    if (mode == "blank") {
        QWidget window;
        window.resize(toolkit::Window::defaultWidth, toolkit::Window::defaultHeight);
        window.show();
        window.repaint();
        std::printf("%.2f\n", msSinceProcessStart());
        return 0;
    }
    QApplication::setApplicationName(QStringLiteral("Korvana"));
    QApplication::setOrganizationName(QStringLiteral("Korvana"));
    // The build's store address: whether it answers or not, the first frame does not wait for it.
    AppDelegate delegate;
    delegate.didFinishLaunching();
    delegate.window->repaint();
    std::printf("%.2f\n", msSinceProcessStart());
    std::fflush(stdout);
    // What start-up deferred past the first frame runs before the process ends, as it would.
    processEventsFor(200);
    return 0;
}

// The child's milliseconds to its first frame; ends the program when the child fails.
double runChild(const QString& mode) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KORVANA_BENCH_T0"), QString::number(monotonicMs(), 'f', 3));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--first-frame"), mode});
    const bool finished = child.waitForFinished(30000) &&
                          child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    bool parsed = false;
    const double ms = child.readAllStandardOutput().split('\n').value(0).toDouble(&parsed);
    if (!finished || !parsed || ms <= 0) {
        std::fprintf(stderr, "first frame (%s): the child painted no frame\n", qPrintable(mode));
        std::exit(1);
    }
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    int scrollSteps = 300;
    int starts = 9;
    for (int i = 1; i + 1 < argc; ++i) {
        if (QByteArray(argv[i]) == "--first-frame")
            return firstFrame(argc, argv, argv[i + 1]);
        if (QByteArray(argv[i]) == "--scroll-steps")
            scrollSteps = std::max(10, atoi(argv[i + 1]));
        if (QByteArray(argv[i]) == "--starts")
            starts = std::max(1, atoi(argv[i + 1]));
    }
    QApplication app(argc, argv);
    Fonts::install();

    // 1. First frames, blank window and app in turns, so load on the machine hits both alike.
    std::vector<double> blank, appFrames;
    for (int i = 0; i < starts; ++i) {
        blank.push_back(runChild(QStringLiteral("blank")));
        appFrames.push_back(runChild(QStringLiteral("app")));
    }
    const Stats b = stats(blank);
    const Stats sp = stats(appFrames);
    std::printf("first frame from process start: blank window median %.1f ms, splash median "
                "%.1f ms (max %.1f); splash / blank = %.2f  goal <= 1.5\n",
                b.median, sp.median, sp.max, sp.median / b.median);
    bench::reportAtMost("splash first frame / blank window", sp.median / b.median, 1.5, "");

    // The store, on its own thread.
    httplib::Server server;
    const int port = server.bind_to_any_port("127.0.0.1");
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(port);
    // The demo store's home page, answered in Persian. It is made after the first splash frame
    // (drawing the shop's pictures is no part of the app's start); an early "index" waits for it.
    std::promise<std::string> indexReady;
    std::shared_future<std::string> index = indexReady.get_future().share();
    const QByteArray png = picture();
    const std::string pngBytes(png.constData(), size_t(png.size()));
    server.Post(".*", [index](const httplib::Request&, httplib::Response& res) {
        res.set_content(index.get(), "application/json; charset=utf-8");
    });
    server.Get(".*", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(pngBytes, "image/png");
    });
    std::thread serving([&] { server.listen_after_bind(); });
    Service::setBaseURLForTesting(base);
    toolkit::ImageLoader::shared().setDiskCacheDirectory(QString());

    AppDelegate delegate;
    delegate.didFinishLaunching();
    delegate.window->repaint();
    test::DemoShop shop;
    indexReady.set_value(shop.indexAnswer(QStringLiteral("fa"), base).toStdString());

    // The rest is measured over a plain root, so the splash screen's own start-up stays out of it.
    delegate.window->setRootViewController(new toolkit::ViewController());
    QCoreApplication::processEvents();

    // An index that fails leaves nothing to measure: the program stops and fails.
    auto stopServing = [&] {
        server.stop();
        serving.join();
    };

    // 2. Answer to painted home page, several rounds on the same window.
    std::vector<double> handover;
    bool indexFailed = false;
    for (int round = 0; round < 10 && !indexFailed; ++round) {
        bool answered = false;
        QElapsedTimer t;
        double ms = 0;
        Service::shared().index([&](Result<IndexItem> answer) {
            t.start();
            answered = true;
            if (!answer.ok() || !answer.value().data.home) {
                std::fprintf(stderr, "index: %s\n",
                             answer.ok() ? "no home list" : qPrintable(answer.failure().message));
                indexFailed = true;
                return;
            }
            auto* main = new MainTabBarController();
            main->homeVC()->setItems(*answer.value().data.home);
            auto* splash = delegate.window->rootViewController();
            splash->present(main, false);
            delegate.window->repaint();
            ms = double(t.nsecsElapsed()) / 1e6;
            main->dismiss(false);
        });
        while (!answered)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        processEventsFor(50);
        handover.push_back(ms);
    }
    if (indexFailed) {
        stopServing();
        return 1;
    }
    const Stats h = stats(handover);
    std::printf("answer to home painted: median %.1f ms, max %.1f ms  goal < 50\n", h.median,
                h.max);
    bench::reportBelow("index answer to home painted, median", h.median, 50, "ms", 1);

    // 3. Scrolling the home page, pictures loaded.
    auto* main = new MainTabBarController();
    {
        bool answered = false;
        Service::shared().index([&](Result<IndexItem> answer) {
            answered = true;
            if (answer.ok() && answer.value().data.home)
                main->homeVC()->setItems(*answer.value().data.home);
            else
                indexFailed = true;
        });
        while (!answered)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    if (indexFailed) {
        std::fprintf(stderr, "index: no home page to scroll\n");
        delete main;
        stopServing();
        return 1;
    }
    delegate.window->rootViewController()->present(main, false);
    processEventsFor(300);
    toolkit::TableView* table = main->homeVC()->tableView;
    // One pass to load the pictures, then the measured passes.
    std::vector<double> frames;
    for (int pass = 0; pass < 2; ++pass) {
        qreal dy = 24;
        for (int i = 0; i < scrollSteps; ++i) {
            QPointF offset = table->contentOffset() + QPointF(0, dy);
            if (offset.y() >= table->maximumContentOffset().y() ||
                offset.y() <= table->minimumContentOffset().y())
                dy = -dy;
            QElapsedTimer t;
            t.start();
            table->setContentOffset(offset);
            delegate.window->repaint();
            if (pass == 1)
                frames.push_back(double(t.nsecsElapsed()) / 1e6);
            if (pass == 0)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        processEventsFor(500);
    }
    const Stats f = stats(frames);
    std::printf("home scroll frame: median %.2f ms, p95 %.2f ms, max %.2f ms over %zu frames  "
                "goal median < 8\n",
                f.median, f.p95, f.max, frames.size());
    bench::reportBelow("home scroll frame median", f.median, 8, "ms");

    if (qEnvironmentVariableIsSet("KORVANA_BENCH_SHOT"))
        delegate.window->grab().save(qEnvironmentVariable("KORVANA_BENCH_SHOT"));
    stopServing();
    return bench::exitStatus();
}
