/*
 * Holds what a navigation bar button shows and does, and emits changed() when its look or enabled
 * state is altered so that the bar can follow. Setting an equal title or enabled state emits
 * nothing; a new image or tint is announced without comparing. trigger() runs the stored action.
 */
#include "toolkit/BarButtonItem.h"

namespace korvana::toolkit {

BarButtonItem::BarButtonItem(SystemItem item, std::function<void()> action, QObject* parent)
    : QObject(parent)
    , m_system(item)
    , m_action(std::move(action)) {}

BarButtonItem::BarButtonItem(const QString& title, std::function<void()> action, QObject* parent)
    : QObject(parent)
    , m_title(title)
    , m_action(std::move(action)) {}

BarButtonItem::BarButtonItem(const QPixmap& image, std::function<void()> action, QObject* parent)
    : QObject(parent)
    , m_image(image)
    , m_action(std::move(action)) {}

BarButtonItem::BarButtonItem(QWidget* customView, QObject* parent)
    : QObject(parent)
    , m_customView(customView) {}

// m_customView turns null by itself if the view was destroyed earlier, so it is not deleted a
// second time.
BarButtonItem::~BarButtonItem() {
    // The bar only borrows the custom view while it shows it.
    if (m_customView)
        m_customView->deleteLater();
}

void BarButtonItem::setTitle(const QString& title) {
    if (title == m_title)
        return;
    m_title = title;
    Q_EMIT changed();
}

void BarButtonItem::setImage(const QPixmap& image) {
    m_image = image;
    Q_EMIT changed();
}

void BarButtonItem::trigger() {
    if (!m_enabled || !m_action)
        return;
    // Copied: the action may replace this item (and so delete it) while it runs.
    auto action = m_action;
    // The item may no longer exist when this returns, so no member may be touched after it.
    action();
}

void BarButtonItem::setEnabled(bool enabled) {
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    Q_EMIT changed();
}

void BarButtonItem::setTintColor(const QColor& color) {
    m_tint = color;
    Q_EMIT changed();
}

} // namespace korvana::toolkit
