/*
 * Puts a delegate between the user and a QLineEdit. A proposed edit goes through the Filter
 * validator, which reduces the old and new text to one replaced range and asks; textChanged then
 * stores the resulting text as the base of the next comparison. setText() raises a flag so that
 * the program's own text passes unasked. Colours and alignment are kept in fields and pushed to Qt
 * when one changes, and focus events become paired begin and end calls.
 */
#include "toolkit/TextField.h"

#include <QEvent>
#include <QFocusEvent>
#include <QValidator>

namespace korvana::toolkit {

// Turns each edit the user makes into "replace this range with that text" and asks the delegate
// first. The line edit hands the validator the whole proposed text; the range is what differs
// from the current text.
class TextField::Filter : public QValidator {
public:
    explicit Filter(TextField* field)
        : QValidator(field)
        , m_field(field) {}

    // The text before the edit: the line edit has already taken the edit when it asks.
    QString last;
    // Up only while setText() is inside QLineEdit; validate() then accepts without asking.
    bool programmatic = false;

    State validate(QString& input, int& pos) const override {
        Q_UNUSED(pos);
        const QString& current = last;
        Delegate* delegate = m_field->delegate();
        if (programmatic || !delegate || input == current)
            return Acceptable;
        int prefix = 0;
        const int maxPrefix = int(std::min(current.size(), input.size()));
        while (prefix < maxPrefix && current[prefix] == input[prefix])
            ++prefix;
        int suffix = 0;
        // The suffix may not reach back into the prefix, or repeated letters would count twice and
        // length could go negative. From "aa" to "aaa" the prefix takes 2 and the suffix 0, so the
        // delegate hears position 2, length 0, replacement "a".
        while (suffix < current.size() - prefix && suffix < input.size() - prefix &&
               current[current.size() - 1 - suffix] == input[input.size() - 1 - suffix])
            ++suffix;
        const int length = int(current.size()) - prefix - suffix;
        const QString replacement = input.mid(prefix, input.size() - prefix - suffix);
        m_field->m_proposed = input;
        const bool allowed = delegate->shouldChangeCharacters(m_field, prefix, length, replacement);
        m_field->m_proposed.reset();
        // Invalid makes QLineEdit take the edit back.
        return allowed ? Acceptable : Invalid;
    }

private:
    TextField* m_field;
};

TextField::TextField(QWidget* parent)
    : QLineEdit(parent) {
    setFrame(false);
    m_filter = new Filter(this);
    setValidator(m_filter);
    // textChanged fires for changes by the user and by the program alike, so last follows both.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& t) { m_filter->last = t; });
    // With a validator set, QLineEdit emits returnPressed only if validate() accepts the text. The
    // text normally equals last by then, so Return raises no question about an edit.
    connect(this, &QLineEdit::returnPressed, this, [this] {
        if (m_delegate)
            m_delegate->textFieldShouldReturn(this);
    });
    applyAlignment();
    applyPalette();
}

void TextField::setText(const QString& text) {
    m_filter->programmatic = true;
    QLineEdit::setText(text);
    // Read back from the widget, since QLineEdit may shorten what it is given and emits no
    // textChanged when the text stays the same.
    m_filter->last = QLineEdit::text();
    m_filter->programmatic = false;
}

void TextField::setTextAlignment(TextAlignment alignment) {
    m_alignment = alignment;
    applyAlignment();
}

// The side depends on both the alignment and the layout direction, so this must run again when
// either changes.
void TextField::applyAlignment() {
    setAlignment(Layout::horizontal(m_alignment, layoutDirection()) | Qt::AlignVCenter);
}

void TextField::setTextColor(const QColor& color) {
    m_textColor = color;
    applyPalette();
}

void TextField::setTintColor(const QColor& color) {
    m_tint = color;
    applyPalette();
}

void TextField::setBackgroundColor(const QColor& color) {
    m_background = color;
    applyPalette();
}

// Starts from the current palette, so the roles not named here keep their colours.
void TextField::applyPalette() {
    QPalette pal = palette();
    pal.setColor(QPalette::Text, m_textColor);
    pal.setColor(QPalette::Base, m_background);
    pal.setColor(QPalette::Highlight, m_tint);
    setPalette(pal);
}

void TextField::setSecureTextEntry(bool secure) {
    setEchoMode(secure ? QLineEdit::Password : QLineEdit::Normal);
}

void TextField::setKeyboardType(KeyboardType type) {
    m_keyboard = type;
    // Drops the hints of the earlier type first: going from NumberPad to EmailAddress must not
    // leave both. Hints outside this set, such as the one setAutocorrection() controls, stay.
    Qt::InputMethodHints hints =
        inputMethodHints() &
        ~(Qt::ImhEmailCharactersOnly | Qt::ImhDigitsOnly | Qt::ImhDialableCharactersOnly |
          Qt::ImhFormattedNumbersOnly | Qt::ImhUrlCharactersOnly | Qt::ImhLatinOnly);
    switch (type) {
    case KeyboardType::Default:
        break;
    case KeyboardType::EmailAddress:
        hints |= Qt::ImhEmailCharactersOnly;
        break;
    case KeyboardType::NumberPad:
        hints |= Qt::ImhDigitsOnly;
        break;
    case KeyboardType::AsciiCapableNumberPad:
        hints |= Qt::ImhDigitsOnly | Qt::ImhLatinOnly;
        break;
    case KeyboardType::PhonePad:
        hints |= Qt::ImhDialableCharactersOnly;
        break;
    case KeyboardType::DecimalPad:
        hints |= Qt::ImhFormattedNumbersOnly;
        break;
    case KeyboardType::URL:
        hints |= Qt::ImhUrlCharactersOnly;
        break;
    }
    setInputMethodHints(hints);
}

void TextField::setAutocorrection(bool on) {
    setInputMethodHints(on ? inputMethodHints() & ~Qt::ImhNoPredictiveText
                           : inputMethodHints() | Qt::ImhNoPredictiveText);
}

// textEdited, unlike textChanged, is not emitted for setText(). The caller can end the calls
// through the returned connection.
QMetaObject::Connection TextField::onEditingChanged(std::function<void()> fn) {
    return connect(this, &QLineEdit::textEdited, this, [fn = std::move(fn)] {
        if (fn)
            fn();
    });
}

void TextField::focusInEvent(QFocusEvent* event) {
    // A refusal gives the focus up before QLineEdit sees the event, and no begin is reported.
    if (m_delegate && !m_delegate->textFieldShouldBeginEditing(this)) {
        clearFocus();
        return;
    }
    QLineEdit::focusInEvent(event);
    // Still set when the focus comes back from a popup, so the delegate hears no second begin.
    if (m_editing)
        return;
    m_editing = true;
    if (m_delegate)
        m_delegate->textFieldDidBeginEditing(this);
}

void TextField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A popup (a menu of the field itself) takes the focus without ending the edit.
    if (!m_editing || event->reason() == Qt::PopupFocusReason)
        return;
    m_editing = false;
    if (m_delegate)
        m_delegate->textFieldDidEndEditing(this);
}

void TextField::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        applyAlignment();
}

} // namespace korvana::toolkit
