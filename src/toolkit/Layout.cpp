/*
 * Turns leading and trailing positions into physical ones for widgets placed by hand, and paints
 * or clips their boxes. The placing functions are plain arithmetic on their arguments and keep no
 * state. Pinning, layout callbacks and rounded clipping share one event filter object that reruns
 * a function when the watched widget resizes or changes direction. Each of them also runs its
 * function once at set-up, so the result holds before the first event.
 */
#include "toolkit/Layout.h"

#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QStyle>

namespace korvana::toolkit {

namespace {

// Calls its function when the watched view is resized or changes direction; dies with its
// owner (by default the view itself).
class LayoutWatcher : public QObject {
public:
    LayoutWatcher(QWidget* view, std::function<void()> fn, QObject* owner = nullptr)
        : QObject(owner ? owner : view)
        , m_fn(std::move(fn)) {
        // Qt drops a destroyed filter object by itself, so nothing has to be removed when the
        // owner goes before the view.
        view->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        Q_UNUSED(watched);
        // Qt sends Resize after the new geometry is set, so m_fn can read the new size, though it
        // runs before the view's own resizeEvent. Returning false lets the event go on to the
        // view.
        if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutDirectionChange)
            m_fn();
        return false;
    }

private:
    std::function<void()> m_fn;
};

constexpr const char* clipRadiusProperty = "korvanaClipRadius";

} // namespace

bool Layout::isRightToLeft(const QWidget* view) {
    return view && view->isRightToLeft();
}

Qt::Alignment Layout::horizontal(TextAlignment alignment, Qt::LayoutDirection dir) {
    const bool rtl = dir == Qt::RightToLeft;
    switch (alignment) {
    case TextAlignment::Left:
        return Qt::AlignLeft | Qt::AlignAbsolute;
    case TextAlignment::Right:
        return Qt::AlignRight | Qt::AlignAbsolute;
    case TextAlignment::Center:
        return Qt::AlignHCenter;
    case TextAlignment::Justified:
        return Qt::AlignJustify | Qt::AlignAbsolute;
    case TextAlignment::Natural:
        break;
    }
    // AlignAbsolute keeps Qt from mirroring left and right a second time in right-to-left layout.
    return (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute;
}

// With a container of 300, an inset of 8 and a width of 44, x is 8 left to right and 300 - 8 - 44
// = 248 right to left.
int Layout::leadingX(int containerWidth, int inset, int width, Qt::LayoutDirection dir) {
    return dir == Qt::RightToLeft ? containerWidth - inset - width : inset;
}

int Layout::trailingX(int containerWidth, int inset, int width, Qt::LayoutDirection dir) {
    return dir == Qt::RightToLeft ? inset : containerWidth - inset - width;
}

QRect Layout::directional(const QRect& r, int containerWidth, Qt::LayoutDirection dir) {
    // The bounding box takes y and height from r itself, so only x is mirrored: x 12 and width 44
    // in a container of 300 become x 244.
    return QStyle::visualRect(dir, QRect(0, r.y(), containerWidth, r.height()), r);
}

QRect Layout::directional(const QWidget* parent, const QRect& r) {
    if (!parent)
        return r;
    return directional(r, parent->width(), parent->layoutDirection());
}

QMargins Layout::margins(int top, int leading, int bottom, int trailing, Qt::LayoutDirection dir) {
    return dir == Qt::RightToLeft ? QMargins(trailing, top, leading, bottom)
                                  : QMargins(leading, top, trailing, bottom);
}

void Layout::pinToEdges(QWidget* child, QMargins m) {
    if (!child || !child->parentWidget())
        return;
    QWidget* parent = child->parentWidget();
    // The watcher belongs to the child: a child that goes takes its pin along, and the parent
    // cannot outlive the child while it is the child's parent.
    auto apply = [child, parent, m] {
        // After the child moves to another parent the watcher still listens to the old one; this
        // check stops the old parent from sizing it.
        if (child->parentWidget() == parent)
            child->setGeometry(parent->rect().marginsRemoved(m));
    };
    new LayoutWatcher(parent, apply, child);
    apply();
}

void Layout::onLayout(QWidget* view, std::function<void()> fn) {
    if (!view || !fn)
        return;
    new LayoutWatcher(view, fn);
    fn();
}

void Layout::paintBox(QPainter& p, const QRectF& rect, const QColor& background, qreal radius,
                      qreal borderWidth, const QColor& borderColor) {
    const bool fill = background.isValid() && background.alpha() > 0;
    const bool border = borderWidth > 0 && borderColor.isValid() && borderColor.alpha() > 0;
    if (!fill && !border)
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, radius > 0);
    const qreal inset = border ? borderWidth / 2 : 0;
    // A pen is centred on its path, so the path moves in by half the border. With border 2 and
    // radius 8 it runs 1 inside with radius 7, and the outer edge keeps radius 8.
    const QRectF r = rect.adjusted(inset, inset, -inset, -inset);
    // The radius is capped at half the shorter side and never falls below 0, even when half the
    // border exceeds it.
    const qreal rr =
        std::max<qreal>(0, std::min(radius - inset, std::min(r.width(), r.height()) / 2));
    p.setPen(border ? QPen(borderColor, borderWidth) : QPen(Qt::NoPen));
    p.setBrush(fill ? QBrush(background) : QBrush(Qt::NoBrush));
    if (rr > 0)
        p.drawRoundedRect(r, rr, rr);
    else
        p.drawRect(r);
    p.restore();
}

QPixmap Layout::tinted(const QPixmap& image, const QColor& color) {
    if (image.isNull())
        return image;
    QImage img = image.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    // Source-in takes the colour from the fill and scales it by the alpha already in the image, so
    // soft edges stay soft.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(img.rect(), color);
    p.end();
    QPixmap out = QPixmap::fromImage(img);
    out.setDevicePixelRatio(image.devicePixelRatio());
    return out;
}

void Layout::setRoundedClip(QWidget* view, qreal radius) {
    if (!view)
        return;
    // This must be read before the property is set. A radius of 0 is still a valid property, so
    // turning clipping off and on again reuses the one watcher.
    const bool installed = view->property(clipRadiusProperty).isValid();
    view->setProperty(clipRadiusProperty, radius);
    auto apply = [view] {
        // The radius is read at each run rather than captured, so the single watcher follows later
        // calls.
        const qreal r = view->property(clipRadiusProperty).toReal();
        if (r <= 0 || view->width() <= 0 || view->height() <= 0) {
            view->clearMask();
            return;
        }
        QPainterPath path;
        path.addRoundedRect(QRectF(view->rect()), r, r);
        view->setMask(QRegion(path.toFillPolygon().toPolygon()));
    };
    if (!installed)
        new LayoutWatcher(view, apply);
    apply();
}

} // namespace korvana::toolkit
