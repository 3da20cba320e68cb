/*
 * Makes the fields, buttons and close item for the sign-in screens and wraps the shared wait,
 * alert and presentation calls, so that the screens look and behave alike. The factories give each
 * widget the parent passed in and leave its place and, except for the close item, its tap action
 * to the caller. Nothing is remembered here between calls.
 */
#include "signin/ui/SignInViews.h"

#include "base/AppValues.h"
#include "base/Setting.h"
#include "base/TextTable.h"
#include "toolkit/BarButtonItem.h"
#include "toolkit/Button.h"
#include "toolkit/NavigationController.h"
#include "ui/AlertController.h"
#include "ui/AnimatedTextField.h"
#include "ui/Colors.h"
#include "ui/Direction.h"
#include "ui/Fonts.h"
#include "ui/GlobalLoading.h"
#include "ui/Images.h"

#include <QApplication>

namespace korvana::signin::views {

using toolkit::TextAlignment;

AnimatedTextField* field(QWidget* parent, const QString& placeholder,
                         toolkit::TextField::KeyboardType keyboard, bool secure) {
    auto* f = new AnimatedTextField(parent);
    f->setPlaceholder(placeholder);
    // The placeholder doubles as the name that screen readers announce, so each field needs a
    // meaningful one.
    f->setAccessibleName(placeholder);
    f->setKeyboardType(keyboard);
    f->setSecureTextEntry(secure);
    f->setTextAlignment(leadingTextAlignment(f));
    return f;
}

toolkit::TextField::KeyboardType identityKeyboard() {
    const auto& settings = appSetting();
    // Only the exact value "mobile" gives the number pad. Missing settings and every other value
    // fall back to the e-mail keyboard.
    return settings && settings->registerType == u"mobile"
               ? toolkit::TextField::KeyboardType::AsciiCapableNumberPad
               : toolkit::TextField::KeyboardType::EmailAddress;
}

toolkit::Button* mainButton(QWidget* parent, const QString& title, const QColor& color) {
    auto* b = new toolkit::Button(title, parent);
    b->setBackgroundColor(color);
    b->setTitleColor(Qt::white);
    b->setFont(Fonts::bold(15));
    b->setContentHorizontalAlignment(TextAlignment::Center);
    b->setCornerRadius(3);
    b->setClipsToBounds(true);
    return b;
}

toolkit::Button* textButton(QWidget* parent, const QString& title, const QColor& color,
                            qreal size) {
    auto* b = new toolkit::Button(title, parent);
    b->setBackgroundColor(Qt::transparent);
    b->setTitleColor(color);
    b->setFont(Fonts::regular(size));
    b->setContentHorizontalAlignment(leadingTextAlignment(b));
    return b;
}

toolkit::BarButtonItem* closeItem(QWidget* parent, std::function<void()> tapped) {
    auto* button = new toolkit::Button(parent);
    const QPixmap image = Images::named(QStringLiteral("close"));
    // Without the picture the button still keeps its size, its accessible name and its action, so
    // the screen can be closed.
    if (!image.isNull())
        button->setImage(image, toolkit::Button::State::Normal, true);
    button->setTintColor(Qt::white);
    button->setFixedSize(30, 30);
    button->setAccessibleName(localizedText(QStringLiteral("close")));
    button->onTap(std::move(tapped));
    auto* item = new toolkit::BarButtonItem(button);
    item->setTintColor(Qt::white);
    return item;
}

void showWait() {
    // All screens share one wait view. That is why a reply can end the wait after its own screen
    // has been destroyed, and why each showWait needs a hideWait on every road.
    GlobalLoading::shared().show(localizedText(QStringLiteral("pleasewait")));
}

void hideWait() {
    GlobalLoading::shared().hide();
}

void alert(const QString& message) {
    AlertController::shared().show(message, localizedText(QStringLiteral("confirm")));
}

void presentInNavigation(toolkit::ViewController* from, toolkit::ViewController* root) {
    // The wrapper gives `root` a navigation bar, where the close item it sets on its
    // navigationItem can appear. Anything `root` reads while loading must be set before this call.
    auto* nav = new toolkit::NavigationController(root);
    nav->setModalPresentationStyle(toolkit::ViewController::PresentationStyle::FullScreen);
    from->present(nav, true);
}

void endEditing(QWidget* view) {
    QWidget* focused = QApplication::focusWidget();
    // isAncestorOf does not count the view itself, hence the separate comparison. Focus held
    // outside `view` is left alone.
    if (focused && (focused == view || view->isAncestorOf(focused)))
        focused->clearFocus();
}

} // namespace korvana::signin::views
