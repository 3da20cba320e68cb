#pragma once

#include "toolkit/TextField.h"

#include <QColor>
#include <QString>

#include <functional>

class QWidget;

namespace korvana {

class AnimatedTextField;

namespace toolkit {
class BarButtonItem;
class Button;
class ViewController;
} // namespace toolkit

// The pieces the sign-in screens share: their fields, buttons and close item, and how they
// show a wait or a message.
namespace signin::views {

// A form field with its placeholder, aligned to the reading side.
AnimatedTextField*
field(QWidget* parent, const QString& placeholder,
      toolkit::TextField::KeyboardType keyboard = toolkit::TextField::KeyboardType::Default,
      bool secure = false);
// The keyboard for the identity: a number pad for stores that sign in by mobile number.
toolkit::TextField::KeyboardType identityKeyboard();
// A main button: white bold title on `color`, corner radius 3.
toolkit::Button* mainButton(QWidget* parent, const QString& title, const QColor& color);
// A clear button with a title in the regular face, aligned to the reading side.
toolkit::Button* textButton(QWidget* parent, const QString& title, const QColor& color, qreal size);
// The white "close" cross of the sign-in screens' bars, 30 x 30.
toolkit::BarButtonItem* closeItem(QWidget* parent, std::function<void()> tapped);

// The blocking wait with "pleasewait", and its end.
void showWait();
void hideWait();
// A message with the one "confirm" button that only closes it.
void alert(const QString& message);
// Presents `root` as the root of a new full-screen navigation stack, animated.
void presentInNavigation(toolkit::ViewController* from, toolkit::ViewController* root);
// Closes the keyboard: takes the focus from whatever field in `view` holds it.
void endEditing(QWidget* view);

} // namespace signin::views

} // namespace korvana
