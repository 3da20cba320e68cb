/*
 * Turns a widget's layout direction into a text alignment; a null widget counts as left to right.
 */
#include "ui/Direction.h"

#include <QWidget>

namespace korvana {

toolkit::TextAlignment leadingTextAlignment(const QWidget* widget) {
    if (widget && widget->isRightToLeft())
        return toolkit::TextAlignment::Right;
    return toolkit::TextAlignment::Left;
}

} // namespace korvana
