// The longest the UI thread is blocked while a screen shows an answer with one field of 20 MB
// (the product's name, an attribute, its description or its seller's name): the answer
// decoded, the product page filled and painted, every row scrolled into view and painted, and
// the specifications screen pushed and painted. Each step is timed on its own; the goal is on the
// longest one (below 100 ms), since any step that long is a frozen screen.
//
//     bench_huge_text

#include "../tests/product/ProductJson.h"
#include "BenchReport.h"
#include "details/ui/ProductInfoVC.h"
#include "product/ui/ProductVC.h"
#include "records/JsonReader.h"
#include "records/product/ProductItem.h"
#include "toolkit/NavigationController.h"
#include "toolkit/TableView.h"
#include "toolkit/View.h"
#include "toolkit/Window.h"
#include "ui/Fonts.h"
#include "ui/Overlays.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string_view>

using namespace korvana;

namespace {

QString hugeText() {
    const QString word = QStringLiteral("مشخصات بلند ");
    const qsizetype bytes = word.toUtf8().size();
    QString out;
    out.reserve(word.size() * (20'000'000 / bytes + 1));
    for (qsizetype n = 0; n < 20'000'000; n += bytes)
        out += word;
    return out;
}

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

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Fonts::install();
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    const QString text = hugeText();

    double longest = 0;
    for (const char* where : {"name", "attribute", "description", "seller name"}) {
        const QByteArray body = answerWith(where, text);
        double worst = 0;
        const char* worstStep = "";
        // The decode is shown on its own too: the screens' share is the rest.
        double decodeMs = 0;
        double worstScreen = 0;
        const auto step = [&](const char* name, const std::function<void()>& run) {
            const double ms = milliseconds(run);
            if (ms > worst) {
                worst = ms;
                worstStep = name;
            }
            if (std::string_view(name) == "decode")
                decodeMs = ms;
            else
                worstScreen = std::max(worstScreen, ms);
        };

        toolkit::Window window;
        window.resize(390, 844);
        auto* page = new ProductVC();
        auto* nav = new toolkit::NavigationController(page);
        window.setRootViewController(nav);
        window.show();
        QCoreApplication::processEvents();
        toolkit::removeViewWithTag(page, messageViewTag);
        toolkit::removeViewWithTag(page, loadingViewTag);

        std::optional<Result<ProductItem>> decoded;
        step("decode", [&] { decoded.emplace(decodeAnswer<ProductItem>(body)); });
        if (!decoded->ok()) {
            std::fprintf(stderr, "decode failed: %s\n", qPrintable(decoded->failure().message));
            return 1;
        }
        step("fill and paint", [&] {
            page->productLoaded(std::move(*decoded));
            QCoreApplication::processEvents();
            window.repaint();
        });
        toolkit::TableView* table = page->tableView;
        for (int section = 0; section < table->numberOfSections(); ++section) {
            for (int row = 0; row < table->numberOfRows(section); ++row) {
                step("scroll and paint", [&] {
                    table->scrollToRow(toolkit::IndexPath{section, row},
                                       toolkit::TableView::ScrollPosition::Top, false);
                    QCoreApplication::processEvents();
                    window.repaint();
                });
            }
        }
        step("specifications", [&] {
            auto* info = new ProductInfoVC();
            info->name = page->item->name;
            info->items = page->item->attributes;
            nav->pushViewController(info, false);
            nav->completeTransition();
            QCoreApplication::processEvents();
            window.repaint();
        });
        std::printf("20 MB %-14s longest step %8.2f ms (%s); decode %8.2f ms, longest screen step "
                    "%8.2f ms\n",
                    where, worst, worstStep, decodeMs, worstScreen);
        longest = std::max(longest, worst);
    }
    bench::reportBelow("longest UI-thread step with a 20 MB field", longest, 100, "ms");
    return bench::exitStatus();
}
