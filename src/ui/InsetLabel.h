#pragma once

#include <QLabel>

namespace korvana {

// A label with inner margins on its four (physical) sides: the text is drawn inside the margins
// and every size the label reports grows by them. Set the insets before the label is laid out;
// changing one does not lay the label out again by itself.
class InsetLabel : public QLabel {
    Q_OBJECT
public:
    explicit InsetLabel(QWidget* parent = nullptr);
    explicit InsetLabel(const QString& text, QWidget* parent = nullptr);

    qreal topInset() const { return m_top; }
    qreal leftInset() const { return m_left; }
    qreal bottomInset() const { return m_bottom; }
    qreal rightInset() const { return m_right; }
    void setTopInset(qreal v);
    void setLeftInset(qreal v);
    void setBottomInset(qreal v);
    void setRightInset(qreal v);

    // The plain label's size for the given size, plus the insets.
    QSize sizeThatFits(const QSize& size) const;
    // The plain label's natural size, plus the insets.
    QSize intrinsicContentSize() const;

private:
    void apply();
    QSize insetSize() const;

    qreal m_top = 0, m_left = 0, m_bottom = 0, m_right = 0;
};

} // namespace korvana
