#pragma once

#include "toolkit/LineChart.h"

#include <QObject>

namespace korvana::modules {

// The chart module: line charts over Qt Charts.
class ChartPlugin : public QObject, public toolkit::ChartModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KORVANA_CHART_MODULE_IID)
    Q_INTERFACES(korvana::toolkit::ChartModule)
public:
    toolkit::LineChart* createLineChart(QWidget* parent) override;
};

} // namespace korvana::modules
