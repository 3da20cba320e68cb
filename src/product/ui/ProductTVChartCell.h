#pragma once

#include "records/product/ProductItem.h"
#include "toolkit/TableViewCell.h"

#include <optional>

class QChart;
class QChartView;

namespace korvana {

// A line chart of the first series of the product's price chart, in a white box. It takes no
// touches.
class ProductTVChartCell : public toolkit::TableViewCell {
    Q_OBJECT
public:
    explicit ProductTVChartCell(QWidget* parent = nullptr);

    std::optional<ProductChartQuantum::Series> item;
    QChartView* chart = nullptr;
    QWidget* bgView = nullptr;

    // Draws the first series of `item`, replacing what the chart showed.
    void setChartData();
    // The series drawn: its name and its points.
    QString seriesName() const;
    QList<QPointF> points() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace korvana
