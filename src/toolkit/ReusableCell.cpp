#include "toolkit/ReusableCell.h"

#include <QMouseEvent>
#include <QPainter>

namespace korvana::toolkit {

ReusableCell::ReusableCell(const QString& reuseIdentifier, const QColor& background,
                           QWidget* parent)
    : QWidget(parent)
    , m_reuseIdentifier(reuseIdentifier)
    , m_contentView(new QWidget(this))
    , m_background(background) {
    m_contentView->setObjectName(QStringLiteral("contentView"));
}

ReusableCell::~ReusableCell() {
    if (m_onDestroy)
        m_onDestroy();
}

void ReusableCell::setBackgroundColor(const QColor& color) {
    m_background = color;
    update();
}

void ReusableCell::paintEvent(QPaintEvent*) {
    if (m_background.alpha() == 0)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), m_background);
}

void ReusableCell::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_contentView->setGeometry(rect());
}

void ReusableCell::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_pressed = true;
    event->accept();
}

void ReusableCell::mouseReleaseEvent(QMouseEvent* event) {
    const bool tapped = m_pressed && event->button() == Qt::LeftButton &&
                        rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (tapped && m_onTap) {
        // The list may reload (and hand this cell to another row) from its delegate's answer.
        const auto onTap = m_onTap;
        onTap();
    }
}

} // namespace korvana::toolkit
