#include "toolkit/KeyboardManager.h"

#include "toolkit/NavigationBar.h"
#include "toolkit/Window.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace korvana::toolkit {

KeyboardManager& KeyboardManager::shared() {
    static KeyboardManager* manager = new KeyboardManager; // lives as long as the process
    return *manager;
}

void KeyboardManager::setEnabled(bool enabled) {
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    if (enabled)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool KeyboardManager::isTextInput(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w);
}

void KeyboardManager::endEditing(QWidget* view) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !view)
        return;
    if (focus == view || view->isAncestorOf(focus))
        focus->clearFocus();
}

bool KeyboardManager::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonPress || !m_resignOnTouchOutside)
        return false;
    auto* target = qobject_cast<QWidget*>(watched);
    QWidget* focus = QApplication::focusWidget();
    if (!target || !focus || !isTextInput(focus))
        return false;
    if (target == focus || focus->isAncestorOf(target))
        return false;
    // A window that takes no touches takes this one neither.
    if (auto* win = qobject_cast<Window*>(target->window());
        win && !win->isUserInteractionEnabled())
        return false;
    // Like the phone: taps on controls, on other inputs and on the navigation bar keep the edit
    // (a control may end it itself).
    for (QWidget* w = target; w; w = w->parentWidget()) {
        if (qobject_cast<QAbstractButton*>(w) || isTextInput(w) || qobject_cast<NavigationBar*>(w))
            return false;
        if (w->isWindow())
            break;
    }
    focus->clearFocus();
    return false;
}

} // namespace korvana::toolkit
