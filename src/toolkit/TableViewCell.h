#pragma once

#include <QColor>
#include <QWidget>

namespace korvana::toolkit {

class TableView;

// A row of a TableView. Subclasses add their views to contentView() (or to the cell itself) once,
// when made; the table hands a cell out again for another row after calling prepareForReuse().
// Cells belong to their table: it parents them to its viewport and deletes them with itself.
class TableViewCell : public QWidget {
    Q_OBJECT
public:
    enum class SelectionStyle { None, Default };

    explicit TableViewCell(const QString& reuseIdentifier = {}, QWidget* parent = nullptr);

    QString reuseIdentifier() const { return m_reuseIdentifier; }
    // Fills the cell; below the cell's background and above nothing else.
    QWidget* contentView() const { return m_contentView; }

    // Called before the table hands the cell out again for another row.
    virtual void prepareForReuse() {}

    SelectionStyle selectionStyle() const { return m_selectionStyle; }
    void setSelectionStyle(SelectionStyle style);
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

    // White by default, as on the phone; Qt::transparent for a clear cell.
    QColor backgroundColor() const { return m_background; }
    void setBackgroundColor(const QColor& color);

    // The separator line under the cell; the table shows it when its separators are on.
    void setSeparatorVisible(bool visible);
    bool isSeparatorVisible() const { return m_separatorVisible; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    friend class TableView;
    void setReuseIdentifier(const QString& id) { m_reuseIdentifier = id; }

    QString m_reuseIdentifier;
    QWidget* m_contentView = nullptr;
    QColor m_background = Qt::white;
    SelectionStyle m_selectionStyle = SelectionStyle::Default;
    bool m_selected = false;
    bool m_separatorVisible = false;
    bool m_pressed = false;
};

} // namespace korvana::toolkit
