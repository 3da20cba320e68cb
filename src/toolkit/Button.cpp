/*
 * Draws a button from per-state faces and leaves press tracking to QAbstractButton. The setters
 * fill m_faces and ask for a repaint, and for a new layout where the size may change. paintEvent()
 * reads state() once, then resolves title, image and colour through the ...For() helpers, which
 * fall back to the Normal face. sizeHint() measures the Normal face alone, so the button keeps its
 * size as its state changes.
 */
#include "toolkit/Button.h"

#include "toolkit/Accessibility.h"
#include "toolkit/InputEvents.h"
#include "toolkit/View.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>

namespace korvana::toolkit {

Button::Button(QWidget* parent)
    : QAbstractButton(parent) {
    // Tab reaches every button; a click leaves the focus where it was (a field keeps it).
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    activateOncePerPress(this);
    accessibility::ensureInstalled();
}

Button::Button(const QString& title, QWidget* parent)
    : Button(parent) {
    setTitle(title);
}

void Button::setTitle(const QString& title, State state) {
    Face& f = m_faces[state];
    f.title = title;
    // Records that a title was given, so an empty title set for a state stays empty there and does
    // not fall back to Normal.
    f.hasTitle = true;
    // Keeps Qt's own text() in step with the Normal title; titles of other states live in m_faces
    // only.
    if (state == State::Normal)
        QAbstractButton::setText(title);
    updateGeometry();
    update();
}

QString Button::title(State state) const {
    return titleFor(state);
}

QString Button::currentTitle() const {
    return titleFor(this->state());
}

void Button::setTitleColor(const QColor& color, State state) {
    m_faces[state].color = color;
    update();
}

QColor Button::titleColor(State state) const {
    return colorFor(state);
}

void Button::setImage(const QPixmap& image, State state, bool asTemplate) {
    Face& f = m_faces[state];
    f.image = image;
    f.templateImage = asTemplate;
    updateGeometry();
    update();
}

QPixmap Button::image(State state) const {
    return imageFor(state, nullptr);
}

void Button::setTintColor(const QColor& color) {
    m_tint = color;
    update();
}

void Button::setBackgroundColor(const QColor& color) {
    m_background = color;
    update();
}

void Button::setCornerRadius(qreal radius) {
    m_radius = std::max<qreal>(0, radius);
    if (m_clips)
        Layout::setRoundedClip(this, m_radius);
    update();
}

void Button::setBorder(qreal width, const QColor& color) {
    m_borderWidth = width;
    m_borderColor = color;
    update();
}

void Button::setClipsToBounds(bool clips) {
    m_clips = clips;
    // m_radius itself is kept when clipping goes off, since the background and border are still
    // painted with it.
    Layout::setRoundedClip(this, clips ? m_radius : 0);
}

void Button::setContentEdgeInsets(const QMargins& insets) {
    m_insets = insets;
    updateGeometry();
    update();
}

void Button::setContentHorizontalAlignment(TextAlignment alignment) {
    m_contentAlignment = alignment;
    update();
}

void Button::setImageTitleSpacing(int spacing) {
    m_spacing = spacing;
    updateGeometry();
    update();
}

void Button::setSelected(bool selected) {
    if (selected == m_selected)
        return;
    m_selected = selected;
    update();
}

// The order decides which face wins: disabled before pressed, pressed before selected. A selected
// button shows its Highlighted face while held down and its Selected face again after release.
Button::State Button::state() const {
    if (!isEnabled())
        return State::Disabled;
    if (isDown())
        return State::Highlighted;
    if (m_selected)
        return State::Selected;
    return State::Normal;
}

const Button::Face* Button::face(State state) const {
    // Uses find() and not [], which would add an empty face for each state merely asked about.
    auto it = m_faces.find(state);
    return it == m_faces.end() ? nullptr : &it->second;
}

QString Button::titleFor(State state) const {
    if (const Face* f = face(state); f && f->hasTitle)
        return f->title;
    const Face* normal = face(State::Normal);
    return normal ? normal->title : QString();
}

QColor Button::colorFor(State state) const {
    // The state's own colour is used as it is. Otherwise the Normal colour applies, or the tint if
    // Normal has none, and only this fallback is dimmed when pressed: alpha 1.0 becomes 0.3, and
    // 0.5 becomes 0.15.
    if (const Face* f = face(state); f && f->color.isValid())
        return f->color;
    const Face* normal = face(State::Normal);
    QColor c = normal && normal->color.isValid() ? normal->color : m_tint;
    // A press without a colour of its own dims the normal one, as the phone's buttons do.
    if (state == State::Highlighted)
        c.setAlphaF(c.alphaF() * 0.3);
    return c;
}

QPixmap Button::imageFor(State state, bool* asTemplate) const {
    const Face* f = face(state);
    // Image and template flag come from the same face, so a flag set along with a null image has
    // no effect on the Normal image used instead.
    if (!f || f->image.isNull())
        f = face(State::Normal);
    if (asTemplate)
        *asTemplate = f && f->templateImage;
    return f ? f->image : QPixmap();
}

QMetaObject::Connection Button::onTap(std::function<void()> fn) {
    return connect(this, &QAbstractButton::clicked, this, [fn = std::move(fn)] {
        // A copy, so the closure survives if it deletes this button on the way.
        auto run = fn;
        if (run)
            run();
    });
}

QSize Button::sizeHint() const {
    // A wider title in another state does not widen the button; paintEvent() elides it. With an
    // image 20 wide, a title advance of 50 and spacing 4, the width is 20 + 4 + 52 = 76 plus the
    // insets.
    const QString t = titleFor(State::Normal);
    const QPixmap img = imageFor(State::Normal, nullptr);
    const QFontMetrics fm(font());
    int w = 0;
    int h = 0;
    if (!img.isNull()) {
        const QSizeF s = img.deviceIndependentSize();
        w += int(std::ceil(s.width()));
        h = int(std::ceil(s.height()));
    }
    if (!t.isEmpty()) {
        if (w > 0)
            w += m_spacing;
        // paintEvent() adds the same 2 pixels; the two must match, or a title could be elided at
        // the button's own preferred size.
        w += fm.horizontalAdvance(t) + 2;
        h = std::max(h, fm.height());
    }
    // The height is at least one text line, even for a button with a small image or nothing in it.
    return QSize(w + m_insets.left() + m_insets.right(),
                 std::max(h, fm.height()) + m_insets.top() + m_insets.bottom());
}

void Button::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    Layout::paintBox(p, QRectF(rect()), m_background, m_radius, m_borderWidth, m_borderColor);
    const State st = state();
    const QString t = titleFor(st);
    bool asTemplate = false;
    QPixmap img = imageFor(st, &asTemplate);
    const QColor color = colorFor(st);
    if (!img.isNull() && asTemplate) {
        // A template image takes the tint and not the title colour, so its pressed dimming is
        // repeated here.
        QColor tint = m_tint;
        if (st == State::Highlighted)
            tint.setAlphaF(tint.alphaF() * 0.3);
        img = Layout::tinted(img, tint);
    }
    const QRect area = rect().marginsRemoved(m_insets);
    const QFontMetrics fm(font());
    QSizeF imgSize = img.isNull() ? QSizeF() : img.deviceIndependentSize();
    // Images are only scaled down, keeping their proportions: 40 by 40 in an area 20 high becomes
    // 20 by 20.
    if (imgSize.height() > area.height() && imgSize.height() > 0)
        imgSize *= area.height() / imgSize.height();
    const int textWidth = t.isEmpty() ? 0 : std::min(fm.horizontalAdvance(t) + 2, area.width());
    const int gap = (!img.isNull() && !t.isEmpty()) ? m_spacing : 0;
    const int contentWidth =
        std::min(area.width(), int(std::ceil(imgSize.width())) + gap + textWidth);
    const Qt::LayoutDirection dir = layoutDirection();
    const Qt::Alignment h = Layout::horizontal(m_contentAlignment, dir);
    // Centred unless the alignment names a side. For an area at x 10, 100 wide, and content 60
    // wide, x is 30 centred, 10 at the left and 50 at the right; right() is 109 there, hence the +
    // 1 to reach the true edge.
    int x = area.x() + (area.width() - contentWidth) / 2;
    if (h & Qt::AlignLeft)
        x = area.x();
    else if (h & Qt::AlignRight)
        x = area.right() + 1 - contentWidth;
    // The image sits at the leading side of the title: placed left to right within the content,
    // then mirrored there in right-to-left layout.
    const QRect content(x, area.y(), contentWidth, area.height());
    const int imgW = int(std::ceil(imgSize.width()));
    // With content at x 30, 60 wide, an image 20 wide and a gap of 4, the image is at 30 and the
    // title at 54. In right-to-left layout the image moves to 70 and the title to 30.
    const int imgX = QStyle::visualRect(dir, content, QRect(x, area.y(), imgW, area.height())).x();
    const int textX =
        QStyle::visualRect(
            dir, content,
            QRect(x + imgW + gap, area.y(), std::max(0, contentWidth - imgW - gap), area.height()))
            .x();
    if (!img.isNull()) {
        const QRectF target(imgX, area.y() + (area.height() - imgSize.height()) / 2,
                            imgSize.width(), imgSize.height());
        // The source rectangle is in the pixmap's own pixels and the target in logical ones, so a
        // high-density image is drawn whole at its logical size.
        p.drawPixmap(target, img, QRectF(img.rect()));
    }
    if (!t.isEmpty()) {
        p.setPen(color);
        p.setFont(font());
        const QRect tr(textX, area.y(),
                       std::max(0, contentWidth - int(std::ceil(imgSize.width())) - gap),
                       area.height());
        p.drawText(tr, Qt::AlignCenter, fm.elidedText(t, Qt::ElideRight, tr.width()));
    }
    if (showsKeyboardFocus(this)) {
        // Where the keyboard is: a ring in the tint colour.
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(m_tint, 2));
        p.setBrush(Qt::NoBrush);
        // The pen is 2 wide and centred on its path, so the inset of 1 keeps the ring from being
        // cut at the widget's edge.
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), m_radius, m_radius);
    }
}

void Button::keyPressEvent(QKeyEvent* event) {
    // Enter presses the focused button as Space does.
    if (isEnterPress(event)) {
        if (isEnabled())
            click();
        // Accepted even when nothing was clicked, so the Enter does not travel on to the parent
        // widget.
        event->accept();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void Button::changeEvent(QEvent* event) {
    QAbstractButton::changeEvent(event);
    // sizeHint() measures with the current font, so layouts have to ask for it again.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::LayoutDirectionChange)
        updateGeometry();
}

} // namespace korvana::toolkit
