#pragma once

#include <QPointer>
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

// A layer over the screens (a presented sheet, an alert, a drop-down list) takes the keyboard
// focus while it shows, so that Enter, Space and Escape reach it and not the page under it, and
// gives it back when it closes.
struct FocusReturn {
    QPointer<QWidget> widget; // where the focus was; none when nowhere or already in the layer
    bool byKeyboard = false;  // whether the keyboard had put it there
};
FocusReturn takeFocus(QWidget* layer);
// Call before the layer hides (hiding hands the focus on by itself). The focus goes back only
// when it is still in the layer (or nowhere) and the widget can take it; else it leaves the
// layer.
void giveFocusBack(QWidget* layer, const FocusReturn& back);

} // namespace korvana::toolkit
