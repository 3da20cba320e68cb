#pragma once

#include "toolkit/View.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

namespace korvana::toolkit {

class DropDownCell;

// A list of texts that drops under (or, when there is no room, above) an anchor view and reports
// the chosen row. The list shows itself as the topmost view of the anchor's window; a tap outside
// it, or Escape, closes it without a choice. The DropDown object belongs to its Qt parent (usually
// the screen) and takes its open list with it when it goes.
class DropDown : public QObject {
    Q_OBJECT
public:
    enum class Direction { Any, Bottom, Top };

    // App-wide look, read when a list is made; a list may set its own afterwards.
    struct Appearance {
        QColor textColor = Qt::black;
        QColor selectedTextColor = Qt::black;
        QFont textFont;
        QColor backgroundColor = Qt::white;
        QColor selectionBackgroundColor = Qt::lightGray;
        int cellHeight = 44;
    };
    static Appearance& appearance();

    explicit DropDown(QObject* parent = nullptr);
    ~DropDown() override;

    void setAnchorView(QWidget* anchor) { m_anchor = anchor; }
    QWidget* anchorView() const { return m_anchor; }
    void setDirection(Direction direction) { m_direction = direction; }

    void setDataSource(const QStringList& items) { m_items = items; }
    QStringList dataSource() const { return m_items; }

    // Makes the rows; the default makes plain DropDownCells.
    void setCellFactory(std::function<DropDownCell*(QWidget* parent)> factory) {
        m_factory = std::move(factory);
    }
    // Runs with the chosen row's index and text, after the list has closed.
    void setSelectionAction(std::function<void(int index, const QString& item)> action) {
        m_selection = std::move(action);
    }
    void setCancelAction(std::function<void()> action) { m_cancel = std::move(action); }

    // The row drawn as chosen; -1 for none.
    void selectRow(int index) { m_selected = index; }
    int indexForSelectedRow() const { return m_selected; }

    // This list's look (starts as the app-wide one).
    Appearance& look() { return m_look; }

    // Opens the list; false when there is no anchor in a window, or nothing to show.
    bool show();
    void hide();
    bool isShowing() const { return m_list != nullptr; }

    // While open: the visible list and its rows, in order.
    QWidget* listView() const;
    QList<DropDownCell*> cells() const;
    // True when the open list lies above its anchor.
    bool opensAbove() const { return m_above; }

private:
    void choose(int index);

    QPointer<QWidget> m_anchor;
    Direction m_direction = Direction::Any;
    QStringList m_items;
    std::function<DropDownCell*(QWidget*)> m_factory;
    std::function<void(int, const QString&)> m_selection;
    std::function<void()> m_cancel;
    int m_selected = -1;
    Appearance m_look;
    QPointer<QWidget> m_backdrop;
    QPointer<QWidget> m_list;
    QList<QPointer<DropDownCell>> m_cells;
    bool m_above = false;
    FocusReturn m_focusBack;
};

} // namespace korvana::toolkit
