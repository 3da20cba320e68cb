#pragma once

#include "platform/Clock.h"

#include <QColor>
#include <QWidget>

namespace korvana::toolkit {

// A loading ring: an arc of 324 degrees with round caps and a 36-degree gap, turning clockwise
// once a second. The view is a clear square of side 2 * radius; the arc's centre line runs at
// radius - lineWidth / 2 so the stroke stays inside. The rotation follows Clock::shared(), so
// tests step it with a virtual clock; it only ticks while the view is shown.
class SpinnerView : public QWidget {
    Q_OBJECT
public:
    static constexpr double arcDegrees = 324.0;
    static constexpr qint64 turnMs = 1000;
    static constexpr qint64 frameMs = 16;

    SpinnerView(const QColor& color, qreal radius, qreal lineWidth, QWidget* parent = nullptr);

    QColor color() const { return m_color; }
    qreal radius() const { return m_radius; }
    qreal lineWidth() const { return m_lineWidth; }
    // The current clockwise rotation in degrees, [0, 360).
    double angle() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QColor m_color;
    qreal m_radius;
    qreal m_lineWidth;
    qint64 m_startMs;
    platform::Timer m_ticker;
};

} // namespace korvana::toolkit
