#pragma once

#include "toolkit/Layout.h"
#include "toolkit/SystemColors.h"

#include <QColor>
#include <QLineEdit>

#include <functional>
#include <optional>

namespace korvana::toolkit {

// A one-line text input without a frame, as the phone draws it.
class TextField : public QLineEdit {
    Q_OBJECT
public:
    enum class KeyboardType {
        Default,
        EmailAddress,
        NumberPad,
        AsciiCapableNumberPad,
        PhonePad,
        DecimalPad,
        URL
    };

    // The questions a field asks while the user edits it; every answer defaults to yes.
    class Delegate {
    public:
        virtual ~Delegate() = default;
        // Asked when a tap would start editing; no keeps the field from taking the focus.
        virtual bool textFieldShouldBeginEditing(TextField* field) {
            Q_UNUSED(field);
            return true;
        }
        virtual void textFieldDidBeginEditing(TextField* field) { Q_UNUSED(field); }
        virtual void textFieldDidEndEditing(TextField* field) { Q_UNUSED(field); }
        // The return key.
        virtual bool textFieldShouldReturn(TextField* field) {
            Q_UNUSED(field);
            return true;
        }
        // Asked before an edit by the user replaces `length` characters at `position` with
        // `replacement` (typing, deleting, pasting); no drops the edit.
        virtual bool shouldChangeCharacters(TextField* field, int position, int length,
                                            const QString& replacement) {
            Q_UNUSED(field);
            Q_UNUSED(position);
            Q_UNUSED(length);
            Q_UNUSED(replacement);
            return true;
        }
    };

    explicit TextField(QWidget* parent = nullptr);

    // Not owned. The screen that is the delegate owns the field, so it outlives the field's
    // questions; anyone else clears it before going.
    void setDelegate(Delegate* delegate) { m_delegate = delegate; }
    Delegate* delegate() const { return m_delegate; }

    // While the delegate is asked about an edit: the whole text the edit would leave. (The line
    // edit may hold the proposed text already while it asks, so text() is no guide then.)
    std::optional<QString> proposedText() const { return m_proposed; }

    // Set by the program: not asked of the delegate.
    void setText(const QString& text);

    QString placeholder() const { return placeholderText(); }
    void setPlaceholder(const QString& text) { setPlaceholderText(text); }

    TextAlignment textAlignment() const { return m_alignment; }
    void setTextAlignment(TextAlignment alignment);
    void setTextColor(const QColor& color);
    QColor textColor() const { return m_textColor; }
    void setTintColor(const QColor& color);
    QColor tintColor() const { return m_tint; }
    void setBackgroundColor(const QColor& color);
    void setSecureTextEntry(bool secure);
    bool isSecureTextEntry() const { return echoMode() == QLineEdit::Password; }
    void setKeyboardType(KeyboardType type);
    KeyboardType keyboardType() const { return m_keyboard; }
    void setAutocorrection(bool on);

    bool isEditing() const { return hasFocus(); }
    void becomeFirstResponder() { setFocus(Qt::OtherFocusReason); }
    void resignFirstResponder() { clearFocus(); }

    // At every change the user makes (not at setText()).
    QMetaObject::Connection onEditingChanged(std::function<void()> fn);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    class Filter;
    void applyAlignment();
    void applyPalette();

    Delegate* m_delegate = nullptr;
    Filter* m_filter = nullptr;
    std::optional<QString> m_proposed;
    bool m_editing = false;
    TextAlignment m_alignment = TextAlignment::Natural;
    KeyboardType m_keyboard = KeyboardType::Default;
    QColor m_textColor = Qt::black;
    QColor m_tint = systemBlue();
    QColor m_background = Qt::transparent;
};

} // namespace korvana::toolkit
