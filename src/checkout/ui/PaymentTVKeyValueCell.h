#pragma once

#include "toolkit/TableViewCell.h"

namespace korvana {

namespace toolkit {
class Label;
}

// A wallet result row: the credit used, or the price after the credit.
class PaymentTVKeyValueCell : public toolkit::TableViewCell {
    Q_OBJECT
public:
    explicit PaymentTVKeyValueCell(QWidget* parent = nullptr);

    void configure(const QString& valueText, bool isAfterCredit);

    toolkit::Label* keyLabel = nullptr;
    toolkit::Label* valueLabel = nullptr;
    QWidget* botSep = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace korvana
