#include "toolkit/View.h"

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
    if (!found || found == view)
        return false;
    removeFromSuperview(found);
    return true;
}

bool showsKeyboardFocus(const QWidget* view) {
    return view && view->hasFocus() && view->window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

} // namespace korvana::toolkit
