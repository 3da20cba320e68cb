/*
 * Helpers over plain widgets: integer tags kept as dynamic properties and found by a depth-first
 * search, and a loan of the keyboard focus to a layer. Removal marks a widget before its late
 * deletion, and the search heeds that mark. The focus pair keeps no state here: the caller holds
 * the FocusReturn from takeFocus() until giveFocusBack().
 */
#include "toolkit/View.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVariant>

namespace korvana::toolkit {

namespace {
constexpr const char* tagProperty = "korvanaTag";
}

void setTag(QWidget* view, int tag) {
    if (view)
        view->setProperty(tagProperty, tag);
}

int tag(const QWidget* view) {
    // An unset property is an invalid QVariant, whose toInt() gives 0, the value for no tag.
    return view ? view->property(tagProperty).toInt() : 0;
}

QWidget* viewWithTag(QWidget* view, int wanted) {
    if (!view)
        return nullptr;
    if (tag(view) == wanted && !view->property("korvanaRemoved").toBool())
        return view;
    for (QObject* child : view->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w)
            continue;
        if (QWidget* found = viewWithTag(w, wanted))
            return found;
    }
    return nullptr;
}

void removeFromSuperview(QWidget* view) {
    if (!view)
        return;
    view->setProperty("korvanaRemoved", true);
    view->hide();
    view->setParent(nullptr);
    view->deleteLater();
}

bool removeViewWithTag(QWidget* view, int wanted) {
    QWidget* found = viewWithTag(view, wanted);
    // The widget the search starts from is not removed, even when it carries the tag.
    if (!found || found == view)
        return false;
    removeFromSuperview(found);
    return true;
}

bool showsKeyboardFocus(const QWidget* view) {
    return view && view->hasFocus() && view->window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

namespace {
bool inLayer(const QWidget* layer, const QWidget* w) {
    return w && (w == layer || layer->isAncestorOf(w));
}
} // namespace

FocusReturn takeFocus(QWidget* layer) {
    if (!layer)
        return {};
    QWidget* window = layer->window();
    // The window's focusWidget() also answers while the window is inactive, when hasFocus() would
    // be false.
    QWidget* before = window->focusWidget();
    if (inLayer(layer, before))
        return {};
    // A text input gets no focus back: taking it starts an edit, and a choice field opens its
    // list again on it (the list being, often, the layer that just closed).
    const bool input = qobject_cast<QLineEdit*>(before) || qobject_cast<QPlainTextEdit*>(before) ||
                       qobject_cast<QTextEdit*>(before);
    FocusReturn back{input ? nullptr : before,
                     before && window->testAttribute(Qt::WA_KeyboardFocusChange)};
    layer->setFocus(Qt::OtherFocusReason);
    return back;
}

void giveFocusBack(QWidget* layer, const FocusReturn& back) {
    if (!layer)
        return;
    QWidget* now = layer->window()->focusWidget();
    const bool mine = inLayer(layer, now);
    if (now && !mine)
        return; // it moved on meanwhile
    QWidget* to = back.widget;
    // The old widget may be deleted, hidden, disabled or in another window by now; then the layer
    // just loses the focus.
    if (to && !inLayer(layer, to) && to->window() == layer->window() && to->isVisible() &&
        to->isEnabled()) {
        to->setFocus(back.byKeyboard ? Qt::TabFocusReason : Qt::OtherFocusReason);
        return;
    }
    if (mine)
        now->clearFocus();
}

} // namespace korvana::toolkit
