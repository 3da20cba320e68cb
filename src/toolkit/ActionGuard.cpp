/*
 * Keeps count of the holds on a control in a dynamic property of the control itself, so guards
 * made in different places add up. hold() raises the count and puts one shared event filter on the
 * control, which swallows presses. release(), or the end of the last guard copy, ends the Hold,
 * and the count falls once the window's transitions are over.
 */
#include "toolkit/ActionGuard.h"

#include "toolkit/InputEvents.h"
#include "toolkit/ViewController.h"

#include <QApplication>
#include <QKeyEvent>
#include <QVariant>

namespace korvana::toolkit {

namespace {

constexpr const char* holdsProperty = "korvanaActionHolds";

// Keeps presses away from held controls; one filter for all of them.
class Inert : public QObject {
public:
    static Inert& shared() {
        static auto* filter = new Inert(qApp);
        return *filter;
    }

protected:
    using QObject::QObject;

    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            return true;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            // Keys that do not press the control pass, so the keyboard focus can still move on.
            return isPressKey(static_cast<QKeyEvent*>(event));
        default:
            return false;
        }
    }
};

int holds(const QWidget* control) {
    return control->property(holdsProperty).toInt();
}

void setHolds(QWidget* control, int count) {
    // An invalid QVariant removes the property, and holds() then reads 0. Installing a filter that
    // is already there only moves it to the front, so with counts 1, 2, 1, 0 the single removal at
    // 0 is enough.
    control->setProperty(holdsProperty, count > 0 ? QVariant(count) : QVariant());
    if (count > 0)
        control->installEventFilter(&Inert::shared());
    else
        control->removeEventFilter(&Inert::shared());
}

} // namespace

struct ActionGuard::Hold {
    QPointer<QWidget> control;
    bool released = false;

    explicit Hold(QWidget* c)
        : control(c) {
        setHolds(c, holds(c) + 1);
    }
    ~Hold() { end(); }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

    void end() {
        if (released)
            return;
        // Marked before anything else, so release() followed by the destructor lowers the count
        // once.
        released = true;
        QWidget* c = control;
        if (!c)
            return;
        // The callback may run after this Hold is gone, so it captures its own pointer to the
        // control and not this.
        QPointer<QWidget> guard(c);
        ViewController::afterTransitions(c, c, [guard] {
            if (guard)
                setHolds(guard, holds(guard) - 1);
        });
    }
};

ActionGuard ActionGuard::hold(QWidget* control) {
    ActionGuard guard;
    // Without a control or an application the guard stays empty, and release() on it does nothing.
    if (control && qApp)
        guard.m_hold = std::make_shared<Hold>(control);
    return guard;
}

void ActionGuard::release() const {
    if (m_hold)
        m_hold->end();
}

bool ActionGuard::isHeld(const QWidget* control) {
    return control && holds(control) > 0;
}

} // namespace korvana::toolkit
