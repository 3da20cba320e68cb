#pragma once

#include <QWidget>

namespace korvana::toolkit {

// View tags: an integer carried by a widget, by which screens find their overlays again.
// 0 means "no tag", as on the phone.
void setTag(QWidget* view, int tag);
int tag(const QWidget* view);
// The first view with the tag in view's hierarchy: view itself first, then its children depth
// first in stacking order (oldest child first). nullptr when none.
QWidget* viewWithTag(QWidget* view, int tag);
// Takes view out of its parent's hierarchy at once, so the next look-up finds the next one, and
// frees it later, since the caller may be running inside one of its handlers.
void removeFromSuperview(QWidget* view);
// Removes the first view found by viewWithTag; returns whether one was found.
bool removeViewWithTag(QWidget* view, int tag);

// Whether view should show where the keyboard is: it has the focus and the focus last moved by
// the keyboard (Tab and the like), not by a tap or by a screen closing over it.
bool showsKeyboardFocus(const QWidget* view);

} // namespace korvana::toolkit
