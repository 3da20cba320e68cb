/*
 * Opens a list of text rows over the anchor's window, above or below the anchor, and reports the
 * row chosen. show() builds a backdrop, a scroll area and one cell per item each time; a tap on a
 * row goes through RowTap to choose(), while a tap on the backdrop or Escape closes the list and
 * runs the cancel action. The widgets belong to the window, not to the DropDown, so their
 * callbacks hold a QPointer to it and hide() has to remove them.
 */
#include "toolkit/DropDown.h"

#include "toolkit/DropDownCell.h"
#include "toolkit/InputEvents.h"
#include "toolkit/Window.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace korvana::toolkit {

namespace {

constexpr int screenMargin = 8;
constexpr int itemPadding = 16; // room beside an item's text in a list wider than its anchor
constexpr const char* rowProperty = "korvanaDropDownRow";

// Covers the window under the open list; a tap on it closes the list.
class Backdrop : public QWidget {
public:
    Backdrop(QWidget* parent, std::function<void()> tapped)
        : QWidget(parent)
        , m_tapped(std::move(tapped)) {}

protected:
    void mousePressEvent(QMouseEvent* event) override {
        // Accepted so that the press does not travel on to the window beneath.
        event->accept();
        // Calling a copy keeps the function alive even if the callback destroys this widget.
        auto tapped = m_tapped;
        if (tapped)
            tapped();
    }

private:
    std::function<void()> m_tapped;
};

// Chooses a row on a release inside it after a press inside it.
class RowTap : public QObject {
public:
    RowTap(QObject* parent, std::function<void(int)> chosen)
        : QObject(parent)
        , m_chosen(std::move(chosen)) {}

protected:
    // Presses and releases are consumed here and do not reach the cell itself. The row's index is
    // read from its property, so one filter serves the whole list.
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* row = qobject_cast<QWidget*>(watched);
        if (!row)
            return false;
        if (event->type() == QEvent::MouseButtonPress) {
            m_pressed = row;
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* me = static_cast<QMouseEvent*>(event);
            // The release goes to the row that was pressed even when the pointer has left it, so
            // the position is checked too: dragging off a row before letting go chooses nothing.
            const bool hit = m_pressed == row && row->rect().contains(me->position().toPoint());
            // Cleared before the callback, which closes the list this filter belongs to.
            m_pressed = nullptr;
            if (hit) {
                auto chosen = m_chosen;
                chosen(row->property(rowProperty).toInt());
            }
            return true;
        }
        return false;
    }

private:
    std::function<void(int)> m_chosen;
    QObject* m_pressed = nullptr;
};

} // namespace

DropDown::Appearance& DropDown::appearance() {
    static Appearance appearance;
    return appearance;
}

DropDown::DropDown(QObject* parent)
    : QObject(parent)
    , m_look(appearance()) {}

DropDown::~DropDown() {
    hide();
}

QWidget* DropDown::listView() const {
    return m_list;
}

// Cells that no longer exist are left out, so a position in the result need not be the item's
// index.
QList<DropDownCell*> DropDown::cells() const {
    QList<DropDownCell*> list;
    for (const auto& c : m_cells) {
        if (c)
            list.append(c);
    }
    return list;
}

// Closes a list that is already open, then builds a new one. Returns false, with nothing shown,
// when there is no anchor or no item, or when the anchor is itself the window and so has nothing
// to hold the list.
bool DropDown::show() {
    hide();
    if (!m_anchor || m_items.isEmpty())
        return false;
    QWidget* win = m_anchor->window();
    if (!win || win == m_anchor)
        return false;

    const QRect anchor(m_anchor->mapTo(win, QPoint(0, 0)), m_anchor->size());
    const int rowHeight = std::max(1, m_look.cellHeight);
    const int wanted = rowHeight * int(m_items.size());
    // QRect::bottom() is the last row inside the rectangle, hence the 1 here and in y below. In a
    // window 600 high, an anchor at y 400 and 40 high leaves 152 below and 392 above.
    const int below = std::max(0, win->height() - anchor.bottom() - 1 - screenMargin);
    const int above = std::max(0, anchor.top() - screenMargin);
    switch (m_direction) {
    case Direction::Bottom:
        m_above = false;
        break;
    case Direction::Top:
        m_above = true;
        break;
    case Direction::Any:
        // Goes above only when the list does not fit below and there is more room above. Ten rows
        // of 44 want 440; with 152 below and 392 above, the list opens upwards, 392 high from y 8,
        // and scrolls.
        m_above = wanted > below && above > below;
        break;
    }
    const int space = m_above ? above : below;
    // Keeps at least one full row even when there is less room: a space of 20 with rows of 44
    // still gives 44.
    const int height = std::max(std::min(wanted, space), std::min(wanted, rowHeight));
    const int y = m_above ? anchor.top() - height : anchor.bottom() + 1;

    QPointer<DropDown> self(this);
    auto* backdrop = new Backdrop(win, [self] {
        if (!self)
            return;
        // The list is closed before the cancel action runs, so the action may open it again or
        // delete the DropDown.
        self->hide();
        if (auto cancel = self->m_cancel)
            cancel();
    });
    backdrop->setGeometry(win->rect());
    m_backdrop = backdrop;

    auto* scroll = new QScrollArea(win);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    // As wide as the anchor, or as its widest item when that is wider (a list under a small
    // button), kept on the window with the edge on the anchor's leading side.
    const QFontMetrics metrics(m_look.textFont);
    int width = anchor.width();
    for (const QString& item : std::as_const(m_items))
        width = std::max(width, metrics.horizontalAdvance(item) + 2 * itemPadding);
    // The window's width less its margins is the limit, but the list is never narrower than its
    // anchor.
    width = std::min(width, std::max(anchor.width(), win->width() - 2 * screenMargin));
    // In right-to-left layout the right edges meet: an anchor from 200 to 240 and a list 100 wide
    // give x 140.
    int x = win->layoutDirection() == Qt::RightToLeft ? anchor.right() + 1 - width : anchor.x();
    x = std::clamp(x, std::min(anchor.x(), screenMargin),
                   std::max(anchor.x(), win->width() - screenMargin - width));
    scroll->setGeometry(x, y, width, height);
    QPalette pal = scroll->palette();
    pal.setColor(QPalette::Window, m_look.backgroundColor);
    scroll->setPalette(pal);
    scroll->setAutoFillBackground(true);
    auto* inner = new QWidget(scroll);
    inner->setPalette(pal);
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* tap = new RowTap(scroll, [self](int index) {
        if (self)
            self->choose(index);
    });
    for (int i = 0; i < m_items.size(); ++i) {
        DropDownCell* cell = m_factory ? m_factory(inner) : nullptr;
        // A missing factory and one that returns null both lead to the plain cell.
        if (!cell)
            cell = new DropDownCell(inner);
        cell->setParent(inner);
        cell->setFixedHeight(rowHeight);
        cell->setProperty(rowProperty, i);
        cell->setOptionText(m_items[i]);
        const bool chosen = i == m_selected;
        cell->setLook(m_look.textFont, chosen ? m_look.selectedTextColor : m_look.textColor,
                      chosen ? m_look.selectionBackgroundColor : m_look.backgroundColor);
        cell->installEventFilter(tap);
        // Installed after the row's tap, so it sees the second press of a double click first.
        activateOncePerPress(cell);
        column->addWidget(cell);
        m_cells.append(cell);
    }
    column->addStretch(1);
    scroll->setWidget(inner);
    m_list = scroll;
    backdrop->show();
    backdrop->raise();
    scroll->show();
    scroll->raise();
    // Escape closes the list as a tap beside it does, and keys go to the list meanwhile.
    Window::setEscapeAction(backdrop, [self] {
        if (!self)
            return;
        self->hide();
        if (auto cancel = self->m_cancel)
            cancel();
    });
    // What takeFocus returns is kept so that hide() can give the focus back.
    m_focusBack = takeFocus(scroll);
    // The selected index may lie outside the present items, so it is checked before the list
    // scrolls to that row.
    if (m_selected >= 0 && m_selected < m_cells.size() && m_cells[m_selected])
        scroll->ensureWidgetVisible(m_cells[m_selected], 0, 0);
    return true;
}

// Does nothing when no list is open. Focus is given back while the list still exists.
void DropDown::hide() {
    if (m_list) {
        giveFocusBack(m_list, m_focusBack);
        m_focusBack = {};
    }
    m_cells.clear();
    for (QWidget* w : {m_list.data(), m_backdrop.data()}) {
        if (w) {
            w->hide();
            // hide() can run inside a mouse event of one of these widgets, so they are deleted
            // only once control is back in the event loop.
            w->deleteLater();
        }
    }
    // Cleared now, because the widgets live on for a while after deleteLater and a second hide()
    // must not treat them as open.
    m_list = nullptr;
    m_backdrop = nullptr;
}

void DropDown::choose(int index) {
    if (index < 0 || index >= m_items.size())
        return;
    m_selected = index;
    // The text is copied and the list closed before the action runs; nothing of this object is
    // touched afterwards, so the action may change the items, show the list again or delete the
    // DropDown.
    const QString text = m_items[index];
    hide();
    if (auto action = m_selection)
        action(index, text);
}

} // namespace korvana::toolkit
