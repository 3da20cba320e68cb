/*
 * Draws a row of tabs with images, titles and badges, and reports taps on them. Colours and fonts
 * are looked up at paint time, so a change to the shared appearance needs no more than a repaint
 * of the live bars. Painting and hit testing both go through tabRect(), which keeps the clickable
 * areas in step with what is drawn, mirrored layouts included. A tap emits tapped() and leaves the
 * selection alone; the highlight moves through setSelectedIndex().
 */
#include "toolkit/TabBar.h"

#include "toolkit/InputEvents.h"
#include "toolkit/Layout.h"
#include "toolkit/SystemColors.h"
#include "toolkit/TabBarItem.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace korvana::toolkit {

namespace {

TabBar::Appearance& sharedAppearance() {
    static TabBar::Appearance appearance;
    return appearance;
}

// Holds plain pointers to the existing bars so that setAppearance() can reach them. The
// constructor adds each bar and the destructor must remove it, or a later setAppearance() would
// call a destroyed widget.
QList<TabBar*>& liveBars() {
    static QList<TabBar*> all;
    return all;
}

constexpr int imageSize = 25;
const QColor defaultTint = systemBlue();

// A selected tab takes the selected font if one is set, then the common title font, then the
// widget's own font at 10 pixels. An unselected tab skips the first step.
QFont titleFont(bool selected, const QFont& base) {
    const auto a = TabBarItem::appearance();
    if (selected && a.selectedTitleFont)
        return *a.selectedTitleFont;
    if (a.titleFont)
        return *a.titleFont;
    QFont f = base;
    f.setPixelSize(10);
    return f;
}

} // namespace

TabBar::Appearance TabBar::appearance() {
    return sharedAppearance();
}

void TabBar::setAppearance(const Appearance& appearance) {
    sharedAppearance() = appearance;
    for (TabBar* bar : liveBars())
        bar->update();
}

TabBar::TabBar(QWidget* parent)
    : QWidget(parent) {
    activateOncePerPress(this);
    liveBars().append(this);
}

TabBar::~TabBar() {
    liveBars().removeAll(this);
}

void TabBar::setItems(const QList<TabBarItem*>& items) {
    // Items dropped from the bar must stop repainting it, and items that stay would otherwise be
    // connected twice. Null entries are kept, so indexes still match the caller's list;
    // paintEvent() passes over them.
    for (const auto& item : m_items) {
        if (item)
            disconnect(item, nullptr, this, nullptr);
    }
    m_items.clear();
    for (TabBarItem* item : items) {
        m_items.append(item);
        if (item)
            connect(item, &TabBarItem::changed, this, qOverload<>(&QWidget::update));
    }
    // The selection is kept by index, not by item. It falls back to the first tab when the new
    // list is too short, or to -1 when it is empty; a selection of -1 stays -1.
    if (m_selected >= m_items.size())
        m_selected = m_items.isEmpty() ? -1 : 0;
    update();
}

QList<TabBarItem*> TabBar::items() const {
    QList<TabBarItem*> list;
    for (const auto& item : m_items)
        list.append(item);
    return list;
}

void TabBar::setSelectedIndex(int index) {
    // -1 is accepted and means no tab is highlighted; other indexes out of range leave the
    // selection as it was.
    if (index < -1 || index >= m_items.size())
        return;
    m_selected = index;
    update();
}

QColor TabBar::tintColor() const {
    // The bar's own colour wins, then the shared appearance, then the default.
    return m_tint.value_or(sharedAppearance().tintColor.value_or(defaultTint));
}

void TabBar::setTintColor(const QColor& color) {
    m_tint = color;
    update();
}

void TabBar::setUnselectedItemTintColor(const QColor& color) {
    m_unselectedTint = color;
    update();
}

QColor TabBar::barTintColor() const {
    return m_barTint.value_or(sharedAppearance().barTintColor.value_or(barBackground()));
}

void TabBar::setBarTintColor(const QColor& color) {
    m_barTint = color;
    update();
}

void TabBar::setTranslucent(bool translucent) {
    m_translucent = translucent;
    update();
}

QRect TabBar::tabRect(int index) const {
    const int n = int(m_items.size());
    // This also covers an empty bar, so the division below never has n == 0. With 392 pixels and 5
    // tabs, four are 78 wide and the last takes 80.
    if (index < 0 || index >= n)
        return {};
    const int w = width() / n;
    // The last tab takes the pixels the division leaves over.
    const int tw = index == n - 1 ? width() - w * (n - 1) : w;
    // Laid out left to right, then mirrored in right-to-left layout: the first tab at the right.
    return QStyle::visualRect(layoutDirection(), rect(),
                              QRect(index * w, 0, tw, std::min(height(), barHeight)));
}

int TabBar::indexAt(const QPoint& pos) const {
    for (int i = 0; i < m_items.size(); ++i) {
        if (tabRect(i).contains(pos))
            return i;
    }
    return -1;
}

QSize TabBar::sizeHint() const {
    return {390, barHeight};
}

void TabBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QColor bg = barTintColor();
    // Caps the alpha at 240 without raising it, so a bar colour that is already more transparent
    // keeps its own value.
    if (m_translucent)
        bg.setAlpha(std::min(bg.alpha(), 240));
    p.fillRect(rect(), bg);
    p.fillRect(QRect(0, 0, width(), 1), hairline());
    p.setRenderHint(QPainter::Antialiasing);
    const bool rtl = isRightToLeft();
    for (int i = 0; i < m_items.size(); ++i) {
        TabBarItem* item = m_items[i];
        if (!item)
            continue;
        const bool selected = i == m_selected;
        const QRect r = tabRect(i);
        const QColor color = selected ? tintColor() : m_unselectedTint;
        const QRect imageRect(r.center().x() - imageSize / 2, r.y() + 4, imageSize, imageSize);
        const QPixmap image = selected ? item->selectedImage() : item->image();
        if (!image.isNull()) {
            // Scaling happens in device pixels: an image with ratio 2 is fitted into 50 x 50.
            // Setting the ratio on the tinted copy brings it back to at most 25 x 25 in the
            // painter's units.
            const QPixmap scaled = image.scaled(imageRect.size() * image.devicePixelRatio(),
                                                Qt::KeepAspectRatio, Qt::SmoothTransformation);
            QPixmap tinted = Layout::tinted(scaled, color);
            tinted.setDevicePixelRatio(image.devicePixelRatio());
            const QSizeF size = tinted.deviceIndependentSize();
            // QRect::center() rounds down, to x + 12 for a 25-pixel rectangle, so the 0.5 restores
            // the true middle. A full-width image then starts exactly at x.
            p.drawPixmap(QPointF(imageRect.center().x() - size.width() / 2 + 0.5,
                                 imageRect.center().y() - size.height() / 2 + 0.5),
                         tinted);
        }
        const QFont f = titleFont(selected, font());
        p.setFont(f);
        p.setPen(color);
        const QRect textRect(r.x() + 2, imageRect.bottom() + 2, r.width() - 4,
                             QFontMetrics(f).height());
        p.drawText(textRect, Qt::AlignHCenter | Qt::AlignTop,
                   QFontMetrics(f).elidedText(item->title(), Qt::ElideRight, textRect.width()));
        if (const auto badge = item->badgeValue()) {
            QFont bf = font();
            bf.setPixelSize(13);
            const QFontMetrics bm(bf);
            const int bh = 18;
            // The width never falls below the height, so a short badge is a circle; a text 20
            // pixels wide gives a 30-pixel pill.
            const int bw = std::max(bh, bm.horizontalAdvance(*badge) + 10);
            // At the image's top trailing corner.
            const int bx = rtl ? imageRect.left() - bw + 8 : imageRect.right() - 8;
            const QRect badgeRect(bx, r.y() + 1, bw, bh);
            p.setPen(Qt::NoPen);
            p.setBrush(systemRed());
            p.drawRoundedRect(badgeRect, bh / 2.0, bh / 2.0);
            p.setPen(Qt::white);
            p.setFont(bf);
            p.drawText(badgeRect, Qt::AlignCenter, *badge);
        }
    }
}

void TabBar::mousePressEvent(QMouseEvent* event) {
    // Presses with another button, or below the tab area, store -1, which no release can match.
    m_pressed = event->button() == Qt::LeftButton ? indexAt(event->position().toPoint()) : -1;
}

void TabBar::mouseReleaseEvent(QMouseEvent* event) {
    const int index = indexAt(event->position().toPoint());
    // Press and release must fall on the same tab, so sliding to another one cancels the tap. The
    // check for index >= 0 matters because a miss on both ends would compare -1 with -1.
    const bool hit = event->button() == Qt::LeftButton && index >= 0 && index == m_pressed;
    m_pressed = -1;
    if (hit)
        Q_EMIT tapped(index);
}

void TabBar::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // tabRect() and the badge side depend on the direction, so the tabs have to be drawn again in
    // mirrored places.
    if (event->type() == QEvent::LayoutDirectionChange)
        update();
}

} // namespace korvana::toolkit
