#pragma once

#include <QAbstractButton>
#include <QObject>

#include <functional>

namespace korvana {

// Lets a control run a closure as its action: a context-object connection of the control's signal
// to the closure, with the sleeve as the context. The sleeve is a child of the control, so the
// connection lives exactly as long as the control (or until the sleeve is deleted), and the
// closure runs at every emission. Qt keeps the closure alive while it runs, so it may delete its
// own control.
class ClosureSleeve : public QObject {
    Q_OBJECT
public:
    ClosureSleeve(std::function<void()> closure, QObject* control);

    // What the connection runs; replacing it changes the action from the next emission on.
    std::function<void()> closure;

    // Runs the closure, as an emission does. Safe when the closure removes or deletes the control
    // (and so the sleeve) while it runs: it runs from a copy to its end.
    void invoke();

    // A sleeve for a button's tap (clicked).
    static ClosureSleeve* attach(QAbstractButton* control, std::function<void()> closure);
    // A sleeve for any signal of a control, e.g. attach(field, &QLineEdit::returnPressed, fn).
    template <typename Control, typename Signal>
    static ClosureSleeve* attach(Control* control, Signal signal, std::function<void()> closure) {
        auto* sleeve = new ClosureSleeve(std::move(closure), control);
        QObject::connect(control, signal, sleeve, [sleeve] { sleeve->invoke(); });
        return sleeve;
    }
};

} // namespace korvana
