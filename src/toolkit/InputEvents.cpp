/*
 * Sorts Qt events and keys into kinds, and filters a control's mouse and key events so that a
 * double click or a held key acts once. activateOncePerPress puts one shared filter in front of
 * the control's own handlers. The filter remembers the control and time of the last double click,
 * and the release still to be swallowed.
 */
#include "toolkit/InputEvents.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace korvana::toolkit {

// Types not listed, such as focus, hover and drag events, give false.
bool isUserInputEvent(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::Gesture:
    case QEvent::NativeGesture:
        return true;
    default:
        return false;
    }
}

bool isPressKey(const QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Select:
        return true;
    default:
        return false;
    }
}

bool isEnterPress(const QKeyEvent* event) {
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
           event->modifiers() == Qt::NoModifier;
}

namespace {

// One filter for every control. Qt sends a double click as press, release, double-click press,
// release; the control sees only the first pair. A press that follows the double click within
// the double-click time is the third press of the same burst and is kept away as well.
class OncePerPress : public QObject {
public:
    static OncePerPress& shared() {
        static auto* filter = new OncePerPress(qApp);
        return *filter;
    }

protected:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonDblClick:
            // The release is marked too, so the control gets no release without its press.
            m_burst = watched;
            m_burstAt = static_cast<QMouseEvent*>(event)->timestamp();
            m_swallowRelease = watched;
            return true;
        case QEvent::MouseButtonPress: {
            const quint64 at = static_cast<QMouseEvent*>(event)->timestamp();
            // The time runs from the double click: with an interval of 400 ms and a double click
            // at 1000, a press at 1399 is swallowed and one at 1400 goes through.
            if (m_burst == watched && at >= m_burstAt &&
                at - m_burstAt < quint64(QApplication::doubleClickInterval())) {
                m_swallowRelease = watched;
                return true;
            }
            // A press let through, on this control or another, ends the burst.
            m_burst = nullptr;
            return false;
        }
        case QEvent::MouseButtonRelease:
            if (m_swallowRelease == watched) {
                m_swallowRelease = nullptr;
                return true;
            }
            return false;
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const auto* key = static_cast<QKeyEvent*>(event);
            // The first press and the final release are not auto-repeats, so they still reach the
            // control.
            return key->isAutoRepeat() && isPressKey(key);
        }
        default:
            return false;
        }
    }

private:
    // Goes null when the control is destroyed, so a later object at the same address is not
    // mistaken for it.
    QPointer<QObject> m_burst;
    quint64 m_burstAt = 0;
    QPointer<QObject> m_swallowRelease;
};

} // namespace

void activateOncePerPress(QWidget* control) {
    if (control && qApp)
        control->installEventFilter(&OncePerPress::shared());
}

} // namespace korvana::toolkit
