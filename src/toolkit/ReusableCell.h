#pragma once

#include <QColor>
#include <QWidget>

#include <functional>

namespace korvana::toolkit {

template <class Key, class Cell> class CellReuse;

// What every cell of a list shares: the identifier it is reused under, a content view filling it
// (subclasses add their views there once, when made), a background colour, and taps: a left press
// and release inside the cell, reported to the list that shows it. A list hands a cell out again
// for another row, item or page after calling prepareForReuse().
class ReusableCell : public QWidget {
    Q_OBJECT
public:
    ~ReusableCell() override;

    QString reuseIdentifier() const { return m_reuseIdentifier; }
    QWidget* contentView() const { return m_contentView; }

    // Called before the list hands the cell out again.
    virtual void prepareForReuse() {}

    QColor backgroundColor() const { return m_background; }
    void setBackgroundColor(const QColor& color);

protected:
    ReusableCell(const QString& reuseIdentifier, const QColor& background, QWidget* parent);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    template <class Key, class Cell> friend class CellReuse;

    QString m_reuseIdentifier;
    QWidget* m_contentView = nullptr;
    QColor m_background;
    bool m_pressed = false;
    // Set by the list that keeps the cell in its books: what a tap does, and how a cell that its
    // users delete is struck from those books before it is gone.
    std::function<void()> m_onTap;
    std::function<void()> m_onDestroy;
};

} // namespace korvana::toolkit
