#include "toolkit/PagerViewCell.h"

#include "toolkit/ImageView.h"
#include "toolkit/PagerView.h"

#include <QMouseEvent>
#include <QPainter>

namespace korvana::toolkit {

PagerViewCell::PagerViewCell(const QString& reuseIdentifier, QWidget* parent)
    : QWidget(parent)
    , m_reuseIdentifier(reuseIdentifier) {
    m_contentView = new QWidget(this);
    m_contentView->setObjectName(QStringLiteral("contentView"));
}

ImageView* PagerViewCell::imageView() {
    if (!m_imageView) {
        m_imageView = new ImageView(m_contentView);
        m_imageView->setGeometry(m_contentView->rect());
        m_imageView->show();
    }
    return m_imageView;
}

void PagerViewCell::setBackgroundColor(const QColor& color) {
    m_background = color;
    update();
}

void PagerViewCell::paintEvent(QPaintEvent*) {
    if (m_background.alpha() == 0)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), m_background);
}

void PagerViewCell::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_contentView->setGeometry(rect());
    if (m_imageView)
        m_imageView->setGeometry(m_contentView->rect());
}

void PagerViewCell::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_pressed = true;
    event->accept();
}

void PagerViewCell::mouseReleaseEvent(QMouseEvent* event) {
    const bool tapped = m_pressed && event->button() == Qt::LeftButton &&
                        rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (!tapped)
        return;
    QWidget* viewport = parentWidget();
    if (auto* pager = viewport ? qobject_cast<PagerView*>(viewport->parentWidget()) : nullptr)
        pager->cellTapped(this);
}

} // namespace korvana::toolkit
