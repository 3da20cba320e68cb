/*
 * Holds what one screen puts in the bar and emits changed() when a value is replaced, so that
 * listeners can read the new state. The three button slots share adopt(), and setting a value
 * already held does nothing.
 */
#include "toolkit/NavigationItem.h"

#include "toolkit/BarButtonItem.h"

namespace korvana::toolkit {

NavigationItem::NavigationItem(QObject* parent)
    : QObject(parent) {}

NavigationItem::~NavigationItem() {
    // A title view lives in a bar only while shown; it belongs to the item.
    if (m_titleView)
        m_titleView->deleteLater();
}

void NavigationItem::setTitle(const QString& title) {
    if (title == m_title)
        return;
    m_title = title;
    Q_EMIT changed();
}

void NavigationItem::setTitleView(QWidget* view) {
    if (view == m_titleView)
        return;
    if (m_titleView)
        m_titleView->deleteLater();
    m_titleView = view;
    Q_EMIT changed();
}

void NavigationItem::adopt(QPointer<BarButtonItem>& slot, BarButtonItem* item) {
    if (item == slot)
        return;
    // The parent test spares an item that has since been handed to another owner, who would
    // otherwise lose it.
    if (slot && slot->parent() == this)
        slot->deleteLater();
    slot = item;
    if (item) {
        item->setParent(this);
        // Passes the button's own changes on as changes of this item.
        connect(item, &BarButtonItem::changed, this, &NavigationItem::changed,
                Qt::UniqueConnection);
    }
    Q_EMIT changed();
}

void NavigationItem::setLeftBarButtonItem(BarButtonItem* item) {
    adopt(m_left, item);
}
void NavigationItem::setRightBarButtonItem(BarButtonItem* item) {
    adopt(m_right, item);
}
void NavigationItem::setBackBarButtonItem(BarButtonItem* item) {
    adopt(m_back, item);
}

} // namespace korvana::toolkit
