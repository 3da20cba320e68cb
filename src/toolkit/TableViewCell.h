#pragma once

#include "toolkit/ReusableCell.h"

namespace korvana::toolkit {

// A row of a TableView. Subclasses add their views to contentView() (or to the cell itself) once,
// when made; the table hands a cell out again for another row after calling prepareForReuse().
// Cells belong to their table: it parents them to its viewport and deletes them with itself.
class TableViewCell : public ReusableCell {
    Q_OBJECT
public:
    enum class SelectionStyle { None, Default };

    // White by default, as on the phone; setBackgroundColor(Qt::transparent) for a clear cell.
    explicit TableViewCell(const QString& reuseIdentifier = {}, QWidget* parent = nullptr);

    SelectionStyle selectionStyle() const { return m_selectionStyle; }
    void setSelectionStyle(SelectionStyle style);
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

    // The separator line under the cell; the table shows it when its separators are on.
    void setSeparatorVisible(bool visible);
    bool isSeparatorVisible() const { return m_separatorVisible; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SelectionStyle m_selectionStyle = SelectionStyle::Default;
    bool m_selected = false;
    bool m_separatorVisible = false;
};

} // namespace korvana::toolkit
