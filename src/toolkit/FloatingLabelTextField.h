#pragma once

#include "toolkit/SystemColors.h"
#include "toolkit/TextField.h"

#include <QColor>
#include <QFont>

namespace korvana::toolkit {

// A text field whose placeholder moves up into a small title above the text while the field has
// text, over an underline that changes colour while editing. An error message, while set, takes
// the title's place in the error colour and colours the underline.
class FloatingLabelTextField : public TextField {
    Q_OBJECT
public:
    explicit FloatingLabelTextField(QWidget* parent = nullptr);

    void setLineColor(const QColor& color);
    void setSelectedLineColor(const QColor& color);
    void setTitleColor(const QColor& color);
    void setSelectedTitleColor(const QColor& color);
    void setErrorColor(const QColor& color);
    void setPlaceholderFont(const QFont& font);
    void setTitleFont(const QFont& font);
    void setPlaceholderColor(const QColor& color);
    // The direction of the floating title (its text and the side it sits on), whatever the
    // field's own direction.
    void setTitleDirection(Qt::LayoutDirection direction);
    Qt::LayoutDirection titleDirection() const { return m_titleDirection; }

    QString errorMessage() const { return m_error; }
    void setErrorMessage(const QString& message);
    bool hasErrorMessage() const { return !m_error.isEmpty(); }

    // Whether the title is up, and what it says (the error message or the placeholder).
    bool isTitleVisible() const;
    QString titleText() const;
    // The colours drawn now (for tests).
    QColor currentLineColor() const;
    QColor currentTitleColor() const;
    // Where the title is drawn.
    QRect titleRect() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void updateMargins();
    int titleHeight() const;

    QColor m_lineColor = Qt::lightGray;
    QColor m_selectedLineColor = systemBlue();
    QColor m_titleColor = systemGray();
    QColor m_selectedTitleColor = systemBlue();
    QColor m_errorColor = systemRed();
    QColor m_placeholderColor = Qt::lightGray;
    QFont m_placeholderFont;
    QFont m_titleFont;
    Qt::LayoutDirection m_titleDirection = Qt::LeftToRight;
    QString m_error;
};

} // namespace korvana::toolkit
