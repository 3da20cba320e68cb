#include "ui/DropShadow.h"

#include <QCache>
#include <QEvent>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <cmath>
#include <functional>
#include <optional>
#include <vector>

namespace korvana {

namespace {

// Three box blurs in a row come close to a Gaussian of the phone's shadow radius.
void boxBlurAlpha(QImage& img, int r) {
    if (r <= 0)
        return;
    const int w = img.width(), h = img.height();
    std::vector<int> line(std::max(w, h));
    auto pass = [&](bool horizontal) {
        const int n = horizontal ? w : h;
        const int lines = horizontal ? h : w;
        for (int l = 0; l < lines; ++l) {
            auto at = [&](int i) -> uchar& {
                return horizontal ? img.scanLine(l)[i] : img.scanLine(i)[l];
            };
            for (int i = 0; i < n; ++i)
                line[i] = at(i);
            int sum = 0;
            for (int i = -r; i <= r; ++i)
                sum += (i >= 0 && i < n) ? line[i] : 0;
            for (int i = 0; i < n; ++i) {
                at(i) = uchar(sum / (2 * r + 1));
                const int out = i - r, in = i + r + 1;
                sum += (in < n ? line[in] : 0) - (out >= 0 ? line[out] : 0);
            }
        }
    };
    for (int k = 0; k < 3; ++k) {
        pass(true);
        pass(false);
    }
}

// A picture of a shadow. A box's shadow is the same along its straight edges, so a long box
// keeps the picture of a short one and repeats one column and one row of it (stretchColumn,
// stretchRow; -1 where it does not stretch): blurring a 7,000-point-tall box on every resize
// froze the screen, and its picture filled megabytes.
struct ShadowPicture {
    QPixmap pixmap;
    QPoint origin; // where the picture's top-left sits relative to the path's coordinates
    int stretchColumn = -1;
    int stretchRow = -1;
};

ShadowPicture render(const QPainterPath& path, const QColor& color, qreal radius, float opacity) {
    const int margin = int(std::ceil(radius * 2)) + 1;
    const QRectF bounds = path.boundingRect();
    const QRect area = bounds.toAlignedRect().adjusted(-margin, -margin, margin, margin);
    QImage alpha(area.size(), QImage::Format_Alpha8);
    alpha.fill(0);
    {
        QPainter p(&alpha);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(-area.topLeft());
        p.fillPath(path, Qt::black);
    }
    boxBlurAlpha(alpha, int(std::round(radius / 2)));
    QImage out(area.size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    {
        QPainter p(&out);
        QColor c = color;
        c.setAlphaF(std::clamp(float(c.alphaF()) * opacity, 0.0f, 1.0f));
        p.fillRect(out.rect(), c);
        p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        p.drawImage(0, 0, alpha);
    }
    return {QPixmap::fromImage(out), area.topLeft()};
}

// A box as QPainterPath::addRect or addRoundedRect makes it: its rectangle and corner radii.
struct Box {
    QRectF rect;
    qreal xRadius = 0;
    qreal yRadius = 0;

    QPainterPath path() const {
        QPainterPath p;
        if (xRadius > 0 && yRadius > 0)
            p.addRoundedRect(rect, xRadius, yRadius);
        else
            p.addRect(rect);
        return p;
    }
};

// The box that path is, if it is one: its bounds and the radii read off its first corner, then
// checked by building that box again and comparing, so any other path is left to the full blur.
std::optional<Box> boxOf(const QPainterPath& path) {
    const int n = path.elementCount();
    if (n != 5 && n != 17)
        return std::nullopt;
    Box box{path.boundingRect(), 0, 0};
    if (n == 17) {
        box.yRadius = path.elementAt(0).y - box.rect.top();
        box.xRadius = path.elementAt(3).x - box.rect.left();
    }
    if (box.path() != path)
        return std::nullopt;
    return box;
}

// How much a box's picture stretches along one axis, and which line of it repeats. The middle
// line of the short box must lie farther than the blur reaches from both rounded corners and
// from both edges' partly covered pixels, so that every line the blur mixes into it is alike.
struct Stretch {
    bool stretches = false;
    int extra = 0; // whole points the short box is shorter
    qreal shortLength = 0;
};

Stretch stretchFor(qreal length, qreal cornerRadius, int reach) {
    const qreal shortest = 2 * std::ceil(cornerRadius) + 2 * reach + 8;
    if (length < shortest)
        return {false, 0, length};
    // Short boxes are between shortest and shortest + 1 long, keeping the fraction: every
    // longer box with that fraction shares the picture.
    const int extra = int(std::floor(length - shortest));
    return {true, extra, length - extra};
}

QString keyOf(const QPainterPath& path, const QColor& color, qreal radius, float opacity) {
    // The path's own elements are part of the key: equal cards share one picture.
    QString key =
        QStringLiteral("%1|%2|%3|").arg(color.name(QColor::HexArgb)).arg(radius).arg(opacity);
    for (int i = 0; i < path.elementCount(); ++i) {
        const auto e = path.elementAt(i);
        key += QStringLiteral("%1,%2,%3;").arg(int(e.type)).arg(e.x).arg(e.y);
    }
    return key;
}

QCache<QString, ShadowPicture>& cache() {
    static QCache<QString, ShadowPicture> pictures(256);
    return pictures;
}

const ShadowPicture* cached(const QString& key, const std::function<ShadowPicture()>& make) {
    if (auto* hit = cache().object(key))
        return hit;
    auto* made = new ShadowPicture(make());
    const ShadowPicture* keep = made;
    cache().insert(key, made);
    return keep;
}

// The picture for path and how many points its stretch line repeats beyond one (width, height).
std::pair<const ShadowPicture*, QSize> picture(const QPainterPath& path, const QColor& color,
                                               qreal radius, float opacity) {
    const std::optional<Box> box = boxOf(path);
    if (!box) {
        return {cached(keyOf(path, color, radius, opacity),
                       [&] { return render(path, color, radius, opacity); }),
                QSize()};
    }
    // Three passes of a box blur of this radius reach this far from a covered pixel.
    const int reach = 3 * int(std::round(radius / 2));
    const Stretch across = stretchFor(box->rect.width(), box->xRadius, reach);
    const Stretch down = stretchFor(box->rect.height(), box->yRadius, reach);
    Box shortBox = *box;
    shortBox.rect.setSize(QSizeF(across.shortLength, down.shortLength));
    const QPainterPath shortPath = shortBox.path();
    // Whether a short box stretches follows from its length, so its path alone is the key.
    const ShadowPicture* pic = cached(keyOf(shortPath, color, radius, opacity), [&] {
        ShadowPicture made = render(shortPath, color, radius, opacity);
        // The pixel line through the short box's middle, in the picture.
        const QPointF middle = shortBox.rect.center() - QPointF(made.origin);
        if (across.stretches)
            made.stretchColumn = int(std::floor(middle.x()));
        if (down.stretches)
            made.stretchRow = int(std::floor(middle.y()));
        return made;
    });
    return {pic, QSize(across.extra, down.extra)};
}

// Where the picture's pixels go when its stretch line repeats extra more times: before the line
// as they are, the line itself widened, after it shifted by extra.
struct Span {
    int from, length, to, toLength;
};

std::vector<Span> spans(int length, int stretchLine, int extra) {
    if (stretchLine < 0 || extra <= 0)
        return {{0, length, 0, length}};
    return {{0, stretchLine, 0, stretchLine},
            {stretchLine, 1, stretchLine, extra + 1},
            {stretchLine + 1, length - stretchLine - 1, stretchLine + extra + 1,
             length - stretchLine - 1}};
}

class ShadowView : public QWidget {
public:
    explicit ShadowView(QWidget* target)
        : QWidget(target->parentWidget())
        , m_target(target) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_TranslucentBackground);
        target->installEventFilter(this);
    }

    void setPicture(const ShadowPicture& pic, QSize extra, QSizeF offset) {
        m_picture = pic;
        m_extra = extra;
        m_offset = offset;
        follow();
        update();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_target)
            return false;
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ZOrderChange:
            follow();
            break;
        case QEvent::ParentChange:
            if (m_target->parentWidget() != parentWidget()) {
                setParent(m_target->parentWidget());
                follow();
            }
            break;
        default:
            break;
        }
        return false;
    }

    QWidget* target() const { return m_target; }
    QSize pictureSize() const { return m_picture.pixmap.size(); }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter p(this);
        const QPixmap& pixmap = m_picture.pixmap;
        const qreal scale = 1 / pixmap.devicePixelRatio();
        const QRect dirty = event->rect();
        // Without smooth scaling a widened line is that line repeated, pixel for pixel.
        for (const Span& across : spans(pixmap.width(), m_picture.stretchColumn, m_extra.width()))
            for (const Span& down :
                 spans(pixmap.height(), m_picture.stretchRow, m_extra.height())) {
                const QRectF target(across.to * scale, down.to * scale, across.toLength * scale,
                                    down.toLength * scale);
                if (target.intersects(dirty))
                    p.drawPixmap(target, pixmap,
                                 QRectF(across.from, down.from, across.length, down.length));
            }
    }

private:
    void follow() {
        if (!m_target || !parentWidget() || m_picture.pixmap.isNull())
            return;
        const QPoint topLeft = m_target->pos() + m_picture.origin +
                               QPoint(qRound(m_offset.width()), qRound(m_offset.height()));
        setGeometry(QRect(topLeft, (m_picture.pixmap.size() + m_extra) /
                                       m_picture.pixmap.devicePixelRatio()));
        setVisible(!m_target->isHidden());
        stackUnder(m_target);
    }

    QPointer<QWidget> m_target;
    ShadowPicture m_picture;
    QSize m_extra;
    QSizeF m_offset;
};

ShadowView* shadowOf(QWidget* view) {
    if (!view || !view->parentWidget())
        return nullptr;
    for (QObject* sibling : view->parentWidget()->children()) {
        auto* shadow = dynamic_cast<ShadowView*>(sibling);
        if (shadow && shadow->target() == view)
            return shadow;
    }
    return nullptr;
}

} // namespace

void dropShadow(QWidget* view, const QPainterPath& path, const QColor& color, qreal radius,
                const QSizeF& offset, float opacity) {
    if (!view || !view->parentWidget())
        return;
    // A view keeps one shadow: calling again (as cells do on every resize) gives it the new
    // picture instead of another widget.
    ShadowView* shadow = shadowOf(view);
    if (!shadow) {
        shadow = new ShadowView(view);
        // The shadow goes when its view goes.
        QObject::connect(view, &QObject::destroyed, shadow, &QObject::deleteLater);
    }
    const auto [pic, extra] = picture(path, color, radius, opacity);
    shadow->setPicture(*pic, extra, offset);
}

QSize dropShadowPictureSize(QWidget* view) {
    const ShadowView* shadow = shadowOf(view);
    return shadow ? shadow->pictureSize() : QSize();
}

} // namespace korvana
