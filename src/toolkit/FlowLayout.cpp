/*
 * Keeps one mirroring switch for the whole program, initially on; changing it notifies nobody.
 */
#include "toolkit/FlowLayout.h"

namespace korvana::toolkit {

namespace {
bool g_flips = true;
}

bool FlowLayout::flipsHorizontallyInOppositeLayoutDirection() {
    return g_flips;
}

void FlowLayout::setFlipsHorizontallyInOppositeLayoutDirection(bool flips) {
    g_flips = flips;
}

} // namespace korvana::toolkit
