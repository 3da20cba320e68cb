#pragma once

#include "records/product/ProductItem.h"
#include "toolkit/TableViewCell.h"

#include <optional>

namespace korvana {

namespace toolkit {
class Label;
class LineChart;
} // namespace toolkit

// A line chart of the first series of the product's price chart, in a white box. It takes no
// touches. The chart comes from the chart module, loaded with the first chart row; without it the
// box shows the failure text.
class ProductTVChartCell : public toolkit::TableViewCell {
    Q_OBJECT
public:
    explicit ProductTVChartCell(QWidget* parent = nullptr);

    std::optional<ProductChartQuantum::Series> item;
    // Null when the chart module could not be loaded; `failureLabel` shows then.
    toolkit::LineChart* chart = nullptr;
    toolkit::Label* failureLabel = nullptr;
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
