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

int tag(const QWidget* view) { return view ? view->property(tagProperty).toInt() : 0; }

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

bool removeViewWithTag(QWidget* view, int wanted) {
    QWidget* found = viewWithTag(view, wanted);
    if (!found || found == view)
        return false;
    // Out of the hierarchy at once, so the next look-up finds the next one; freed later, since
    // the caller may be running inside one of its handlers.
    found->setProperty("korvanaRemoved", true);
    found->hide();
    found->setParent(nullptr);
    found->deleteLater();
    return true;
}

} // namespace korvana::toolkit
