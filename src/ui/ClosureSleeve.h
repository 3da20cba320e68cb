#pragma once

#include <QAbstractButton>
#include <QObject>

#include <functional>

namespace korvana {

// Lets a control run a closure as its action. The sleeve is a child of the control, so it lives
// exactly as long as the control, and it runs its closure at every event it is connected to.
class ClosureSleeve : public QObject {
    Q_OBJECT
public:
    ClosureSleeve(std::function<void()> closure, QObject* control);

    std::function<void()> closure;

    // Runs the closure. Safe when the closure removes or deletes the control (and so the sleeve)
    // while it runs: it runs from a copy to its end.
    void invoke();

    // A sleeve for a button's tap (clicked).
    static ClosureSleeve* attach(QAbstractButton* control, std::function<void()> closure);
    // A sleeve for any signal of a control, e.g. attach(field, &QLineEdit::returnPressed, fn).
    template <typename Control, typename Signal>
    static ClosureSleeve* attach(Control* control, Signal signal, std::function<void()> closure) {
        auto* sleeve = new ClosureSleeve(std::move(closure), control);
        QObject::connect(control, signal, sleeve, &ClosureSleeve::invoke);
        return sleeve;
    }
};

} // namespace korvana
