/*
 * Shows one series of price data as a line, or a failure text when the chart module does not load.
 * The constructor decides which of the two widgets is made, and the other methods test the
 * pointers before use. Assigning `item` draws nothing by itself: setChartData() has to follow it.
 */
#include "product/ui/ProductTVChartCell.h"

#include "base/TextTable.h"
#include "product/ProductPage.h"
#include "product/ui/ProductIcons.h"
#include "toolkit/Label.h"
#include "toolkit/Layout.h"
#include "toolkit/LineChart.h"
#include "toolkit/ModuleLoader.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"

#include <algorithm>

namespace korvana {

ProductTVChartCell::ProductTVChartCell(QWidget* parent)
    : toolkit::TableViewCell(QStringLiteral("ProductTVChartCell"), parent) {
    setBackgroundColor(Qt::transparent);
    setSelectionStyle(SelectionStyle::None);
    bgView = new QWidget(contentView());
    bgView->setAutoFillBackground(true);
    QPalette p = bgView->palette();
    p.setColor(QPalette::Window, Qt::white);
    bgView->setPalette(p);
    // The loader's reason goes to the log; the box shows just the general error text.
    QString why;
    if (auto* module =
            toolkit::ModuleLoader::load<toolkit::ChartModule>(QStringLiteral("chart"), &why)) {
        chart = module->createLineChart(bgView);
        return;
    }
    qWarning("price chart: %s", qPrintable(why));
    failureLabel = new toolkit::Label(bgView);
    failureLabel->setFont(Fonts::regular(12));
    failureLabel->setTextColor(Qt::gray);
    failureLabel->setTextAlignment(toolkit::TextAlignment::Center);
    failureLabel->setText(localizedText(QStringLiteral("error")));
}

void ProductTVChartCell::setChartData() {
    if (!chart)
        return;
    // Clearing comes before the test for data, so a reused row whose product has no series shows
    // an empty chart, not the last product's line.
    chart->clear();
    if (!item || item->isEmpty())
        return;
    // front() needs a non-empty list, which the test above ensures.
    const auto& [name, values] = item->front();
    QPen pen(systemRedColor());
    pen.setWidthF(1.5);
    const QList<double> ys = ProductPage::chartPoints(values);
    QList<QPointF> points;
    points.reserve(ys.size());
    // The x value is the position in the list, so points are evenly spaced: 5, 9, 7 become (0, 5),
    // (1, 9), (2, 7).
    for (qsizetype i = 0; i < ys.size(); ++i)
        points.append(QPointF(double(i), ys[i]));
    chart->setSeries(name, points, pen, 4 /* a circle of radius 2 */, Fonts::regular(10));
}

QString ProductTVChartCell::seriesName() const {
    return chart ? chart->seriesName() : QString();
}

QList<QPointF> ProductTVChartCell::points() const {
    return chart ? chart->points() : QList<QPointF>();
}

void ProductTVChartCell::resizeEvent(QResizeEvent* event) {
    toolkit::TableViewCell::resizeEvent(event);
    QWidget* content = contentView();
    const int w = std::max(0, content->width() - 30);
    const int h = content->height();
    bgView->setGeometry(toolkit::Layout::directional(content, QRect(15, 0, w, h)));
    productBoxShadow(bgView, QSizeF(w, h));
    // Keeps 8 points free inside the box: a 330 by 200 box gives 314 by 184. The lower bound of 0
    // avoids negative sizes while the row is still tiny.
    const QRect inner(8, 8, std::max(0, w - 16), std::max(0, h - 16));
    if (chart)
        chart->setGeometry(inner);
    if (failureLabel)
        failureLabel->setGeometry(inner);
}

} // namespace korvana
