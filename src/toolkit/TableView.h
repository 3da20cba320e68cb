#pragma once

#include "toolkit/CellReuse.h"
#include "toolkit/IndexPath.h"
#include "toolkit/ReloadGate.h"
#include "toolkit/ScrollView.h"
#include "toolkit/TableViewCell.h"

#include <QList>
#include <QPointer>

#include <functional>
#include <map>
#include <vector>

namespace korvana::toolkit {

class TableView;

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfSections(TableView*) { return 1; }
    virtual int numberOfRows(TableView*, int section) = 0;
    // Usually a cell from TableView::dequeueReusableCell. A null answer shows an empty row.
    virtual TableViewCell* cellForRow(TableView*, const IndexPath&) = 0;
};

// Every question has an answer of its own: 44 for rows, nothing for headers and footers.
class TableViewDelegate {
public:
    virtual ~TableViewDelegate() = default;
    virtual qreal heightForRow(TableView*, const IndexPath&);
    virtual qreal heightForHeader(TableView*, int /*section*/) { return 0; }
    virtual qreal heightForFooter(TableView*, int /*section*/) { return 0; }
    // A new view each time the table asks; the table takes it and deletes it when the section
    // header leaves the screen or the table reloads.
    virtual QWidget* viewForHeader(TableView*, int /*section*/) { return nullptr; }
    virtual QWidget* viewForFooter(TableView*, int /*section*/) { return nullptr; }
    virtual void willDisplayCell(TableView*, TableViewCell*, const IndexPath&) {}
    virtual void didSelectRow(TableView*, const IndexPath&) {}
    virtual void scrollViewDidScroll(ScrollView*) {}
};

// A vertical list of sections of rows. Only the rows on screen are live widgets: row offsets are
// computed once per reload from the delegate's heights, and a cell that scrolls out goes to the
// reuse pool of its identifier, hidden, to be handed out again by dequeueReusableCell. So 10,000
// rows cost what their visible rows cost. Section headers float at the top while their section is
// on screen, as in a plain phone table.
// A reload asked from inside one of the table's own questions waits for the pass (ReloadGate).
class TableView : public ScrollView {
    Q_OBJECT
public:
    using CellFactory = std::function<TableViewCell*()>;
    enum class ScrollPosition { None, Top, Middle, Bottom };
    enum class RowAnimation { None, Fade, Automatic };

    explicit TableView(QWidget* parent = nullptr);
    ~TableView() override;

    // The data source and delegate are not owned; they usually are the screen that owns the table.
    void setDataSource(TableViewDataSource* dataSource) { m_dataSource = dataSource; }
    void setDelegate(TableViewDelegate* delegate) { m_delegate = delegate; }
    TableViewDataSource* dataSource() const { return m_dataSource; }
    TableViewDelegate* delegate() const { return m_delegate; }

    template <class Cell> void registerCell(const QString& reuseIdentifier) {
        registerCell(reuseIdentifier, [] { return new Cell(); });
    }
    void registerCell(const QString& reuseIdentifier, CellFactory factory);
    // A pooled cell of the identifier (after prepareForReuse()) or a new one from its factory.
    // An identifier never registered gives a plain empty cell and a warning, never a crash.
    TableViewCell* dequeueReusableCell(const QString& reuseIdentifier, const IndexPath& indexPath);

    // Asks the data source and the delegate again; the visible rows get their cells anew.
    void reloadData();
    void reloadSections(const QList<int>& sections, RowAnimation animation = RowAnimation::None);

    int numberOfSections() const { return int(m_sections.size()); }
    int numberOfRows(int section) const;

    // The live cell of a visible row, else nullptr.
    TableViewCell* cellForRow(const IndexPath& indexPath) const;
    QList<TableViewCell*> visibleCells() const;
    QList<IndexPath> indexPathsForVisibleRows() const;
    // The index path of a live cell; section -1 when the cell is not on screen.
    IndexPath indexPathForCell(const TableViewCell* cell) const;
    // The row's rectangle in content coordinates.
    QRectF rectForRow(const IndexPath& indexPath) const;
    void scrollToRow(const IndexPath& indexPath, ScrollPosition position, bool animated);

    void selectRow(const IndexPath& indexPath);
    void deselectRow(const IndexPath& indexPath, bool animated = false);
    bool hasSelection() const { return m_hasSelection; }
    IndexPath indexPathForSelectedRow() const { return m_selected; }

    void setAllowsSelection(bool allows) { m_allowsSelection = allows; }
    bool allowsSelection() const { return m_allowsSelection; }
    void setSeparatorsVisible(bool visible);
    bool separatorsVisible() const { return m_separators; }
    // The row height when the delegate gives none.
    void setRowHeight(qreal height) { m_rowHeight = height; }
    qreal rowHeight() const { return m_rowHeight; }

    // A view above the first section, as tall as its own height, as wide as the table. Owned.
    void setTableHeaderView(QWidget* view);
    QWidget* tableHeaderView() const { return m_tableHeader; }
    // A view below the last section. Owned.
    void setTableFooterView(QWidget* view);
    QWidget* tableFooterView() const { return m_tableFooter; }

    // How many cells of all identifiers exist (live and pooled): what the table costs.
    int cellCount() const;

protected:
    void layoutContent() override;
    void scrolled() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Section {
        qreal top = 0;
        qreal headerHeight = 0;
        qreal footerHeight = 0;
        std::vector<qreal> rowTops; // rowTops.size() == rows + 1, last is the end of the rows
        qreal bottom() const { return rowTops.back() + footerHeight; }
    };
    void computeGeometry();
    void recycleAll();
    void cellTapped(TableViewCell* cell);
    void placeHeaderAndFooterViews(qreal width);
    void layoutSectionViews(qreal top, qreal bottom, qreal width);

    TableViewDataSource* m_dataSource = nullptr;
    TableViewDelegate* m_delegate = nullptr;
    CellReuse<IndexPath, TableViewCell> m_cells;
    // Section header and footer views on screen, by section.
    std::map<int, QPointer<QWidget>> m_headers;
    std::map<int, QPointer<QWidget>> m_footers;
    std::vector<Section> m_sections;
    QPointer<QWidget> m_tableHeader;
    QPointer<QWidget> m_tableFooter;
    qreal m_tableHeaderHeight = 0;
    qreal m_rowHeight = 44;
    bool m_allowsSelection = true;
    bool m_separators = true;
    bool m_hasSelection = false;
    bool m_laidOut = false;
    ReloadGate m_gate;
    IndexPath m_selected;
};

} // namespace korvana::toolkit
