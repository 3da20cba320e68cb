/*
 * Lets a delegate veto edits in a QPlainTextEdit, which takes no validator. Keys, input method
 * commits and inserted data are caught in their own handlers, which ask allows() and reach the
 * base class only on a yes. What then changes comes back through textChanged, where a comparison
 * with m_last decides whether the delegate is told. The background is drawn either by Qt from the
 * palette or, with a radius or border, by paintEvent().
 */
#include "toolkit/TextView.h"

#include <QEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace korvana::toolkit {

TextView::TextView(QWidget* parent)
    : QPlainTextEdit(parent) {
    setFrameShape(QFrame::NoFrame);
    connect(this, &QPlainTextEdit::textChanged, this, &TextView::textChangedByUser);
    applyPalette();
    applyAlignment();
}

void TextView::setText(const QString& text) {
    // Stored before setPlainText(), whose textChanged would otherwise reach the delegate as an
    // edit by the user.
    m_last = text;
    setPlainText(text);
    applyAlignment();
}

void TextView::textChangedByUser() {
    const QString now = toPlainText();
    // textChanged also fires when only formatting changes; the text is equal then and the delegate
    // is not told.
    if (now == m_last)
        return;
    // Stored before the delegate is called: a setText() from inside textViewDidChange() sets
    // m_last itself, and storing afterwards would put the old text back.
    m_last = now;
    if (m_delegate)
        m_delegate->textViewDidChange(this);
}

bool TextView::allows(const QString& replacement, int length) {
    if (!m_delegate)
        return true;
    const QTextCursor c = textCursor();
    int position = c.selectionStart();
    int count = c.selectionEnd() - c.selectionStart();
    // A selection wins over length. Without one, the range is cut to the text: Backspace (-1) at
    // position 5 asks about position 4, count 1, while at position 0 the count is 0 and nobody is
    // asked.
    if (count == 0 && length != 0) {
        const int size = int(toPlainText().size());
        if (length < 0) {
            count = std::min(-length, position);
            position -= count;
        } else {
            count = std::min(length, size - position);
        }
        if (count == 0 && replacement.isEmpty())
            return true; // nothing would change
    }
    return m_delegate->shouldChangeText(this, position, count, replacement);
}

void TextView::keyPressEvent(QKeyEvent* event) {
    if (!isReadOnly()) {
        bool asked = true;
        bool ok = true;
        // Cut and Paste are matched before the single keys, as a shortcut for them may use the
        // Delete key with a modifier.
        if (event->matches(QKeySequence::Cut)) {
            // A cut without a selection removes nothing, so there is nothing to ask.
            ok = !textCursor().hasSelection() || allows(QString());
        } else if (event->matches(QKeySequence::Paste)) {
            asked = false; // insertFromMimeData asks
        } else if (event->key() == Qt::Key_Backspace && event->modifiers() == Qt::NoModifier) {
            ok = allows(QString(), -1);
        } else if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
            ok = allows(QString(), 1);
        } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            // Has its own branch because the key's text is a carriage return, which fails the
            // printable test below, and the delegate should see a line feed.
            ok = allows(QStringLiteral("\n"));
        } else if (!event->text().isEmpty() &&
                   (event->text().at(0).isPrint() || event->text().at(0) == QLatin1Char('\t'))) {
            ok = allows(event->text());
        } else {
            asked = false;
        }
        if (asked && !ok) {
            // Accepted although nothing happens, so that the refused key does not travel on to the
            // parent widgets.
            event->accept();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TextView::inputMethodEvent(QInputMethodEvent* event) {
    // Only committed text is asked about; text still being composed is not yet part of the
    // document.
    if (!event->commitString().isEmpty() && !allows(event->commitString())) {
        event->accept();
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

void TextView::insertFromMimeData(const QMimeData* source) {
    if (source && source->hasText() && !allows(source->text()))
        return;
    QPlainTextEdit::insertFromMimeData(source);
}

void TextView::setTextColor(const QColor& color) {
    m_textColor = color;
    applyPalette();
}

void TextView::setTintColor(const QColor& color) {
    m_tint = color;
    applyPalette();
}

void TextView::setBackgroundColor(const QColor& color) {
    m_background = color;
    applyPalette();
}

// With a radius or a border the base turns transparent, so that the box from paintEvent() is not
// covered. Both of their setters therefore come through here.
void TextView::applyPalette() {
    QPalette pal = palette();
    pal.setColor(QPalette::Text, m_textColor);
    pal.setColor(QPalette::Base,
                 m_radius > 0 || m_borderWidth > 0 ? Qt::transparent : m_background);
    pal.setColor(QPalette::Highlight, m_tint);
    setPalette(pal);
    viewport()->update();
}

void TextView::setTextAlignment(TextAlignment alignment) {
    m_alignment = alignment;
    applyAlignment();
}

void TextView::applyAlignment() {
    // Changes a copy of the document's option and sets it back, which keeps its other settings.
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(Layout::horizontal(m_alignment, layoutDirection()));
    document()->setDefaultTextOption(option);
}

void TextView::setCornerRadius(qreal radius) {
    m_radius = radius;
    Layout::setRoundedClip(this, radius);
    applyPalette();
}

void TextView::setBorder(qreal width, const QColor& color) {
    m_borderWidth = width;
    m_borderColor = color;
    applyPalette();
}

void TextView::paintEvent(QPaintEvent* event) {
    if (m_radius > 0 || m_borderWidth > 0) {
        // The painter has its own block so that it ends before the base class opens another on the
        // viewport; a widget takes one painter at a time.
        QPainter p(viewport());
        Layout::paintBox(p, QRectF(viewport()->rect()), m_background, m_radius, m_borderWidth,
                         m_borderColor);
    }
    QPlainTextEdit::paintEvent(event);
}

// Begin and end come in pairs, as for TextField: the focus coming back from the view's own
// menu is no new edit, and the menu taking it ends none.
void TextView::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    if (m_editing)
        return;
    m_editing = true;
    if (m_delegate)
        m_delegate->textViewDidBeginEditing(this);
}

void TextView::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    if (!m_editing || event->reason() == Qt::PopupFocusReason)
        return;
    m_editing = false;
    if (m_delegate)
        m_delegate->textViewDidEndEditing(this);
}

void TextView::changeEvent(QEvent* event) {
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        applyAlignment();
}

} // namespace korvana::toolkit
