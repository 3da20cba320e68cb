#include "toolkit/CollectionViewCell.h"

#include "toolkit/CollectionView.h"

#include <QMouseEvent>
#include <QPainter>

namespace korvana::toolkit {

CollectionViewCell::CollectionViewCell(const QString& reuseIdentifier, QWidget* parent)
    : QWidget(parent)
    , m_reuseIdentifier(reuseIdentifier) {
    m_contentView = new QWidget(this);
    m_contentView->setObjectName(QStringLiteral("contentView"));
}

void CollectionViewCell::setBackgroundColor(const QColor& color) {
    m_background = color;
    update();
}

void CollectionViewCell::paintEvent(QPaintEvent*) {
    if (m_background.alpha() == 0)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), m_background);
}

void CollectionViewCell::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_contentView->setGeometry(rect());
}

void CollectionViewCell::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_pressed = true;
    event->accept();
}

void CollectionViewCell::mouseReleaseEvent(QMouseEvent* event) {
    const bool tapped = m_pressed && event->button() == Qt::LeftButton &&
                        rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (!tapped)
        return;
    QWidget* viewport = parentWidget();
    if (auto* view = viewport ? qobject_cast<CollectionView*>(viewport->parentWidget()) : nullptr)
        view->cellTapped(this);
}

} // namespace korvana::toolkit
