/*
 * Holds what one tab shows and reports changes through changed(). The appearance is one shared
 * value; since every item enters itself in liveItems() on construction and leaves it on
 * destruction, setAppearance() can reach them all by emitting changed() from each.
 */
#include "toolkit/TabBarItem.h"

namespace korvana::toolkit {

namespace {
TabBarItem::Appearance& sharedAppearance() {
    static TabBarItem::Appearance appearance;
    return appearance;
}
QList<TabBarItem*>& liveItems() {
    static QList<TabBarItem*> all;
    return all;
}
} // namespace

TabBarItem::Appearance TabBarItem::appearance() {
    return sharedAppearance();
}

void TabBarItem::setAppearance(const Appearance& appearance) {
    sharedAppearance() = appearance;
    // The bars redraw from their items' change.
    const auto items = liveItems();
    for (TabBarItem* item : items)
        Q_EMIT item->changed();
}

TabBarItem::TabBarItem(QObject* parent)
    : QObject(parent) {
    liveItems().append(this);
}

TabBarItem::~TabBarItem() {
    liveItems().removeAll(this);
}

TabBarItem::TabBarItem(const QString& title, const QPixmap& image, int tag, QObject* parent)
    : TabBarItem(parent) {
    m_title = title;
    m_image = image;
    m_tag = tag;
}

void TabBarItem::setTitle(const QString& title) {
    if (title == m_title)
        return;
    m_title = title;
    Q_EMIT changed();
}

// Pixmaps are not compared as titles are, so setting the same image again emits too.
void TabBarItem::setImage(const QPixmap& image) {
    m_image = image;
    Q_EMIT changed();
}

void TabBarItem::setSelectedImage(const QPixmap& image) {
    m_selectedImage = image;
    Q_EMIT changed();
}

void TabBarItem::setTag(int tag) {
    m_tag = tag;
}

// An unset badge and an empty text differ, so going from one to the other emits changed().
void TabBarItem::setBadgeValue(std::optional<QString> value) {
    if (value == m_badge)
        return;
    m_badge = std::move(value);
    Q_EMIT changed();
}

} // namespace korvana::toolkit
