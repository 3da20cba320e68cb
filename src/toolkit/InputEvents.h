#pragma once

#include <QEvent>

class QKeyEvent;
class QWidget;

namespace korvana::toolkit {

// Whether the event is something a person does to the window (mouse, touch, wheel, keys, input
// methods, gestures) rather than something the program does to it (paint, layout, timers).
bool isUserInputEvent(QEvent::Type type);

// Whether the key presses a focused control: Enter, Return, Space or Select.
bool isPressKey(const QKeyEvent* event);
// Enter or Return without modifiers, which press our buttons and switches as Space does.
bool isEnterPress(const QKeyEvent* event);

// A desktop is faster than a finger: one double click is one tap and a held key is one press.
// Installed on a control that acts on a tap (button, switch, cell, tab bar), this keeps from it
// the second press of a double click, together with the release that ends it and a third press
// that follows at once, and the repeats of a held Enter or Space. Call it once, when the control
// is made.
void activateOncePerPress(QWidget* control);

} // namespace korvana::toolkit
