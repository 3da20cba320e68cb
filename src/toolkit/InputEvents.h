#pragma once

#include <QEvent>

namespace korvana::toolkit {

// Whether the event is something a person does to the window (mouse, touch, wheel, keys, input
// methods, gestures) rather than something the program does to it (paint, layout, timers).
bool isUserInputEvent(QEvent::Type type);

} // namespace korvana::toolkit
