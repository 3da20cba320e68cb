// Frame time and memory of a scrolling table of product-card rows.
//
// Frame: move the content offset by about a row, then lay out and paint the whole 390 x 844 table
// into an image, as one frame of a scroll. Reported: median and 95th percentile over many frames
// for 10,000 rows (goal: median under 8 ms, half a 60 Hz frame).
// Memory: tables of 100, 1,000 and 10,000 rows, each scrolled through; reported: the cell widgets
// alive and the process's resident memory (goal: flat as the row count grows: the same number of
// cells for every table, and under kFlatMiB more resident memory for 10,000 rows than for 100).
// Each goal is reported as met or MISSED, and a missed goal makes the program fail, so a script can
// run it and tell.

#include "BenchReport.h"
#include "toolkit/ImageView.h"
#include "toolkit/TableView.h"
#include "ui/Fonts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace korvana;
using namespace korvana::toolkit;
using namespace korvana::platform;

namespace {

constexpr int kWidth = 390;
constexpr int kHeight = 844;
constexpr qreal kRowHeight = 130;
constexpr double kMedianGoalMs = 8.0;
constexpr double kFlatMiB = 8.0;

QPixmap productPicture() {
    static const QPixmap picture = [] {
        QPixmap p(110, 110);
        p.fill(QColor(240, 240, 240));
        QPainter painter(&p);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(200, 60, 60));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QRectF(15, 15, 80, 80));
        return p;
    }();
    return picture;
}

class ProductCardCell : public TableViewCell {
public:
    ProductCardCell() {
        picture = new ImageView(contentView());
        picture->setContentMode(ImageView::ContentMode::ScaleAspectFit);
        title = new QLabel(contentView());
        subtitle = new QLabel(contentView());
        price = new QLabel(contentView());
        title->setFont(Fonts::bold(13));
        subtitle->setFont(Fonts::regular(12));
        price->setFont(Fonts::bold(12));
        subtitle->setStyleSheet(QStringLiteral("color: gray"));
        price->setStyleSheet(QStringLiteral("color: #c33"));
        setSelectionStyle(SelectionStyle::None);
    }
    void configure(int row) {
        picture->setImage(productPicture());
        title->setText(QStringLiteral("گوشی هوشمند نمونه شماره %1").arg(row));
        subtitle->setText(QStringLiteral("Sample smartphone %1").arg(row));
        price->setText(QStringLiteral("%1 تومان")
                           .arg(QLocale(QLocale::Persian).toString(1250000 + row * 1000)));
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        TableViewCell::resizeEvent(event);
        const int w = width();
        const bool rtl = isRightToLeft();
        const int pictureX = rtl ? w - 10 - 110 : 10;
        picture->setGeometry(pictureX, 10, 110, 110);
        const int textX = rtl ? 10 : 130;
        const int textW = w - 140;
        title->setGeometry(textX, 14, textW, 24);
        subtitle->setGeometry(textX, 44, textW, 20);
        price->setGeometry(textX, 90, textW, 22);
    }

private:
    ImageView* picture;
    QLabel* title;
    QLabel* subtitle;
    QLabel* price;
};

class Products : public TableViewDataSource, public TableViewDelegate {
public:
    explicit Products(int rows)
        : m_rows(rows) {}
    int numberOfRows(TableView*, int) override { return m_rows; }
    TableViewCell* cellForRow(TableView* table, const IndexPath& path) override {
        auto* cell = static_cast<ProductCardCell*>(
            table->dequeueReusableCell(QStringLiteral("ProductCardCell"), path));
        cell->configure(path.row);
        return cell;
    }
    qreal heightForRow(TableView*, const IndexPath&) override { return kRowHeight; }

private:
    int m_rows;
};

struct Table {
    explicit Table(int rows)
        : products(rows) {
        window.resize(kWidth, kHeight);
        table = new TableView(&window);
        table->setGeometry(window.rect());
        table->registerCell<ProductCardCell>(QStringLiteral("ProductCardCell"));
        table->setDataSource(&products);
        table->setDelegate(&products);
        table->reloadData();
        window.show();
        QCoreApplication::processEvents();
    }
    QWidget window;
    Products products;
    TableView* table = nullptr;
};

double residentMiB() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    if (fields.size() < 2)
        return -1;
    return fields[1].toDouble() * 4096.0 / (1024.0 * 1024.0);
}

// One frame: scroll by step (wrapping at the end), lay out, paint.
void frame(Table& t, QImage& image, qreal step) {
    const qreal max = t.table->maximumContentOffset().y();
    qreal y = t.table->contentOffset().y() + step;
    if (y > max)
        y = 0;
    t.table->setContentOffset(QPointF(0, y));
    QPainter painter(&image);
    t.table->render(&painter);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    Fonts::install();

    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);

    {
        Table t(10000);
        for (int i = 0; i < 60; ++i) // warm up: caches, glyphs, the reuse pool
            frame(t, image, kRowHeight * 0.97);
        constexpr int kFrames = 1000;
        std::vector<double> ms;
        ms.reserve(kFrames);
        QElapsedTimer timer;
        for (int i = 0; i < kFrames; ++i) {
            timer.start();
            frame(t, image, kRowHeight * 0.97);
            ms.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        std::sort(ms.begin(), ms.end());
        const double median = ms[ms.size() / 2];
        const double p95 = ms[size_t(double(ms.size()) * 0.95)];
        std::printf("frame (10,000 product rows, 390x844, layout + paint)\n");
        const bool met =
            bench::reportBelow("frame median, 10,000 rows", median, kMedianGoalMs, "ms", 3);
        std::printf(
            "  frames %d  median %.3f ms  p95 %.3f ms  max %.3f ms  goal median < %.0f ms: %s\n",
            kFrames, median, p95, ms.back(), kMedianGoalMs, met ? "met" : "MISSED");
    }

    std::printf("\nmemory after scrolling through the table\n");
    std::printf("  %8s  %10s  %10s  %12s\n", "rows", "live cells", "all cells", "RSS MiB");
    std::vector<int> cells;
    std::vector<double> resident;
    for (int rows : {100, 1000, 10000}) {
        auto t = std::make_unique<Table>(rows);
        for (int i = 0; i < 400; ++i)
            frame(*t, image, kRowHeight * 2.5);
        cells.push_back(t->table->cellCount());
        resident.push_back(residentMiB());
        std::printf("  %8d  %10lld  %10d  %12.1f\n", rows,
                    static_cast<long long>(t->table->visibleCells().size()), t->table->cellCount(),
                    resident.back());
    }
    const bool sameCells = bench::reportGoal(
        "cells for 100 / 1,000 / 10,000 rows",
        std::to_string(cells[0]) + " / " + std::to_string(cells[1]) + " / " +
            std::to_string(cells[2]),
        "the same for each",
        std::all_of(cells.begin(), cells.end(), [&](int n) { return n == cells[0]; }));
    // Without /proc the resident size reads -1 and only the cell count is judged.
    const double growth = resident.back() - resident.front();
    const bool flatMemory =
        resident.front() < 0
            ? bench::reportGoal("RSS growth 100 -> 10,000 rows", "unknown (no /proc)",
                                bench::limit("<", kFlatMiB, "MiB"), true)
            : bench::reportBelow("RSS growth 100 -> 10,000 rows", growth, kFlatMiB, "MiB", 1);
    std::printf(
        "  goal same cells for every table: %s  goal under %.0f MiB more for 10,000 rows: %s\n",
        sameCells ? "met" : "MISSED", kFlatMiB, flatMemory ? "met" : "MISSED");
    return bench::exitStatus();
}
