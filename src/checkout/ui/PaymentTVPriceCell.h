/*
 * Declares the price summary cell, which turns four amounts into text through configure and lays
 * them out on resize.
 */
#pragma once

#include "records/Quantum.h"
#include "toolkit/TableViewCell.h"

namespace korvana {

namespace toolkit {
class Label;
}

// The price summary of the payment step: subtotal, shipping, discount and the payable total.
class PaymentTVPriceCell : public toolkit::TableViewCell {
    Q_OBJECT
public:
    explicit PaymentTVPriceCell(QWidget* parent = nullptr);

    // Can be called again on the same cell, as each call replaces all four value texts and leaves
    // the keys alone.
    void configure(const ISQuantum& subtotal, const ISQuantum& shipping, const ISQuantum& discount,
                   const ISQuantum& total);

    toolkit::Label* subKey = nullptr;
    toolkit::Label* subValue = nullptr;
    toolkit::Label* shippingKey = nullptr;
    toolkit::Label* shippingValue = nullptr;
    toolkit::Label* discountKey = nullptr;
    toolkit::Label* discountValue = nullptr;
    toolkit::Label* totalKey = nullptr;
    toolkit::Label* totalValue = nullptr;
    // Divides the total from the lines above it; the two below mark the cell's own top and bottom
    // edges.
    QWidget* separator = nullptr;
    QWidget* topSep = nullptr;
    QWidget* botSep = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace korvana
