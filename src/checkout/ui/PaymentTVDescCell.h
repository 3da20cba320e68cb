/*
 * Declares the order note cell, whose public child pointers are filled by the constructor and
 * positioned by the resize handler, so outside code can reach the text view directly.
 */
#pragma once

#include "toolkit/TableViewCell.h"

namespace korvana {

namespace toolkit {
class Label;
class TextView;
} // namespace toolkit

// The order note row.
class PaymentTVDescCell : public toolkit::TableViewCell {
    Q_OBJECT
public:
    explicit PaymentTVDescCell(QWidget* parent = nullptr);

    QWidget* topSep = nullptr;
    QWidget* botSep = nullptr;
    toolkit::Label* titleLabel = nullptr;
    toolkit::TextView* textView = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace korvana
