/*
 * Lays out one attribute row by hand: two labels and two thin lines, placed again whenever the
 * content view is laid out. The key column takes its width from keyWidth and the value column gets
 * what is left.
 */
#include "details/ui/ProductInfoTVCell.h"

#include "base/Setting.h"
#include "toolkit/Label.h"
#include "toolkit/Layout.h"
#include "ui/Colors.h"
#include "ui/Direction.h"
#include "ui/Fonts.h"

#include <cmath>

namespace korvana {

namespace {

toolkit::Label* columnLabel(QWidget* parent) {
    auto* label = new toolkit::Label(QString(), parent);
    label->setTextColor(systemGrayColor());
    label->setFont(Fonts::bold(12));
    label->setNumberOfLines(0);
    label->setTextAlignment(leadingTextAlignment(label));
    return label;
}

QWidget* line(QWidget* parent) {
    auto* view = new QWidget(parent);
    // A plain QWidget does not paint its palette's window colour unless this is on, and the line
    // would not show.
    view->setAutoFillBackground(true);
    QPalette p = view->palette();
    p.setColor(QPalette::Window, appGrayColor());
    view->setPalette(p);
    return view;
}

} // namespace

ProductInfoTVCell::ProductInfoTVCell(QWidget* parent)
    : toolkit::TableViewCell(QString(), parent) {
    setSelectionStyle(SelectionStyle::None);
    keyLabel = columnLabel(contentView());
    valueLabel = columnLabel(contentView());
    vSeparator = line(contentView());
    hSeparator = line(contentView());
    toolkit::Layout::onLayout(contentView(), [this] {
        QWidget* view = contentView();
        const Qt::LayoutDirection dir = view->layoutDirection();
        const int w = view->width();
        const int h = view->height();
        const int keyW = int(std::lround(keyWidth(w)));
        auto place = [&](QWidget* child, int x, int width) {
            child->setGeometry(toolkit::Layout::directional(QRect(x, 0, width, h), w, dir));
        };
        place(keyLabel, 8, keyW);
        // Half a point drawn as one pixel, so the line shows at every scale.
        place(hSeparator, 8 + keyW + 8, 1);
        // In a row 400 wide the key runs from 8 to 152, the line stands at 160, and the value
        // starts at 169 and is 223 wide. The qMax keeps a very narrow row from giving a negative
        // width.
        const int valueX = 8 + keyW + 8 + 1 + 8;
        place(valueLabel, valueX, qMax(0, w - valueX - 8));
        // It spans the whole width, so it needs no mirroring for the layout direction.
        vSeparator->setGeometry(0, h - 1, w, 1);
    });
}

} // namespace korvana
