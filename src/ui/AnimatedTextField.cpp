/*
 * Gives the floating-label field its default look through the base class's setters, applied in one
 * pass by both constructors.
 */
#include "ui/AnimatedTextField.h"

#include "base/Setting.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"

namespace korvana {

AnimatedTextField::AnimatedTextField(QWidget* parent)
    : toolkit::FloatingLabelTextField(parent) {
    // This class's own look, on purpose: a subclass restyles itself in its own constructor.
    AnimatedTextField::style();
}

AnimatedTextField::AnimatedTextField(const QRect& frame, QWidget* parent)
    : toolkit::FloatingLabelTextField(parent) {
    setGeometry(frame);
    AnimatedTextField::style();
}

void AnimatedTextField::style() {
    setKeyboardType(KeyboardType::Default);
    setFont(Fonts::regular(15));
    setBackgroundColor(Qt::transparent);
    // Selected and unselected title and line share this gray, so selection alone does not change
    // their colour.
    const QColor gray = appGrayColor();
    setTextColor(gray);
    setLineColor(gray);
    setTintColor(gray);
    // Reads the direction the field has at this moment, which during construction comes from its
    // parent or else the application.
    setTitleDirection(layoutDirection());
    setAutocorrection(false);
    setPlaceholderFont(Fonts::regular(13));
    setTitleFont(Fonts::regular(12));
    setTitleColor(gray);
    setSelectedTitleColor(gray);
    setErrorColor(systemRedColor());
    setSelectedLineColor(gray);
}

} // namespace korvana
