#pragma once

#include "toolkit/Layout.h"

#include <QColor>
#include <QWidget>

namespace korvana::toolkit {

// A text on screen. numberOfLines: 0 = as many lines as the text needs, 1 = one line ending in an
// ellipsis when it does not fit, n = at most n lines, the last one elided. Plain text or a small
// subset of HTML (colours, bold, strike-through) through setRichText(). Like the phone's labels,
// it lets taps through to the view below unless setUserInteractionEnabled(true).
class Label : public QWidget {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);
    explicit Label(const QString& text, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    // HTML; text() then answers the plain text of it.
    void setRichText(const QString& html);
    bool isRichText() const { return m_rich; }

    QColor textColor() const { return m_color; }
    void setTextColor(const QColor& color);
    TextAlignment textAlignment() const { return m_alignment; }
    void setTextAlignment(TextAlignment alignment);
    int numberOfLines() const { return m_lines; }
    void setNumberOfLines(int lines);

    QColor backgroundColor() const { return m_background; }
    void setBackgroundColor(const QColor& color);
    void setCornerRadius(qreal radius);
    qreal cornerRadius() const { return m_radius; }
    void setBorder(qreal width, const QColor& color);
    void setClipsToBounds(bool clips);

    void setUserInteractionEnabled(bool enabled);

    // The text as drawn after eliding (for tests).
    QString displayedText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    // The size the text needs within width (no limit: unlimited).
    QSize sizeThatFits(int width = -1) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Lines;
    Lines layoutText(int width) const;
    void changed();

    QString m_text;
    QString m_html;
    bool m_rich = false;
    QColor m_color = Qt::black;
    TextAlignment m_alignment = TextAlignment::Natural;
    int m_lines = 1;
    QColor m_background = Qt::transparent;
    qreal m_radius = 0;
    qreal m_borderWidth = 0;
    QColor m_borderColor;
    bool m_clips = false;
};

} // namespace korvana::toolkit
