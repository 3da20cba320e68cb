/*
 * Builds a line chart widget around a chart view that fills it and lets the mouse through. Each
 * setSeries() call discards the previous series and both axes and builds new ones, so the chart
 * holds at most one series. seriesName() and points() read back from the chart itself, as no
 * second copy of the data is kept here.
 */
#include "modules/chart/ChartPlugin.h"

#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QResizeEvent>
#include <QValueAxis>

#include <algorithm>

namespace korvana::modules {

namespace {

class QtLineChart final : public toolkit::LineChart {
public:
    explicit QtLineChart(QWidget* parent)
        : toolkit::LineChart(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        m_view = new QChartView(this);
        m_view->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_view->setRenderHint(QPainter::Antialiasing);
        m_view->setFrameShape(QFrame::NoFrame);
        QChart* c = m_view->chart();
        c->setMargins(QMargins(0, 0, 0, 0));
        c->setBackgroundRoundness(0);
        c->legend()->setAlignment(Qt::AlignBottom);
        c->setAnimationOptions(QChart::NoAnimation);
    }

    void setSeries(const QString& name, const QList<QPointF>& points, const QPen& pen,
                   qreal markerSize, const QFont& font) override {
        clear();
        QChart* c = m_view->chart();
        c->legend()->setFont(font);
        auto* series = new QLineSeries();
        series->setName(name);
        series->setPen(pen);
        series->setPointsVisible(true);
        series->setMarkerSize(markerSize);
        series->setPointLabelsVisible(false);
        double low = 0;
        double high = 0;
        double last = 0;
        for (qsizetype i = 0; i < points.size(); ++i) {
            const double y = points[i].y();
            low = i ? std::min(low, y) : y;
            high = i ? std::max(high, y) : y;
            last = points[i].x();
        }
        series->append(points);
        c->addSeries(series);
        auto* x = new QValueAxis();
        auto* yAxis = new QValueAxis();
        for (QValueAxis* axis : {x, yAxis}) {
            axis->setLabelsFont(font);
            axis->setLabelFormat(QStringLiteral("%.0f"));
        }
        // Runs from the first point's x to the last one's, without looking for extremes, so points
        // are expected in ascending x. With no points it is 0 to 1.
        x->setRange(points.isEmpty() ? 0 : points.front().x(), std::max(1.0, last));
        // A value axis needs at least two ticks, and eight is the cap: 5 points give 5 ticks, 30
        // give 8.
        x->setTickCount(int(std::clamp<qsizetype>(points.size(), 2, 8)));
        // Leaves a tenth of the spread free at both ends: values from 10 to 30 show as 8 to 32. A
        // flat line has no spread, so the margin is 1 and a constant 5 shows as 4 to 6.
        const double pad = high > low ? (high - low) * 0.1 : 1;
        yAxis->setRange(low - pad, high + pad);
        c->addAxis(x, Qt::AlignBottom);
        c->addAxis(yAxis, Qt::AlignLeft);
        // Attaching works only once the series and the axis both belong to the chart.
        series->attachAxis(x);
        series->attachAxis(yAxis);
    }

    void clear() override {
        QChart* c = m_view->chart();
        c->removeAllSeries();
        // Removing an axis hands it back to us.
        for (QAbstractAxis* axis : c->axes()) {
            c->removeAxis(axis);
            delete axis;
        }
    }

    QString seriesName() const override {
        const auto all = m_view->chart()->series();
        return all.isEmpty() ? QString() : all.front()->name();
    }

    QList<QPointF> points() const override {
        const auto all = m_view->chart()->series();
        if (all.isEmpty())
            return {};
        // The cast holds because setSeries() alone adds series, and it adds a QLineSeries.
        return static_cast<QLineSeries*>(all.front())->points();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        toolkit::LineChart::resizeEvent(event);
        m_view->setGeometry(rect());
    }

private:
    QChartView* m_view = nullptr;
};

} // namespace

toolkit::LineChart* ChartPlugin::createLineChart(QWidget* parent) {
    return new QtLineChart(parent);
}

} // namespace korvana::modules
