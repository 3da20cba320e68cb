#pragma once

#include "toolkit/FloatingLabelTextField.h"

namespace korvana {

// The floating-label text field of every form, in the app's font and gray. Its floating title
// runs left to right only when the stored direction is left to right.
class AnimatedTextField : public toolkit::FloatingLabelTextField {
    Q_OBJECT
public:
    explicit AnimatedTextField(QWidget* parent = nullptr);
    AnimatedTextField(const QRect& frame, QWidget* parent);

    // Applies the app's look; runs when the field is made.
    virtual void style();
};

} // namespace korvana
