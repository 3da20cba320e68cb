#pragma once

class QWidget;

namespace korvana {

// The selection marker of the choice rows and cards: a 20 x 20 gray ring holding a 14 x 14 dot
// (tag 10), red for the chosen item and clear otherwise. The owner places the ring.
QWidget* makeSelectionRing(QWidget* parent);
// Paints the ring's dot.
void setRingSelected(QWidget* ring, bool selected);
// Whether the ring's dot shows the chosen colour (tests).
bool isRingSelected(const QWidget* ring);

} // namespace korvana
