/*
 * Paints a table row in two layers over what ReusableCell draws: a selection fill across the whole
 * cell, then a one-pixel separator at the bottom edge. The setters store a flag or style and
 * schedule a repaint; paintEvent() turns that state into pixels.
 */
#include "toolkit/TableViewCell.h"

#include "toolkit/SystemColors.h"

#include <QPainter>
#include <QStyle>

namespace korvana::toolkit {

namespace {
const QColor kSelectionColor = selectedRow();
const QColor kSeparatorColor = separator();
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
    // With style None the cell keeps its selected flag, so isSelected() may be true while no
    // highlight shows.
    const bool selected = m_selected && m_selectionStyle != SelectionStyle::None;
    if (!selected && !m_separatorVisible)
        return;
    QPainter painter(this);
    if (selected)
        painter.fillRect(rect(), kSelectionColor);
    // In a left-to-right cell of 320 by 44 the line covers x 15 to 319 at y 43; right-to-left,
    // visualRect() mirrors it to x 0 to 304.
    if (m_separatorVisible) {
        // Inset at the leading side, as the text it sits under.
        const QRect line(kSeparatorInset, height() - 1, width() - kSeparatorInset, 1);
        painter.fillRect(QStyle::visualRect(layoutDirection(), rect(), line), kSeparatorColor);
    }
}

} // namespace korvana::toolkit
