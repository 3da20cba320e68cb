/*
 * Builds the labels and separators that the payment cells share, and places a key and value pair
 * on one line. Cells create the pieces in their constructors and position them on resize.
 */
#include "checkout/ui/PaymentLines.h"

#include "toolkit/Label.h"
#include "toolkit/Layout.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"

namespace korvana {

toolkit::Label* PaymentLines::label(QWidget* parent, const QColor& color, const QString& text) {
    auto* l = new toolkit::Label(text, parent);
    l->setFont(Fonts::bold(12));
    l->setTextColor(color);
    return l;
}

QWidget* PaymentLines::separator(QWidget* parent, qreal alpha) {
    auto* line = new QWidget(parent);
    // A plain widget paints its palette's Window color only with auto fill on; without this the
    // line would stay invisible.
    line->setAutoFillBackground(true);
    QPalette p = line->palette();
    QColor color = appGrayColor();
    color.setAlphaF(float(alpha));
    p.setColor(QPalette::Window, color);
    line->setPalette(p);
    return line;
}

void PaymentLines::placePair(toolkit::Label* key, toolkit::Label* value, int top, int height,
                             int width, Qt::LayoutDirection dir) {
    using toolkit::Layout;
    // Each side gets half the width less its 15 margin: at width 320, half is 145, the key spans
    // 15 to 160 and the value 160 to 305.
    const int half = std::max(0, width / 2 - 15);
    key->setTextAlignment(toolkit::TextAlignment::Natural);
    key->setGeometry(Layout::directional(QRect(15, top, half, height), width, dir));
    // The value reads from the trailing edge inwards.
    value->setTextAlignment(dir == Qt::RightToLeft ? toolkit::TextAlignment::Left
                                                   : toolkit::TextAlignment::Right);
    value->setGeometry(
        Layout::directional(QRect(width - 15 - half, top, half, height), width, dir));
}

} // namespace korvana
