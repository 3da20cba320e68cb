#pragma once

#include <QColor>

namespace korvana::toolkit {

// The phone platform's own colours, defined once: the toolkit's views start in them, and the
// app's colour list (ui/Colors) hands the same ones to screens.
inline QColor systemBlue() {
    return QColor(0x00, 0x7a, 0xff); // the default tint of buttons, fields and bars
}
inline QColor systemGray() {
    return QColor(142, 142, 147); // refresh control, page dots, secondary marks
}
inline QColor systemRed() {
    return QColor(0xff, 0x3b, 0x30); // badges, errors, the selected page dot
}
inline QColor hairline() {
    return QColor(0, 0, 0, 40); // the line under a navigation bar and over a tab bar
}
inline QColor separator() {
    return QColor(200, 199, 204); // between table rows
}
inline QColor selectedRow() {
    return QColor(209, 209, 214); // a selected table row
}
inline QColor controlBorder() {
    return QColor(0xe5, 0xe5, 0xea); // an off switch's outline
}
inline QColor barBackground() {
    return QColor(0xf8, 0xf8, 0xf8); // a tab bar no one has tinted
}
inline QColor scrollIndicator() {
    return QColor(0, 0, 0, 90); // the knob of a scroll indicator
}
inline QColor pageIndicator() {
    return QColor(255, 255, 255, 128); // the dots of the pages not shown
}

} // namespace korvana::toolkit
