#pragma once

#include "records/Quantum.h"
#include "toolkit/TableViewCell.h"

#include <optional>

namespace korvana {

class PriceLabel;

namespace toolkit {
class Label;
}

// The two rows of the variation picker, used by that screen only, so they share one file.

// A variation's price row with its selection marker: a gray ring whose inner dot (tag 10) is red
// for the chosen variation.
class VariationTVProductCell : public toolkit::TableViewCell {
    Q_OBJECT
public:
    static constexpr int dotTag = 10;

    explicit VariationTVProductCell(QWidget* parent = nullptr);
    void configure(const std::optional<ISQuantum>& regularPrice,
                   const std::optional<ISQuantum>& salePrice, bool isSelected);
    void setupViews();

    QWidget* selectionView = nullptr;
    PriceLabel* priceLabel = nullptr;
    QWidget* topSep = nullptr;
    QWidget* botSep = nullptr;
};

// One attribute of a variation; the last row of a section closes it with a full-width line, the
// others are divided by lines inset from the leading edge.
class VariationTVVarietyCell : public toolkit::TableViewCell {
    Q_OBJECT
public:
    explicit VariationTVVarietyCell(QWidget* parent = nullptr);
    void configure(const QString& text, bool isLast);
    void setupViews();

    toolkit::Label* descriptionLabel = nullptr;
    QWidget* botSep = nullptr;
    // The line's leading inset.
    qreal botSepRight = 15;

private:
    void layoutViews();
};

} // namespace korvana
