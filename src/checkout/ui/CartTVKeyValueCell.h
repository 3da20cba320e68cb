#pragma once

#include "toolkit/TableViewCell.h"

namespace korvana {

namespace toolkit {
class Label;
}

// A price row of a cart section. Kind 1 is the discount row (red, with its bottom line), kind 0
// the final price (green), any other kind the total price (gray). Its alignments are fixed.
class CartTVKeyValueCell : public toolkit::TableViewCell {
    Q_OBJECT
public:
    explicit CartTVKeyValueCell(QWidget* parent = nullptr);

    void configure(const QString& text, int kind);

    toolkit::Label* keyLabel = nullptr;
    toolkit::Label* valueLabel = nullptr;
    QWidget* botSeparator = nullptr;

private:
    void layoutLabels();
};

} // namespace korvana
