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

    // A label lays out and draws no more of its text than this many UTF-16 units: many screens
    // of the widest window at the smallest font, yet little enough that measuring stays quick
    // when a server sends megabytes in one field.
    static constexpr qsizetype layoutLimit = 16384;
    // The part of a text that is measured and drawn: the text itself when within the limit, else
    // its start (never half a surrogate pair) ending in an ellipsis. Views that measure texts
    // from the store themselves measure this.
    static QString layoutPrefix(const QString& text);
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
    struct Lines {
        QStringList texts;
        int lineHeight = 0;
        int width = 0;
        int height() const { return int(texts.size()) * lineHeight; }
    };
    // The lines for a width (none or below 1: unbounded), laid out once per text, font, limit and
    // width: sizeHint, heightForWidth and every paint ask for the same few widths.
    const Lines& lines(int width) const;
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

    struct CachedLines {
        int width = 0;
        bool valid = false;
        Lines lines;
    };
    // One entry for the unbounded layout and one for the last width asked.
    mutable CachedLines m_unbounded;
    mutable CachedLines m_bounded;
};

} // namespace korvana::toolkit
