#pragma once

#include "records/Quantum.h"
#include "toolkit/TableViewCell.h"

namespace korvana {

namespace toolkit {
class Label;
}

// The last row of an open order: its total, shipping cost and state.
class OrderHistoryTVInvoiceCell : public toolkit::TableViewCell {
    Q_OBJECT
public:
    explicit OrderHistoryTVInvoiceCell(QWidget* parent = nullptr);

    void configure(const ISQuantum& total, const ISQuantum& shipping, const QString& currency,
                   const QString& status);

    toolkit::Label* totalPriceTitle = nullptr;
    toolkit::Label* totalPrice = nullptr;
    toolkit::Label* subTotalTitle = nullptr;
    toolkit::Label* subTotal = nullptr;
    toolkit::Label* statusTitle = nullptr;
    toolkit::Label* statusLabel = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace korvana
