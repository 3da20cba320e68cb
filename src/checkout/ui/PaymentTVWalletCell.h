#pragma once

#include "toolkit/TableViewCell.h"

namespace korvana {

namespace toolkit {
class Label;
class Switch;
} // namespace toolkit

// The "use wallet credit" row: a title with the user's credit and a switch. The title is written
// when the cell is made.
class PaymentTVWalletCell : public toolkit::TableViewCell {
    Q_OBJECT
public:
    explicit PaymentTVWalletCell(QWidget* parent = nullptr);

    toolkit::Label* titleLabel = nullptr;
    toolkit::Switch* toggleSwitch = nullptr;
    QWidget* botSep = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace korvana
