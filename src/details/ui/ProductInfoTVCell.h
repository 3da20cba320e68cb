#pragma once

#include "toolkit/TableViewCell.h"

namespace korvana {

namespace toolkit {
class Label;
}

// One attribute row: the key column on the leading side, a thin line, the value column, and a
// line under the row.
class ProductInfoTVCell : public toolkit::TableViewCell {
    Q_OBJECT
public:
    explicit ProductInfoTVCell(QWidget* parent = nullptr);

    // The key column's width in a row `width` wide, and the value column's.
    static qreal keyWidth(qreal width) { return width * 0.4 - 16; }
    static qreal valueWidth(qreal width) { return width - keyWidth(width) - 32.5; }

    toolkit::Label* keyLabel = nullptr;
    toolkit::Label* valueLabel = nullptr;
    QWidget* vSeparator = nullptr; // under the row
    QWidget* hSeparator = nullptr; // between the columns
};

} // namespace korvana
