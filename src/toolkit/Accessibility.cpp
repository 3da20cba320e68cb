/*
 * Gives assistive tools names, states and a press action for views that draw themselves.
 * ensureInstalled() registers factory() with Qt, which then calls it when a tool asks about an
 * object; the factory wraps labels, buttons and image views in their matching interface and leaves
 * the rest to Qt. Each interface takes its name through nameOf(). nameChanged() works the other
 * way and reports a new name to tools already listening.
 */
#include "toolkit/Accessibility.h"

#include "toolkit/Button.h"
#include "toolkit/ImageView.h"
#include "toolkit/Label.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace korvana::toolkit::accessibility {

namespace {

// The name a view gives: what the app set for readers first, then what it shows, then its tip.
QString nameOf(const QWidget* view, const QString& shown) {
    if (!view->accessibleName().isEmpty())
        return view->accessibleName();
    if (!shown.isEmpty())
        return shown;
    return view->toolTip();
}

// Reads the label's text at the moment of the question, so nothing cached can go stale.
class LabelInterface : public QAccessibleWidget {
public:
    explicit LabelInterface(Label* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return nameOf(widget(), static_cast<const Label*>(widget())->text());
        return QAccessibleWidget::text(t);
    }
};

class ButtonInterface : public QAccessibleWidget {
public:
    explicit ButtonInterface(Button* button)
        : QAccessibleWidget(button, QAccessible::Button) {}
    QString text(QAccessible::Text t) const override {
        // currentTitle() follows the button's state, so a Selected or Disabled title is read out
        // while it is the one shown.
        if (t == QAccessible::Name)
            return nameOf(widget(), button()->currentTitle());
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = button()->isCheckable();
        s.checked = button()->isChecked();
        s.pressed = button()->isDown();
        return s;
    }
    QStringList actionNames() const override {
        // A disabled button offers no action; doAction() checks again because the button may have
        // been disabled since the tool read this list.
        if (!button()->isEnabled())
            return {};
        return {pressAction()};
    }
    void doAction(const QString& action) override {
        if (action == pressAction() && button()->isEnabled())
            button()->click();
    }

private:
    Button* button() const { return static_cast<Button*>(widget()); }
};

class ImageInterface : public QAccessibleWidget {
public:
    explicit ImageInterface(ImageView* image)
        : QAccessibleWidget(image, QAccessible::Graphic) {}
    QString text(QAccessible::Text t) const override {
        // An image has no text to show, so nameOf() goes from the accessible name straight to the
        // tool tip.
        if (t == QAccessible::Name)
            return nameOf(widget(), {});
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* factory(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType())
        return nullptr;
    // Asked once per class up the object's class chain: answering for our own class names only
    // leaves every Qt widget to Qt.
    if (className == QLatin1String(Label::staticMetaObject.className()))
        return new LabelInterface(static_cast<Label*>(object));
    // A subclass of Button lands here too: Qt finds no answer for the subclass name and then asks
    // with the base class name.
    if (className == QLatin1String(Button::staticMetaObject.className()))
        return new ButtonInterface(static_cast<Button*>(object));
    if (className == QLatin1String(ImageView::staticMetaObject.className()))
        return new ImageInterface(static_cast<ImageView*>(object));
    return nullptr;
}

} // namespace

void ensureInstalled() {
    // The initialiser of a function-local static runs once, so later calls do not register the
    // factory again.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
}

void nameChanged(QWidget* view) {
    // Without a listening tool the event would be built for nobody, so label changes stay cheap.
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(view, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

} // namespace korvana::toolkit::accessibility
