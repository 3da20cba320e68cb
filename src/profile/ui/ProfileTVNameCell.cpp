/*
 * Builds a white, unselectable table row with one centred bold label and a thin grey line, both
 * placed again by hand at every resize.
 */
#include "profile/ui/ProfileTVNameCell.h"

#include "toolkit/Label.h"
#include "ui/Fonts.h"

namespace korvana {

ProfileTVNameCell::ProfileTVNameCell(QWidget* parent)
    : toolkit::TableViewCell(QStringLiteral("ProfileTVNameCell"), parent) {
    setBackgroundColor(Qt::white);
    setSelectionStyle(SelectionStyle::None);
    nameLabel = new toolkit::Label(contentView());
    nameLabel->setTextAlignment(toolkit::TextAlignment::Center);
    nameLabel->setFont(Fonts::bold(14));
    separator = new QWidget(contentView());
    separator->setAutoFillBackground(true);
    QPalette p = separator->palette();
    p.setColor(QPalette::Window, QColor::fromRgbF(0.85f, 0.85f, 0.85f));
    separator->setPalette(p);
}

void ProfileTVNameCell::resizeEvent(QResizeEvent* event) {
    toolkit::TableViewCell::resizeEvent(event);
    // The maximum with 0 keeps the label's width from going negative in a row narrower than its
    // two 8-pixel margins.
    nameLabel->setGeometry(8, 0, std::max(0, width() - 16), height());
    separator->setGeometry(0, height() - 1, width(), 1);
}

} // namespace korvana
