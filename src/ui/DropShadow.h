#pragma once

#include <QColor>
#include <QPainterPath>
#include <QSize>
#include <QSizeF>

class QWidget;

namespace korvana {

// Gives a card view a soft shadow along path (in the view's coordinates): colour, blur radius,
// offset and opacity as a phone layer's shadow. The shadow is a sibling drawn right under the
// view that follows the view's geometry and visibility; its picture is rendered once per
// distinct path size and style and shared by every view that asks for the same, so a list of
// hundreds of cards costs a handful of pictures and one pixmap blit per card. A box (a path made
// by addRect or addRoundedRect) keeps the picture of a short box whose middle line is repeated,
// so its cost does not grow with its size. Calling it again on the same view replaces the
// shadow. The view needs a parent.
void dropShadow(QWidget* view, const QPainterPath& path, const QColor& color, qreal radius,
                const QSizeF& offset, float opacity);

// The size of the picture the view's shadow keeps, before stretching (empty without a shadow;
// for tests).
QSize dropShadowPictureSize(QWidget* view);

} // namespace korvana
