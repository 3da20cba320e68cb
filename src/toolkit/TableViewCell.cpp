#include "toolkit/TableViewCell.h"

#include <QPainter>

namespace korvana::toolkit {

namespace {
const QColor kSelectionColor(209, 209, 214);
const QColor kSeparatorColor(200, 199, 204);
constexpr int kSeparatorInset = 15; // from the leading edge
} // namespace

TableViewCell::TableViewCell(const QString& reuseIdentifier, QWidget* parent)
    : ReusableCell(reuseIdentifier, Qt::white, parent) {}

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

void TableViewCell::setSeparatorVisible(bool visible) {
    if (visible == m_separatorVisible)
        return;
    m_separatorVisible = visible;
    update();
}

void TableViewCell::paintEvent(QPaintEvent* event) {
    ReusableCell::paintEvent(event);
    const bool selected = m_selected && m_selectionStyle != SelectionStyle::None;
    if (!selected && !m_separatorVisible)
        return;
    QPainter painter(this);
    if (selected)
        painter.fillRect(rect(), kSelectionColor);
    if (m_separatorVisible) {
        const int left = isRightToLeft() ? 0 : kSeparatorInset;
        const int right = isRightToLeft() ? width() - kSeparatorInset : width();
        painter.fillRect(QRect(left, height() - 1, right - left, 1), kSeparatorColor);
    }
}

} // namespace korvana::toolkit
