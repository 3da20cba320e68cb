#include "ui/rows/HomeCategoryCVCell.h"

#include "home/HomeLayout.h"
#include "toolkit/Label.h"
#include "toolkit/Layout.h"
#include "ui/Fonts.h"

namespace korvana {

HomeCategoryCVCell::HomeCategoryCVCell(QWidget* parent)
    : toolkit::CollectionViewCell(QString(), parent) {
    setBackgroundColor(QColor::fromRgbF(0.08f, 0.68f, 0.27f));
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
    // A pill: the corners are half the chip's height.
    toolkit::Layout::setRoundedClip(this, height() / 2.0);
}

} // namespace korvana
