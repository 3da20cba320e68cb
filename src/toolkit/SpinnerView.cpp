/*
 * Draws a rotating arc whose position is worked out from the time elapsed since construction.
 * Showing the widget starts a repeating timer that only requests repaints; each paint asks angle()
 * for the current rotation, and hiding the widget stops the timer. Because ticks aren't counted,
 * late frames or a hidden spell don't slow the turn.
 */
#include "toolkit/SpinnerView.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace korvana::toolkit {

SpinnerView::SpinnerView(const QColor& color, qreal radius, qreal lineWidth, QWidget* parent)
    : QWidget(parent)
    , m_color(color)
    , m_radius(std::max<qreal>(radius, 0))
    , m_lineWidth(std::max<qreal>(lineWidth, 0))
    , m_startMs(platform::Clock::shared().elapsedMs()) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const int side = int(std::ceil(2 * m_radius));
    setFixedSize(side, side);
}

double SpinnerView::angle() const {
    const qint64 t = platform::Clock::shared().elapsedMs() - m_startMs;
    // The second modulo keeps the result in 0 .. turnMs - 1 even if the clock reads earlier than
    // m_startMs: -250 becomes 750, which is 270 degrees.
    const qint64 inTurn = ((t % turnMs) + turnMs) % turnMs;
    return 360.0 * double(inTurn) / double(turnMs);
}

QSize SpinnerView::sizeHint() const {
    return size();
}

void SpinnerView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipRect(rect());
    p.translate(m_radius, m_radius);
    // QPainter turns clockwise for positive angles on screen (y grows downwards).
    p.rotate(angle());
    QPen pen(m_color, m_lineWidth, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // Half the stroke lies outside the arc's line; radius 10 with line width 2 gives r = 9, so the
    // outer edge lands on 10.
    const qreal r = m_radius - m_lineWidth / 2;
    // Starts at three o'clock and runs clockwise; drawArc counts counter-clockwise, hence the
    // negative span.
    p.drawArc(QRectF(-r, -r, 2 * r, 2 * r), 0, -int(arcDegrees * 16));
}

void SpinnerView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_ticker.isActive())
        m_ticker = platform::Clock::shared().every(frameMs, this, [this] { update(); });
}

void SpinnerView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    m_ticker.stop();
}

} // namespace korvana::toolkit
