// Frame time of the cart tab with 500 lines, and the cost of a quantity change.
//
// Frame: move the cart table's content offset by about a section's row, then lay out and paint
// the whole 390 x 844 screen into an image, as one frame of a scroll. Reported: median and 95th
// percentile (goal: median under 8 ms, half a 60 Hz frame).
// Quantity change: a tap on a line's plus or minus button, up to the rewritten total and price
// rows (goal: 95th percentile under 1 ms; no request, no reload).
// A missed goal makes the program fail.

#include "BenchReport.h"
#include "checkout/ui/CartTVCell.h"
#include "checkout/ui/CartVC.h"
#include "platform/UserDefaults.h"
#include "toolkit/Button.h"
#include "toolkit/NavigationController.h"
#include "toolkit/TableView.h"
#include "toolkit/View.h"
#include "toolkit/Window.h"
#include "ui/Fonts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace korvana;

namespace {

constexpr int kLines = 500;

CartItem cartOf(int lines) {
    CartItem cart;
    cart.status = true;
    CartItemData data;
    for (int i = 0; i < lines; ++i) {
        CartItemDataItem line;
        line.id = quint64(3001 + i);
        line.name = QStringLiteral("گوشی هوشمند نمونه شماره %1").arg(i);
        line.en_name = QStringLiteral("Sample smartphone %1").arg(i);
        line.quantity = 1 + i % 3;
        line.stock_quantity = i % 4 == 0 ? 0 : 10;
        line.in_stock = true;
        line.regular_price = ISQuantum::integer(1250000 + i * 1000);
        if (i % 2 == 0)
            line.sale_price = ISQuantum::string(QString::number(990000 + i * 1000));
        data.items.append(line);
    }
    data.total.total = 1;
    cart.data = data;
    return cart;
}

double median(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

double percentile95(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return ms[size_t(double(ms.size()) * 0.95)];
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    Fonts::install();
    platform::MemoryUserDefaults defaults;
    platform::UserDefaults::setStandard(&defaults);
    defaults.setValue(QStringLiteral("Currency"), QStringLiteral("تومان"));

    toolkit::Window window;
    window.resize(390, 844);
    auto* cartVC = new CartVC();
    // The cart is filled here, not loaded: the first appearance keeps what it shows.
    cartVC->isNavigatedToLogin = true;
    auto* nav = new toolkit::NavigationController(cartVC);
    window.setRootViewController(nav);
    window.show();
    QCoreApplication::processEvents();
    cartVC->item = cartOf(kLines);
    cartVC->tableView->reloadData();
    cartVC->topView->show();
    cartVC->acceptButton->show();
    QCoreApplication::processEvents();

    QImage image(window.size(), QImage::Format_ARGB32_Premultiplied);
    toolkit::TableView* table = cartVC->tableView;
    auto frame = [&] {
        const qreal max = table->maximumContentOffset().y();
        qreal y = table->contentOffset().y() + 127;
        if (y > max)
            y = 0;
        table->setContentOffset(QPointF(0, y));
        QPainter painter(&image);
        window.render(&painter);
    };
    for (int i = 0; i < 60; ++i)
        frame();
    std::vector<double> frames;
    QElapsedTimer timer;
    for (int i = 0; i < 1000; ++i) {
        timer.start();
        frame();
        frames.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::printf("frame (cart of %d lines, %d sections, %lld rows on screen, 390x844, layout + "
                "paint)\n",
                kLines, table->numberOfSections(),
                static_cast<long long>(table->visibleCells().size()));
    const bool smooth = bench::reportBelow("frame median, 500 lines", median(frames), 8.0, "ms", 3);
    std::printf("  frames %zu  median %.3f ms  p95 %.3f ms  goal median < 8 ms: %s\n",
                frames.size(), median(frames), percentile95(frames), smooth ? "met" : "MISSED");

    // A quantity change on a line on screen: plus, then minus, alternately.
    table->setContentOffset(QPointF(0, 0));
    QCoreApplication::processEvents();
    auto* cell = qobject_cast<CartTVCell*>(table->cellForRow(toolkit::IndexPath{0, 0}));
    if (!cell) {
        std::printf("no line on screen\n");
        return 1;
    }
    std::vector<double> changes;
    for (int i = 0; i < 2000; ++i) {
        timer.start();
        if (i % 2 == 0)
            cartVC->plusButtonTapped(cell->plusButton);
        else
            cartVC->minusButtonTapped(cell->minusButton);
        changes.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::printf("quantity change to updated totals (%d lines)\n", kLines);
    const bool quick =
        bench::reportBelow("quantity change to totals, p95", percentile95(changes), 1.0, "ms", 4);
    std::printf("  changes %zu  median %.4f ms  p95 %.4f ms  goal < 1 ms: %s\n", changes.size(),
                median(changes), percentile95(changes), quick ? "met" : "MISSED");
    platform::UserDefaults::setStandard(nullptr);
    return bench::exitStatus();
}
