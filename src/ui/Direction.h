#pragma once

#include "toolkit/Label.h"

class QWidget;

namespace korvana {

// Where a text starts in `widget`'s own layout direction: at the right in a right-to-left widget,
// else at the left. Screens and cells ask their widget, never the stored language, so they follow
// the direction the toolkit lays them out in.
toolkit::TextAlignment leadingTextAlignment(const QWidget* widget);

} // namespace korvana
