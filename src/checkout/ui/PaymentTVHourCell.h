#pragma once

#include "toolkit/TableViewCell.h"
#include "toolkit/TextField.h"

#include <QPointer>

namespace korvana {

class AnimatedTextField;

// What the delivery row reports: a tap on its hour or its day field.
class PaymentHourDelegate {
public:
    virtual ~PaymentHourDelegate() = default;
    virtual void hourTapped() = 0;
    virtual void dayTapped() = 0;
};

// The delivery row: the day field over the hour field. Neither ever edits; a tap reports to the
// delegate.
class PaymentTVHourCell : public toolkit::TableViewCell, public toolkit::TextField::Delegate {
    Q_OBJECT
public:
    explicit PaymentTVHourCell(QWidget* parent = nullptr);

    // Not owned; the payment step sets itself each time it fills the row. A delegate that is a
    // QObject is held by a guard, so a tap after it has gone does nothing.
    void setDelegate(PaymentHourDelegate* delegate, QObject* owner);
    PaymentHourDelegate* delegate() const { return m_owner ? m_delegate : nullptr; }

    AnimatedTextField* dayView = nullptr;
    AnimatedTextField* hourView = nullptr;
    QWidget* topSep = nullptr;
    QWidget* botSep = nullptr;

    bool textFieldShouldBeginEditing(toolkit::TextField* field) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    PaymentHourDelegate* m_delegate = nullptr;
    QPointer<QObject> m_owner;
};

} // namespace korvana
