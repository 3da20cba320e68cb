#include "product/ui/ProductTVChartCell.h"

#include "product/ProductPage.h"
#include "product/ui/ProductIcons.h"
#include "toolkit/Layout.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"

#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QValueAxis>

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
    chart = new QChartView(bgView);
    chart->setAttribute(Qt::WA_TransparentForMouseEvents);
    chart->setRenderHint(QPainter::Antialiasing);
    chart->setFrameShape(QFrame::NoFrame);
    chart->chart()->setMargins(QMargins(0, 0, 0, 0));
    chart->chart()->setBackgroundRoundness(0);
    chart->chart()->legend()->setFont(Fonts::regular(10));
    chart->chart()->legend()->setAlignment(Qt::AlignBottom);
    chart->chart()->setAnimationOptions(QChart::NoAnimation);
}

void ProductTVChartCell::setChartData() {
    QChart* c = chart->chart();
    c->removeAllSeries();
    // Removing an axis hands it back to us.
    for (QAbstractAxis* axis : c->axes()) {
        c->removeAxis(axis);
        delete axis;
    }
    if (!item || item->isEmpty())
        return;
    const auto& [name, values] = item->front();
    auto* series = new QLineSeries();
    series->setName(name);
    QPen pen(systemRedColor());
    pen.setWidthF(1.5);
    series->setPen(pen);
    series->setPointsVisible(true);
    series->setMarkerSize(4); // a circle of radius 2
    series->setPointLabelsVisible(false);
    const QList<double> ys = ProductPage::chartPoints(values);
    double low = 0;
    double high = 0;
    for (qsizetype i = 0; i < ys.size(); ++i) {
        series->append(double(i), ys[i]);
        low = i ? std::min(low, ys[i]) : ys[i];
        high = i ? std::max(high, ys[i]) : ys[i];
    }
    c->addSeries(series);
    auto* x = new QValueAxis();
    auto* y = new QValueAxis();
    for (QValueAxis* axis : {x, y}) {
        axis->setLabelsFont(Fonts::regular(10));
        axis->setLabelFormat(QStringLiteral("%.0f"));
    }
    x->setRange(0, std::max<qsizetype>(1, ys.size() - 1));
    x->setTickCount(int(std::clamp<qsizetype>(ys.size(), 2, 8)));
    const double pad = high > low ? (high - low) * 0.1 : 1;
    y->setRange(low - pad, high + pad);
    c->addAxis(x, Qt::AlignBottom);
    c->addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
}

QString ProductTVChartCell::seriesName() const {
    const auto all = chart->chart()->series();
    return all.isEmpty() ? QString() : all.front()->name();
}

QList<QPointF> ProductTVChartCell::points() const {
    const auto all = chart->chart()->series();
    if (all.isEmpty())
        return {};
    return static_cast<QLineSeries*>(all.front())->points();
}

void ProductTVChartCell::resizeEvent(QResizeEvent* event) {
    toolkit::TableViewCell::resizeEvent(event);
    QWidget* content = contentView();
    const int w = std::max(0, content->width() - 30);
    const int h = content->height();
    bgView->setGeometry(toolkit::Layout::directional(content, QRect(15, 0, w, h)));
    productBoxShadow(bgView, QSizeF(w, h));
    chart->setGeometry(8, 8, std::max(0, w - 16), std::max(0, h - 16));
}

} // namespace korvana
