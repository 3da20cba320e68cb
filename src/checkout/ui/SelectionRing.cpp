/*
 * Builds a round marker from two nested labels and keeps its state only in the inner label's
 * background colour, which the setter writes and the getter compares.
 */
#include "checkout/ui/SelectionRing.h"

#include "toolkit/Label.h"
#include "toolkit/View.h"
#include "ui/Colors.h"

namespace korvana {

namespace {
constexpr int kDotTag = 10;
}

QWidget* makeSelectionRing(QWidget* parent) {
    auto* ring = new toolkit::Label(parent);
    ring->setCornerRadius(10);
    ring->setClipsToBounds(true);
    ring->setBorder(2, appGrayColor());
    ring->resize(20, 20);
    auto* dot = new toolkit::Label(ring);
    dot->setCornerRadius(7);
    dot->setClipsToBounds(true);
    // An offset of 3 centres the dot: 3 + 14 + 3 = 20. Each radius is half its label's side, which
    // makes both circles.
    dot->setGeometry(3, 3, 14, 14);
    dot->setBackgroundColor(Qt::transparent);
    toolkit::setTag(dot, kDotTag);
    return ring;
}

void setRingSelected(QWidget* ring, bool selected) {
    if (auto* dot = qobject_cast<toolkit::Label*>(toolkit::viewWithTag(ring, kDotTag)))
        dot->setBackgroundColor(selected ? appRedColor() : QColor(Qt::transparent));
}

bool isRingSelected(const QWidget* ring) {
    auto* dot =
        qobject_cast<toolkit::Label*>(toolkit::viewWithTag(const_cast<QWidget*>(ring), kDotTag));
    // A widget without the tagged dot counts as not selected.
    return dot && dot->backgroundColor() == appRedColor();
}

} // namespace korvana
