#pragma once

#include <QFont>
#include <QList>
#include <QPen>
#include <QPointF>
#include <QWidget>
#include <QtPlugin>

namespace korvana::toolkit {

// A line chart of one series with value axes, made by the chart module, so the program links no
// chart library until a chart shows. It takes no touches.
class LineChart : public QWidget {
public:
    using QWidget::QWidget;

    // Draws `points` (x ascending) as the one series, replacing what showed; axes and legend in
    // `font`, the line in `pen` with dots of `markerSize`.
    virtual void setSeries(const QString& name, const QList<QPointF>& points, const QPen& pen,
                           qreal markerSize, const QFont& font) = 0;
    virtual void clear() = 0;
    virtual QString seriesName() const = 0;
    virtual QList<QPointF> points() const = 0;
};

// The chart module's root object.
class ChartModule {
public:
    virtual ~ChartModule() = default;
    virtual LineChart* createLineChart(QWidget* parent) = 0;
};

} // namespace korvana::toolkit

#define KORVANA_CHART_MODULE_IID "org.korvana.ChartModule/1"
Q_DECLARE_INTERFACE(korvana::toolkit::ChartModule, KORVANA_CHART_MODULE_IID)
