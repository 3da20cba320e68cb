#include "ui/rows/HomeCategoryCVCell.h"

#include "base/HomeLayout.h"
#include "toolkit/Label.h"
#include "ui/Fonts.h"

#include <QPainter>

namespace korvana {

HomeCategoryCVCell::HomeCategoryCVCell(QWidget* parent)
    : toolkit::CollectionViewCell(QString(), parent) {
    // The pill is painted, not clipped: a widget mask has no partial pixels, so its round ends
    // would be jagged.
    setBackgroundColor(Qt::transparent);
    label = new toolkit::Label(contentView());
    label->setBackgroundColor(Qt::transparent);
    label->setNumberOfLines(1);
    label->setTextAlignment(toolkit::TextAlignment::Center);
    label->setTextColor(Qt::white);
    label->setFont(Fonts::bold(HomeLayout::chipFontSize));
}

void HomeCategoryCVCell::resizeEvent(QResizeEvent* event) {
    toolkit::CollectionViewCell::resizeEvent(event);
    label->setGeometry(contentView()->rect());
}

void HomeCategoryCVCell::paintEvent(QPaintEvent*) {
    // A pill: the corners are half the chip's height, drawn with smooth edges.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(pillColor());
    const qreal radius = height() / 2.0;
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
}

QColor HomeCategoryCVCell::pillColor() {
    return QColor::fromRgbF(0.08f, 0.68f, 0.27f);
}

} // namespace korvana
