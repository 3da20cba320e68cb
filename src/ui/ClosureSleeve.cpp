/*
 * Keeps a control's action and runs it on demand; the button overload is the general attach() with
 * clicked as the signal.
 */
#include "ui/ClosureSleeve.h"

namespace korvana {

ClosureSleeve::ClosureSleeve(std::function<void()> fn, QObject* control)
    : QObject(control)
    , closure(std::move(fn)) {}

void ClosureSleeve::invoke() {
    if (!closure)
        return;
    // Copied rather than moved, because the next emission needs the closure again.
    const std::function<void()> run = closure;
    run();
}

ClosureSleeve* ClosureSleeve::attach(QAbstractButton* control, std::function<void()> closure) {
    return attach(control, &QAbstractButton::clicked, std::move(closure));
}

} // namespace korvana
