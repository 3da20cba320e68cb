#include "toolkit/TableViewCell.h"

#include "toolkit/TableView.h"

#include <QMouseEvent>
#include <QPainter>

namespace korvana::toolkit {

namespace {
const QColor kSelectionColor(209, 209, 214);
const QColor kSeparatorColor(200, 199, 204);
constexpr int kSeparatorInset = 15; // from the leading edge
} // namespace

TableViewCell::TableViewCell(const QString& reuseIdentifier, QWidget* parent)
    : QWidget(parent)
    , m_reuseIdentifier(reuseIdentifier) {
    m_contentView = new QWidget(this);
    m_contentView->setObjectName(QStringLiteral("contentView"));
}

void TableViewCell::setSelectionStyle(SelectionStyle style) {
    m_selectionStyle = style;
    update();
}

void TableViewCell::setSelected(bool selected) {
    if (selected == m_selected)
        return;
    m_selected = selected;
    update();
}

void TableViewCell::setBackgroundColor(const QColor& color) {
    m_background = color;
    update();
}

void TableViewCell::setSeparatorVisible(bool visible) {
    if (visible == m_separatorVisible)
        return;
    m_separatorVisible = visible;
    update();
}

void TableViewCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (m_background.alpha() > 0)
        painter.fillRect(rect(), m_background);
    if (m_selected && m_selectionStyle != SelectionStyle::None)
        painter.fillRect(rect(), kSelectionColor);
    if (m_separatorVisible) {
        const int left = isRightToLeft() ? 0 : kSeparatorInset;
        const int right = isRightToLeft() ? width() - kSeparatorInset : width();
        painter.fillRect(QRect(left, height() - 1, right - left, 1), kSeparatorColor);
    }
}

void TableViewCell::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_contentView->setGeometry(rect());
}

void TableViewCell::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_pressed = true;
    event->accept();
}

void TableViewCell::mouseReleaseEvent(QMouseEvent* event) {
    const bool tapped = m_pressed && event->button() == Qt::LeftButton &&
                        rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (!tapped)
        return;
    QWidget* viewport = parentWidget();
    if (auto* table = viewport ? qobject_cast<TableView*>(viewport->parentWidget()) : nullptr)
        table->cellTapped(this);
}

} // namespace korvana::toolkit
