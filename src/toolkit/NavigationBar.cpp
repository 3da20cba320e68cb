/*
 * Shows a navigation item as a centred title between a leading and a trailing view. Colours, fonts
 * and translucency come from the bar's own value, else the shared appearance, else a built-in
 * default. A change of look, item or direction goes through rebuild(), which replaces the side
 * views and ends in relayout(); a resize needs only relayout(). Views that belong to items are
 * marked with a dynamic property and handed back instead of deleted. A static list of the living
 * bars lets a new shared appearance reach them.
 */
#include "toolkit/NavigationBar.h"

#include "toolkit/BarButtonItem.h"
#include "toolkit/Button.h"
#include "toolkit/Label.h"
#include "toolkit/Layout.h"
#include "toolkit/NavigationItem.h"
#include "toolkit/SystemColors.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace korvana::toolkit {

namespace {

NavigationBar::Appearance& sharedAppearance() {
    static NavigationBar::Appearance appearance;
    return appearance;
}

// Bars enter this list in their constructor and leave it in their destructor, so its pointers stay
// valid.
QList<NavigationBar*>& bars() {
    static QList<NavigationBar*> all;
    return all;
}

const QColor defaultTint = systemBlue();
const QColor defaultBarTint(0xf8, 0xf8, 0xf8);
constexpr int sideInset = 8;
constexpr int minButtonWidth = 44;

// The system items and the back arrow are drawn here, as template images (shape only): draw
// paints on a clear antialiased canvas of the given size.
QPixmap templateImage(QSize size, const std::function<void(QPainter&)>& draw) {
    QPixmap pm(size);
    // A new pixmap has undefined contents, so it must be cleared before the shape is drawn.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    return pm;
}

QPixmap searchIcon() {
    return templateImage({22, 22}, [](QPainter& p) {
        p.setPen(QPen(Qt::black, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawEllipse(QRectF(2.5, 2.5, 12.5, 12.5));
        p.drawLine(QPointF(13.5, 13.5), QPointF(19.5, 19.5));
    });
}

QPixmap refreshIcon() {
    return templateImage({22, 22}, [](QPainter& p) {
        p.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap));
        // Qt counts angles in sixteenths of a degree, counter-clockwise from three o'clock. The
        // arc starts at 60 degrees and sweeps 300, leaving the upper right open for the arrow
        // head.
        p.drawArc(QRectF(3, 3, 16, 16), 60 * 16, 300 * 16);
        QPainterPath head;
        head.moveTo(13, 1);
        head.lineTo(18, 5);
        head.lineTo(12, 8);
        p.drawPath(head);
    });
}

QPixmap backArrow(bool pointsRight) {
    return templateImage({13, 22}, [pointsRight](QPainter& p) {
        p.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The two x values swap to mirror the arrow: in a canvas 13 wide, 2 and 11 lie equally far
        // from their edges.
        const qreal tip = pointsRight ? 11 : 2;
        const qreal tail = pointsRight ? 2 : 11;
        p.drawLine(QPointF(tail, 2), QPointF(tip, 11));
        p.drawLine(QPointF(tip, 11), QPointF(tail, 20));
    });
}

} // namespace

NavigationBar::Appearance NavigationBar::appearance() {
    return sharedAppearance();
}

void NavigationBar::setAppearance(const Appearance& appearance) {
    // The new values are stored before the loop because applyLook() reads them back. A bar with a
    // value of its own keeps that value.
    sharedAppearance() = appearance;
    for (NavigationBar* bar : bars())
        bar->applyLook();
}

NavigationBar::NavigationBar(QWidget* parent)
    : QWidget(parent) {
    bars().append(this);
    m_titleLabel = new Label(this);
    m_titleLabel->setTextAlignment(TextAlignment::Center);
    m_titleLabel->setNumberOfLines(1);
    // This comes after the label is made, since applyLook() styles it and then runs rebuild(),
    // which sets its text.
    applyLook();
}

NavigationBar::~NavigationBar() {
    bars().removeAll(this);
    // Custom views belong to their items; hand them back rather than delete them with the bar.
    for (QWidget* v : {m_leftView.data(), m_rightView.data(), m_titleView.data()}) {
        // This has to happen before QWidget's destructor, which deletes the children that are
        // still parented to the bar, such as its own buttons.
        if (v && v->property("korvanaBorrowed").toBool()) {
            v->hide();
            v->setParent(nullptr);
        }
    }
}

QColor NavigationBar::tintColor() const {
    return m_tint.value_or(sharedAppearance().tintColor.value_or(defaultTint));
}

void NavigationBar::setTintColor(const QColor& color) {
    m_tint = color;
    applyLook();
}

QColor NavigationBar::barTintColor() const {
    return m_barTint.value_or(sharedAppearance().barTintColor.value_or(defaultBarTint));
}

void NavigationBar::setBarTintColor(const QColor& color) {
    m_barTint = color;
    applyLook();
}

QColor NavigationBar::titleColor() const {
    return m_titleColor.value_or(sharedAppearance().titleColor.value_or(QColor(Qt::black)));
}

QFont NavigationBar::titleFont() const {
    if (m_titleFont)
        return *m_titleFont;
    if (sharedAppearance().titleFont)
        return *sharedAppearance().titleFont;
    // The fallback keeps the family of the widget's font and changes only its size and weight.
    QFont f = font();
    f.setPixelSize(17);
    f.setBold(true);
    return f;
}

void NavigationBar::setTitleTextAttributes(const QColor& color, const QFont& font) {
    m_titleColor = color;
    m_titleFont = font;
    applyLook();
}

bool NavigationBar::isTranslucent() const {
    return m_translucent.value_or(sharedAppearance().translucent.value_or(true));
}

void NavigationBar::setTranslucent(bool translucent) {
    m_translucent = translucent;
    applyLook();
}

// Buttons take their tint and font when they are made, so a new look means making them again. The
// bar's background is painted separately and needs the update().
void NavigationBar::applyLook() {
    m_titleLabel->setTextColor(titleColor());
    m_titleLabel->setFont(titleFont());
    rebuild();
    update();
}

void NavigationBar::setItem(NavigationItem* item, bool showBack, const QString& backTitle) {
    // The bar follows changes of its own item itself; the stack calls again after any change of
    // an item in it, which only matters when it changes what the back button shows.
    if (item && m_item == item && m_showBack == showBack && m_backTitle == backTitle)
        return;
    // The old item is disconnected so that its changes no longer rebuild this bar; rebuild()
    // connects the new one. A null item gets past the early return above and leaves the bar
    // without side views or title.
    if (m_item != item) {
        if (m_item)
            disconnect(m_item, nullptr, this, nullptr);
        m_item = item;
    }
    m_showBack = showBack;
    m_backTitle = backTitle;
    rebuild();
}

QString NavigationBar::titleText() const {
    return m_item ? m_item->title() : QString();
}

QWidget* NavigationBar::makeButton(BarButtonItem* item) {
    if (QWidget* custom = item->customView()) {
        // The mark tells rebuild() and the destructor to give the view back to its item.
        custom->setProperty("korvanaBorrowed", true);
        custom->setParent(this);
        // Changing the parent hides a widget in Qt, so it has to be shown again.
        custom->show();
        return custom;
    }
    auto* button = new Button(this);
    // Only the family of the title font carries over; size and weight are set below, so a large
    // bold title does not change the buttons.
    button->setFont(titleFont().family().isEmpty() ? font() : QFont(titleFont().family()));
    QFont f = button->font();
    f.setPixelSize(17);
    f.setBold(false);
    button->setFont(f);
    // A tint set on the item wins over the bar's.
    button->setTintColor(item->tintColor().value_or(tintColor()));
    button->setTitleColor(item->tintColor().value_or(tintColor()));
    // A system item wins over an image, and an image over a title. Beside an image the title
    // serves only as the accessible name.
    if (auto system = item->systemItem()) {
        button->setImage(*system == BarButtonItem::SystemItem::Search ? searchIcon()
                                                                      : refreshIcon(),
                         Button::State::Normal, true);
        button->setAccessibleName(*system == BarButtonItem::SystemItem::Search
                                      ? QStringLiteral("search")
                                      : QStringLiteral("refresh"));
    } else if (!item->image().isNull()) {
        button->setImage(item->image(), Button::State::Normal, true);
        button->setAccessibleName(item->title());
    } else {
        button->setTitle(item->title());
    }
    button->setEnabled(item->isEnabled());
    // The button is deleted later, from the event loop, and can outlive the item; the guard then
    // turns null and a tap does nothing.
    QPointer<BarButtonItem> guard(item);
    button->onTap([guard] {
        if (guard)
            guard->trigger();
    });
    button->show();
    return button;
}

void NavigationBar::rebuild() {
    for (QWidget* v : {m_leftView.data(), m_rightView.data(), m_titleView.data()}) {
        if (!v)
            continue;
        if (v->property("korvanaBorrowed").toBool()) {
            v->hide();
            v->setParent(nullptr);
        } else {
            // A rebuild can start inside this button's own tap, when the item it triggers changes.
            // Deleting it at once would destroy it while its handler runs, so it is hidden now and
            // deleted once control is back in the event loop.
            v->hide();
            v->deleteLater();
        }
    }
    // The code below fills only the places the item uses, so the rest must already be null for
    // relayout() to skip them.
    m_leftView = nullptr;
    m_rightView = nullptr;
    m_titleView = nullptr;
    m_backButton = nullptr;

    if (m_item) {
        // A left item of its own takes the place of the back button, even when m_showBack is set.
        if (BarButtonItem* left = m_item->leftBarButtonItem()) {
            m_leftView = makeButton(left);
        } else if (m_showBack) {
            auto* back = new Button(this);
            QFont f = font();
            f.setPixelSize(17);
            back->setFont(f);
            back->setTintColor(tintColor());
            back->setTitleColor(tintColor());
            back->setImage(backArrow(isRightToLeft()), Button::State::Normal, true);
            back->setImageTitleSpacing(6);
            // The previous screen's title comes from the store and may be megabytes; the button
            // measures and elides its title at every paint.
            back->setTitle(Label::layoutPrefix(m_backTitle));
            back->setAccessibleName(QStringLiteral("back"));
            back->onTap([this] { Q_EMIT backTapped(); });
            back->show();
            m_backButton = back;
            // The back button also fills the leading place, so the clean-up at the next rebuild
            // covers it through m_leftView.
            m_leftView = back;
        }
        if (BarButtonItem* right = m_item->rightBarButtonItem())
            m_rightView = makeButton(right);
        if (QWidget* tv = m_item->titleView()) {
            tv->setProperty("korvanaBorrowed", true);
            tv->setParent(this);
            tv->show();
            m_titleView = tv;
        }
        // This runs at every rebuild for the same item. Without the unique flag the connections
        // would pile up and one change would rebuild the bar several times.
        connect(m_item, &NavigationItem::changed, this, &NavigationBar::rebuild,
                Qt::UniqueConnection);
    }
    m_titleLabel->setText(m_item ? m_item->title() : QString());
    // The label keeps its text while a title view covers for it, but stays hidden.
    m_titleLabel->setVisible(!m_titleView);
    relayout();
}

void NavigationBar::relayout() {
    const int w = width();
    // Before the bar has a height its nominal one is used. In a taller bar the contents stay
    // within the top barHeight.
    const int h = std::min(barHeight, height() > 0 ? height() : barHeight);
    const Qt::LayoutDirection dir = layoutDirection();
    int leadingWidth = 0;
    int trailingWidth = 0;
    auto place = [&](QWidget* v, bool leading) {
        if (!v)
            return 0;
        const QSize hint = v->sizeHint();
        // The cap of a third wins over the minimum: in a bar 390 wide a hint of 20 gives 44 and a
        // hint of 200 gives 130, but a bar 120 wide allows only 40.
        const int bw = std::min(std::max(minButtonWidth, hint.width()), w / 3);
        const int bh = std::min(h, std::max(hint.height(), 30));
        const int x = leading ? Layout::leadingX(w, sideInset, bw, dir)
                              : Layout::trailingX(w, sideInset, bw, dir);
        v->setGeometry(x, (h - bh) / 2, bw, bh);
        // The result includes the outer inset, so a button 44 wide takes up 52.
        return bw + sideInset;
    };
    leadingWidth = place(m_leftView, true);
    trailingWidth = place(m_rightView, false);
    // The title is centred on the bar, kept clear of the buttons on both sides.
    const int side = std::max(leadingWidth, trailingWidth) + sideInset;
    // The wider side is reserved on both sides to keep the title centred. With one button of 44 in
    // a bar of 390, side is 52 + 8 = 60 and 270 remain; a title 100 wide then starts at x 145.
    const int available = std::max(0, w - 2 * side);
    if (m_titleView) {
        const QSize hint = m_titleView->sizeHint();
        // A title view that gives no width hint gets the whole free width, and one without a
        // height hint the full height.
        const int tw = hint.width() > 0 ? std::min(hint.width(), available) : available;
        const int th = std::min(h, hint.height() > 0 ? hint.height() : h);
        m_titleView->setGeometry((w - tw) / 2, (h - th) / 2, tw, th);
    }
    const int tw = std::min(m_titleLabel->sizeHint().width(), available);
    m_titleLabel->setGeometry((w - tw) / 2, 0, tw, h);
}

QSize NavigationBar::sizeHint() const {
    return {390, barHeight};
}

void NavigationBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QColor bg = barTintColor();
    // The alpha is capped at 240 of 255, so a colour that is already more transparent keeps its
    // own alpha.
    if (isTranslucent())
        bg.setAlpha(std::min(bg.alpha(), 240));
    p.fillRect(rect(), bg);
    p.fillRect(QRect(0, height() - 1, width(), 1), hairline());
}

void NavigationBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

void NavigationBar::changeEvent(QEvent* event) {
    // The rebuild below also ends in relayout(), which moves the leading and trailing views to
    // their new sides.
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        rebuild(); // the back arrow turns with the direction
}

} // namespace korvana::toolkit
