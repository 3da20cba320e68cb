// A category's product list grown to 1,000 products (125 pages from a local store), then
// scrolled.
//
// Frame: move the list by about a card, lay out and paint the whole 390 x 844 window into an
// image. Reported: median and 95th percentile (goal: median under 8 ms).
// Memory: resident memory and the picture cache after scrolling through 100 and then 1,000
// products, with the picture cache's limit set low enough that pictures must be evicted (goal:
// flat from 100 to 1,000).
// Page: one page's answer body to painted cards: decode, append to the list, reload, paint
// (goal: median under 16 ms).
// A missed goal makes the program fail, and so does a list that stops growing short of its size.

#include "BenchReport.h"
#include "catalogue/ui/SubCategoryVC.h"
#include "client/Service.h"
#include "records/JsonReader.h"
#include "records/catalogue/SubCategoryItem.h"
#include "toolkit/ImageLoader.h"
#include "toolkit/NavigationController.h"
#include "toolkit/Window.h"
#include "ui/Fonts.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <httplib.h>
#include <malloc.h>
#include <string>
#include <thread>
#include <vector>

using namespace korvana;

namespace {

constexpr int kPages = 125;

std::string productPage(int page) {
    if (page > kPages)
        return R"({"newest":{"status":true,"data":[]}})";
    std::string out = R"({"newest":{"status":true,"data":[)";
    for (int i = 0; i < 8; ++i) {
        const int id = (page - 1) * 8 + i + 1;
        out += (i ? "," : "");
        out += R"({"id":)" + std::to_string(id) + R"(,"title":"گوشی هوشمند مدل )" +
               std::to_string(id) + R"(","EN_title":"Smartphone model )" + std::to_string(id) +
               R"(","thumbnail":"{base}/images/p-)" + std::to_string(id) +
               R"(.png","regular_price":)" + std::to_string(1000000 + id * 100) +
               (id % 3 ? R"(,"sale_price":900000)" : "") + R"(,"in_stock":true,"currency":"T",)" +
               R"("vendor":)" +
               (id % 2 ? R"({"vendor_id":1,"store_name":"فروشگاه آفتاب","phone":"021",)"
                         R"("address":{"city":"","zip":"","country":"","street_1":"",)"
                         R"("street_2":""},"email":"","banner":"","gravatar":""})"
                       : "[]") +
               "}";
    }
    return out + "]}}";
}

QByteArray picture() {
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(QColor(230, 120, 90));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

double residentMiB() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() < 2 ? -1 : fields[1].toDouble() * 4096.0 / (1024.0 * 1024.0);
}

// Runs what the event loop has, deferred deletions included: outside exec() processEvents()
// leaves objects given to deleteLater() (finished replies, removed views) alone, so without this
// the benchmark would count as growth what the running app frees.
void pump(int rounds = 3) {
    for (int i = 0; i < rounds; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void paint(QWidget* window, QImage& image) {
    QPainter painter(&image);
    window->render(&painter);
}

// Scrolls the list from top to bottom in card-sized steps, painting each frame; the frame times.
std::vector<double> scrollThrough(SubCategoryVC* vc, QWidget* window, QImage& image, int frames) {
    toolkit::CollectionView* list = vc->collectionView;
    std::vector<double> ms;
    QElapsedTimer timer;
    list->setContentOffset(QPointF(0, 0));
    for (int i = 0; i < frames; ++i) {
        const qreal max = list->maximumContentOffset().y();
        qreal y = list->contentOffset().y() + 126;
        if (y > max)
            y = 0;
        timer.start();
        list->setContentOffset(QPointF(0, y));
        paint(window, image);
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
        pump(1); // pictures arrive between frames
    }
    return ms;
}

void report(const char* what, const char* figure, std::vector<double> ms, double goal) {
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2];
    const bool met = bench::reportBelow(figure, median, goal, "ms", 3);
    std::printf("%s\n  samples %zu  median %.3f ms  p95 %.3f ms  max %.3f ms  goal median < %.0f "
                "ms: %s\n",
                what, ms.size(), median, ms[size_t(double(ms.size()) * 0.95)], ms.back(), goal,
                met ? "met" : "MISSED");
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    Fonts::install();

    httplib::Server server;
    const QByteArray png = picture();
    std::atomic<int> port{0};
    std::string base;
    server.Post("/korvanaApi", [&](const httplib::Request& req, httplib::Response& res) {
        std::string body = productPage(std::atoi(req.get_param_value("page").c_str()));
        for (size_t at = body.find("{base}"); at != std::string::npos; at = body.find("{base}"))
            body.replace(at, 6, base);
        res.set_content(body, "application/json");
    });
    server.Get(R"(/images/.*)", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(png.constData(), size_t(png.size()), "image/png");
    });
    port = server.bind_to_any_port("127.0.0.1");
    base = "http://127.0.0.1:" + std::to_string(port.load());
    std::thread serving([&] { server.listen_after_bind(); });
    Service::setBaseURLForTesting(QString::fromStdString(base));
    toolkit::ImageLoader::shared().setDiskCacheDirectory(QString());
    // Low enough that 1,000 cards' pictures cannot all stay.
    toolkit::ImageLoader::shared().setMemoryCacheLimit(2LL * 1024 * 1024);

    toolkit::Window window;
    auto* vc = new SubCategoryVC();
    vc->id = 1;
    vc->name = QStringLiteral("موبایل");
    window.setRootViewController(new toolkit::NavigationController(vc));
    window.show();
    pump();
    QImage image(window.size(), QImage::Format_ARGB32_Premultiplied);

    // Grows the list to `count` products by showing its end, as a person scrolling would; false
    // when it stops short.
    auto growTo = [&](int count) {
        QElapsedTimer limit;
        limit.start();
        while (vc->items().size() < count && limit.elapsed() < 120000) {
            vc->collectionView->setContentOffset(vc->collectionView->maximumContentOffset());
            pump();
        }
        if (vc->items().size() >= count)
            return true;
        std::fprintf(stderr, "the list stopped at %lld products of %d\n",
                     static_cast<long long>(vc->items().size()), count);
        return false;
    };
    auto stopServing = [&] {
        server.stop();
        serving.join();
    };

    std::printf("memory after scrolling through the list (picture cache limit 2 MiB)\n");
    // RSS as the allocator holds it, and after it hands its free memory back (pictures are
    // decoded on worker threads, whose arenas keep what they freed).
    std::printf("  %8s  %6s  %13s  %8s  %13s\n", "products", "cells", "pictures MiB", "RSS MiB",
                "trimmed MiB");
    double first = 0;
    double last = 0;
    for (int count : {100, 400, 1000, 1000}) {
        if (!growTo(count)) {
            stopServing();
            return 1;
        }
        scrollThrough(vc, &window, image, count * 130 / 126 + 10);
        const double rss = residentMiB();
        malloc_trim(0);
        const double trimmed = residentMiB();
        if (first == 0)
            first = trimmed;
        last = trimmed;
        std::printf("  %8lld  %6d  %13.1f  %8.1f  %13.1f\n",
                    static_cast<long long>(vc->items().size()), vc->collectionView->cellCount(),
                    double(toolkit::ImageLoader::shared().memoryCacheUsed()) / (1024.0 * 1024.0),
                    rss, trimmed);
    }
    // Flat: what grows is the list's own records (a few KiB a product), not its pictures.
    const bool flat =
        bench::reportBelow("RSS growth 100 -> 1,000 products", last - first, 8, "MiB", 1);
    std::printf("  growth 100 -> 1,000 products %.1f MiB  goal < 8 MiB (pictures evicted): %s\n",
                last - first, flat ? "met" : "MISSED");
    if (!growTo(kPages * 8)) {
        stopServing();
        return 1;
    }
    std::printf("pages asked: %lld products held\n\n", static_cast<long long>(vc->items().size()));

    report("frame (1,000 products, 390x844, scroll + layout + paint)",
           "frame median, 1,000 products", scrollThrough(vc, &window, image, 1000), 8);

    // One page's answer to painted cards: decode, append, reload, paint. Each sample appends a
    // page to a fresh list so the cards on screen are the new ones.
    std::vector<double> pageMs;
    const QByteArray body = QByteArray::fromStdString(productPage(2))
                                .replace("{base}", QByteArray::fromStdString(base));
    for (int i = 0; i < 60; ++i) {
        vc->paging.restart();
        const ProductPaging::Ticket ticket = vc->paging.begin();
        QElapsedTimer timer;
        timer.start();
        const Result<SubCategoryParent> answer = decodeAnswer<SubCategoryParent>(body);
        vc->paging.finish(ticket, answer->newest.data);
        vc->collectionView->reloadData();
        paint(&window, image);
        pageMs.push_back(double(timer.nsecsElapsed()) / 1e6);
        pump(1);
    }
    report("\npage answer to painted cards (8 products)", "page answer to painted cards, median",
           pageMs, 16);

    stopServing();
    return bench::exitStatus();
}
