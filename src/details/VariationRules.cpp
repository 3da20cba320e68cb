/*
 * Words one attribute row of the variation picker and turns a tap into the chosen section; the
 * caller keeps the selection and passes it in.
 */
#include "details/VariationRules.h"

namespace korvana {

QString VariationRules::rowText(const ProductItemDataVariationAttribute& attribute) {
    const std::optional<QString>& shown =
        attribute.type == QLatin1String("type") ? attribute.value : attribute.option;
    return attribute.name + QStringLiteral(" : ") + shown.value_or(QString());
}

int VariationRules::selectionAfterTap(int selectionIndex, int section, int row) {
    if (row != 0 || section < 0)
        return selectionIndex;
    return section;
}

} // namespace korvana
