/*
 * Paints a tinted, rounded box and keeps a translucent content widget stretched over it. The
 * radius is used twice, for the painted box and for the clip, so both are set together.
 */
#include "toolkit/BlurView.h"

#include "toolkit/Layout.h"

#include <QPainter>

namespace korvana::toolkit {

BlurView::BlurView(QWidget* parent)
    : QWidget(parent) {
    m_content = new QWidget(this);
    m_content->setAttribute(Qt::WA_TranslucentBackground);
}

void BlurView::setCornerRadius(qreal radius) {
    // A negative radius counts as 0.
    m_radius = std::max<qreal>(0, radius);
    Layout::setRoundedClip(this, m_radius);
    update();
}

void BlurView::setTint(const QColor& color) {
    m_tint = color;
    update();
}

void BlurView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    Layout::paintBox(p, QRectF(rect()), m_tint, m_radius);
}

void BlurView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_content->setGeometry(rect());
}

} // namespace korvana::toolkit
