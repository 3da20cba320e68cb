#pragma once

#include "records/product/ProductItemDataVariation.h"

#include <QString>

namespace korvana {

// The variation picker's decisions, apart from how it draws them.
class VariationRules {
public:
    // "name : value" for an attribute whose type is exactly "type", else "name : option"; a
    // missing part is the empty text.
    static QString rowText(const ProductItemDataVariationAttribute& attribute);
    // The chosen section after a tap on (section, row): only a price row (row 0) chooses, and
    // nothing returns to "none chosen" (-1).
    static int selectionAfterTap(int selectionIndex, int section, int row);
};

} // namespace korvana
