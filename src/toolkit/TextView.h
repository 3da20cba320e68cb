#pragma once

#include "toolkit/Layout.h"
#include "toolkit/SystemColors.h"

#include <QColor>
#include <QPlainTextEdit>

namespace korvana::toolkit {

// A text input of several lines.
class TextView : public QPlainTextEdit {
    Q_OBJECT
public:
    class Delegate {
    public:
        virtual ~Delegate() = default;
        virtual void textViewDidBeginEditing(TextView* view) { Q_UNUSED(view); }
        virtual void textViewDidEndEditing(TextView* view) { Q_UNUSED(view); }
        virtual void textViewDidChange(TextView* view) { Q_UNUSED(view); }
        // Asked before an edit by the user replaces `length` characters at `position` with
        // `replacement` (typing, deleting, cutting, pasting); no drops the edit.
        virtual bool shouldChangeText(TextView* view, int position, int length,
                                      const QString& replacement) {
            Q_UNUSED(view);
            Q_UNUSED(position);
            Q_UNUSED(length);
            Q_UNUSED(replacement);
            return true;
        }
    };

    explicit TextView(QWidget* parent = nullptr);

    void setDelegate(Delegate* delegate) { m_delegate = delegate; }
    Delegate* delegate() const { return m_delegate; }

    QString text() const { return toPlainText(); }
    // Not asked of the delegate.
    void setText(const QString& text);

    void setTextColor(const QColor& color);
    void setTintColor(const QColor& color);
    void setBackgroundColor(const QColor& color);
    void setTextAlignment(TextAlignment alignment);
    TextAlignment textAlignment() const { return m_alignment; }
    void setCornerRadius(qreal radius);
    void setBorder(qreal width, const QColor& color);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // Asks the delegate about replacing the selection (or length characters at the cursor,
    // counted backwards when negative) with replacement.
    bool allows(const QString& replacement, int length = 0);
    void textChangedByUser();
    void applyAlignment();
    void applyPalette();

    Delegate* m_delegate = nullptr;
    bool m_editing = false;
    QString m_last;
    TextAlignment m_alignment = TextAlignment::Natural;
    QColor m_textColor = Qt::black;
    QColor m_tint = systemBlue();
    QColor m_background = Qt::white;
    qreal m_radius = 0;
    qreal m_borderWidth = 0;
    QColor m_borderColor;
};

} // namespace korvana::toolkit
