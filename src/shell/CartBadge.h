#pragma once

#include <QtGlobal>

namespace korvana {

namespace toolkit {
class ViewController;
}

// Sets the cart tab's badge of the tab bar that shows `screen` (from any of its tabs): the count
// as a decimal text, or no badge for 0. A screen outside a tab bar, or a tab bar of fewer than
// three tabs, changes nothing.
void updateCartBadge(toolkit::ViewController* screen, qint64 count);

} // namespace korvana
