// The longest the UI thread is blocked while a screen shows an answer with one field of 20 MB
// (the product's name, an attribute, its description or its seller's name), from the request's
// send until the page is shown: every event the loop hands out meanwhile is timed on its own (the
// network's reads, the reply's end, the decoded answer's arrival with the page's fill, the
// paints; the decode itself runs on a worker thread), and so are the steps after it: every row
// scrolled into view and painted, and the specifications screen pushed and painted. The answer
// comes from a local server over HTTP, as the store's would. The goal is on the longest of all
// these (below 100 ms), since any block that long is a frozen screen. The lines also name the
// longest block and its bounds on the monotonic clock, to cut a profile to it:
//
//     perf record -g -k CLOCK_MONOTONIC bench_huge_text
//     perf report --time <from>,<to>

#include "../tests/product/ProductJson.h"
#include "BenchReport.h"
#include "client/Service.h"
#include "details/ui/ProductInfoVC.h"
#include "platform/SecureStore.h"
#include "product/ui/ProductVC.h"
#include "records/JsonReader.h"
#include "records/product/ProductItem.h"
#include "toolkit/NavigationController.h"
#include "toolkit/TableView.h"
#include "toolkit/Window.h"
#include "ui/Fonts.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <httplib.h>
#include <string>
#include <string_view>
#include <thread>
#include <time.h>

using namespace korvana;

namespace {

// The answer with the huge text in one place.
QByteArray answerWith(const char* where, const QString& text) {
    QJsonObject data = test::productData();
    const QString field = QString::fromLatin1(where);
    if (field == u"name") {
        data.insert(field, text);
    } else if (field == u"attribute") {
        data.insert(
            QStringLiteral("attributes"),
            QJsonArray{QJsonObject{
                {QStringLiteral("title"), QStringLiteral("Details")},
                {QStringLiteral("subAttributes"),
                 QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("Materials")},
                                        {QStringLiteral("options"), text}}}}}});
    } else if (field == u"description") {
        data.insert(QStringLiteral("description"),
                    QJsonArray{QJsonObject{{QStringLiteral("type"), QStringLiteral("text")},
                                           {QStringLiteral("value"), text}}});
    } else {
        QJsonObject vendor = test::productVendor();
        vendor.insert(QStringLiteral("store_name"), text);
        data.insert(QStringLiteral("vendor"), vendor);
    }
    return test::productAnswer(data);
}

double milliseconds(const std::function<void()>& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    const std::chrono::duration<double, std::milli> d = std::chrono::steady_clock::now() - start;
    return d.count();
}

double monotonicSeconds(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(t.time_since_epoch()).count();
}

// The longest stretch the UI thread spent on one thing: a step the benchmark runs itself, or an
// event the loop handed out while the answer was on its way (a read of the network, the reply's
// end, the page's fill, a paint). Its bounds are on the monotonic clock, so a profile recorded
// with `perf record -k CLOCK_MONOTONIC` can be cut to it (`perf report --time`).
struct Longest {
    double ms = 0;
    // The UI thread's own processor time in it: below the span when other work on the machine
    // kept the thread waiting for a processor.
    double cpuMs = 0;
    std::string what;
    std::chrono::steady_clock::time_point start;
    std::chrono::steady_clock::time_point end;

    void offer(double spanMs, double spanCpuMs, const std::string& name,
               std::chrono::steady_clock::time_point from,
               std::chrono::steady_clock::time_point to) {
        if (spanMs <= ms)
            return;
        ms = spanMs;
        cpuMs = spanCpuMs;
        what = name;
        start = from;
        end = to;
    }
};

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Times every event the loop hands out at its top level: each one is a stretch in which the
// window answers no input, whatever it does inside (nested events belong to it).
class TimedApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        // Nested events belong to the one that holds them; the network's own thread hands out
        // its events through here too, and those block no one.
        if (!timing || depth > 0 || QThread::currentThread() != thread())
            return QApplication::notify(receiver, event);
        // Named before it runs: the event may delete its receiver, and a posted event is freed.
        const QEvent::Type type = event->type();
        const char* receiverClass = receiver->metaObject()->className();
        ++depth;
        const double cpuStart = threadCpuMs();
        const auto start = std::chrono::steady_clock::now();
        const bool handled = QApplication::notify(receiver, event);
        const auto end = std::chrono::steady_clock::now();
        const double cpu = threadCpuMs() - cpuStart;
        --depth;
        ++events;
        const double ms = std::chrono::duration<double, std::milli>(end - start).count();
        if (ms > longest.ms) {
            const char* typeName = QMetaEnum::fromType<QEvent::Type>().valueToKey(type);
            longest.offer(ms, cpu,
                          std::string(typeName ? typeName : "event") + " to " + receiverClass,
                          start, end);
        }
        return handled;
    }

    bool timing = false;
    int events = 0;
    Longest longest;

private:
    int depth = 0;
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TimedApplication app(argc, argv);
    Fonts::install();
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    const QString& text = test::hugeText();

    // The store, on a thread of its own as a real server is: it answers the product's request
    // with the answer of the field at hand, its length declared.
    httplib::Server server;
    std::string answer;
    server.Post("/korvanaApi", [&](const httplib::Request&, httplib::Response& res) {
        // Sent as it is: a body set whole would be compressed first, which takes the server
        // longer than anything measured here.
        res.set_content_provider(answer.size(), "application/json",
                                 [&](size_t offset, size_t length, httplib::DataSink& sink) {
                                     return sink.write(answer.data() + offset, length);
                                 });
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    Service::setBaseURLForTesting(QStringLiteral("http://127.0.0.1:%1").arg(port));
    const auto stopServing = [&] {
        server.stop();
        serving.join();
    };

    // The program's one-time costs (the first request, fonts, the first paint) belong to its
    // start, which benchmarks of its own measure: a first round with an ordinary answer takes
    // them, unmeasured. The keychain's answer time is the desktop's, so tokens stay in memory.
    platform::MemorySecureStore secrets;
    platform::SecureStore::setShared(&secrets);
    Longest overall;
    for (const char* where : {"", "name", "attribute", "description", "seller name"}) {
        const bool warmUp = !*where;
        const QByteArray body =
            warmUp ? test::productAnswer(test::productData()) : answerWith(where, text);
        answer.assign(body.constData(), size_t(body.size()));
        Longest worst;
        const auto step = [&](const char* name, const std::function<void()>& run) {
            const double cpuStart = threadCpuMs();
            const auto start = std::chrono::steady_clock::now();
            run();
            const auto end = std::chrono::steady_clock::now();
            const double ms = std::chrono::duration<double, std::milli>(end - start).count();
            worst.offer(ms, threadCpuMs() - cpuStart, name, start, end);
            return ms;
        };

        toolkit::Window window;
        window.resize(390, 844);
        auto* page = new ProductVC();
        page->id = 2001;
        auto* nav = new toolkit::NavigationController(page);
        window.setRootViewController(nav);

        // From the request's send to the page shown with the answer: the window's show sends
        // it, then every event of the loop is timed, the network's reads, the reply's end, the
        // decoded answer's arrival with the page's fill and the paints among them.
        app.timing = true;
        app.events = 0;
        app.longest = Longest{};
        step("show and send", [&] {
            window.show();
            QCoreApplication::processEvents();
        });
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!page->item && std::chrono::steady_clock::now() < giveUp)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
        step("paint the answer", [&] {
            QCoreApplication::processEvents();
            window.repaint();
        });
        app.timing = false;
        if (!page->item) {
            std::fprintf(stderr, "20 MB %s: the page did not show the answer\n", where);
            stopServing();
            return 1;
        }
        const Longest arrival = app.longest;
        const int arrivalEvents = app.events;
        worst.offer(arrival.ms, arrival.cpuMs, arrival.what, arrival.start, arrival.end);

        toolkit::TableView* table = page->tableView;
        double worstScreen = 0;
        for (int section = 0; section < table->numberOfSections(); ++section) {
            for (int row = 0; row < table->numberOfRows(section); ++row) {
                worstScreen =
                    std::max(worstScreen, step("scroll and paint", [&] {
                                 table->scrollToRow(toolkit::IndexPath{section, row},
                                                    toolkit::TableView::ScrollPosition::Top, false);
                                 QCoreApplication::processEvents();
                                 window.repaint();
                             }));
            }
        }
        worstScreen = std::max(worstScreen, step("specifications", [&] {
                                   auto* info = new ProductInfoVC();
                                   info->name = page->item->name;
                                   info->items = page->item->attributes;
                                   nav->pushViewController(info, false);
                                   nav->completeTransition();
                                   QCoreApplication::processEvents();
                                   window.repaint();
                               }));

        if (warmUp)
            continue;
        // The decode on its own: an answer this large is decoded on a worker thread, so this is
        // the time the UI thread would have been blocked for without that.
        const double decodeMs = milliseconds([&] { (void)decodeAnswer<ProductItem>(body); });
        std::printf("20 MB %-12s longest %7.2f ms, %7.2f ms of it on a processor (%s)\n", where,
                    worst.ms, worst.cpuMs, worst.what.c_str());
        std::printf("      answer's arrival: %d events, longest %7.2f ms (%s); decode alone %7.2f "
                    "ms; longest later screen step %7.2f ms\n",
                    arrivalEvents, arrival.ms, arrival.what.c_str(), decodeMs, worstScreen);
        std::printf("      longest from %.6f to %.6f s on the monotonic clock\n",
                    monotonicSeconds(worst.start), monotonicSeconds(worst.end));
        overall.offer(worst.ms, worst.cpuMs, worst.what, worst.start, worst.end);
    }
    stopServing();
    std::printf("longest block %.2f ms, %.2f ms of it on a processor (%s)\n", overall.ms,
                overall.cpuMs, overall.what.c_str());
    bench::reportBelow("longest UI-thread block with a 20 MB field", overall.ms, 100, "ms");
    return bench::exitStatus();
}
