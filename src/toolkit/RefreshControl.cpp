/*
 * Turns a pull into a growing arc and, at full distance, into a spinning ring. The scroll view
 * feeds it through pulled and dragEnded; a full pull and the begin and end calls all meet in
 * setRefreshing, which runs the timer and tells the scroll view.
 */
#include "toolkit/RefreshControl.h"

#include "toolkit/ScrollView.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace korvana::toolkit {

namespace {
constexpr qint64 kFrameMs = 16;
constexpr qreal kTurnsPerSecond = 1.0;
constexpr qreal kRadius = 10;
constexpr qreal kLineWidth = 2.5;
} // namespace

RefreshControl::RefreshControl(QWidget* parent)
    : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(0, kHeight);
}

void RefreshControl::beginRefreshing() {
    setRefreshing(true, false);
}

void RefreshControl::endRefreshing() {
    setRefreshing(false, false);
}

void RefreshControl::setTintColor(const QColor& color) {
    m_tint = color;
    update();
}

void RefreshControl::onValueChanged(std::function<void()> fn) {
    if (fn)
        connect(this, &RefreshControl::valueChanged, this, std::move(fn));
}

void RefreshControl::pulled(qreal distance) {
    if (m_refreshing)
        return;
    m_progress = std::clamp(distance / kHeight, 0.0, 1.0);
    update();
    // Disarming lasts until dragEnded, so if refreshing ends while the finger still holds the
    // content down, the same pull cannot start another.
    if (m_armed && distance >= kHeight) {
        m_armed = false;
        setRefreshing(true, true);
    }
}

void RefreshControl::dragEnded() {
    m_armed = true;
    if (!m_refreshing) {
        m_progress = 0;
        update();
    }
}

void RefreshControl::setRefreshing(bool refreshing, bool byUser) {
    // A repeated call changes nothing, so no second timer starts and no second signal goes out.
    if (refreshing == m_refreshing)
        return;
    m_refreshing = refreshing;
    if (refreshing) {
        m_progress = 1;
        m_spin = platform::Clock::shared().every(kFrameMs, this, [this] {
            // Each tick adds 5.76 degrees (360 × 16 / 1000), and fmod keeps the angle below a full
            // turn.
            m_angle = std::fmod(m_angle + 360.0 * kTurnsPerSecond * kFrameMs / 1000.0, 360.0);
            update();
        });
    } else {
        m_spin.stop();
        m_progress = 0;
        m_angle = 0;
    }
    update();
    if (m_scrollView)
        m_scrollView->refreshControlChanged();
    // Emitted last, so a handler that calls endRefreshing at once finds the state complete.
    if (refreshing && byUser)
        Q_EMIT valueChanged();
}

void RefreshControl::paintEvent(QPaintEvent*) {
    if (m_progress <= 0 && !m_refreshing)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(m_tint, kLineWidth, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(pen);
    const QPointF centre(width() / 2.0, height() / 2.0);
    const QRectF circle(centre.x() - kRadius, centre.y() - kRadius, 2 * kRadius, 2 * kRadius);
    // A growing arc while pulled, a turning 0.9-turn ring while refreshing.
    const qreal span = (m_refreshing ? 0.9 : 0.9 * m_progress) * 360.0;
    // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock; 90 is the top
    // and a negative span runs clockwise. Half a pull spans 162 degrees, passed as -2592.
    const int startAngle = int((90.0 - m_angle) * 16);
    painter.drawArc(circle, startAngle, -int(span * 16));
}

} // namespace korvana::toolkit
