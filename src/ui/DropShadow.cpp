#include "ui/DropShadow.h"

#include <QCache>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <cmath>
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

struct ShadowPicture {
    QPixmap pixmap;
    QPoint origin; // where the picture's top-left sits relative to the path's coordinates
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

QCache<QString, ShadowPicture>& cache() {
    static QCache<QString, ShadowPicture> pictures(256);
    return pictures;
}

const ShadowPicture* picture(const QPainterPath& path, const QColor& color, qreal radius,
                             float opacity) {
    // The path's own elements are part of the key: equal cards share one picture.
    QString key =
        QStringLiteral("%1|%2|%3|").arg(color.name(QColor::HexArgb)).arg(radius).arg(opacity);
    for (int i = 0; i < path.elementCount(); ++i) {
        const auto e = path.elementAt(i);
        key += QStringLiteral("%1,%2,%3;").arg(int(e.type)).arg(e.x).arg(e.y);
    }
    if (auto* hit = cache().object(key))
        return hit;
    auto* made = new ShadowPicture(render(path, color, radius, opacity));
    const ShadowPicture* keep = made;
    cache().insert(key, made);
    return keep;
}

class ShadowView : public QWidget {
public:
    ShadowView(QWidget* target, ShadowPicture pic, QSizeF offset)
        : QWidget(target->parentWidget())
        , m_target(target)
        , m_picture(std::move(pic))
        , m_offset(offset) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_TranslucentBackground);
        target->installEventFilter(this);
        follow();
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
    // Stops following the view (a newer shadow replaces this one).
    void detach() {
        if (m_target)
            m_target->removeEventFilter(this);
        m_target = nullptr;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawPixmap(0, 0, m_picture.pixmap);
    }

private:
    void follow() {
        if (!m_target || !parentWidget())
            return;
        const QPoint topLeft = m_target->pos() + m_picture.origin +
                               QPoint(qRound(m_offset.width()), qRound(m_offset.height()));
        setGeometry(QRect(topLeft, m_picture.pixmap.size() / m_picture.pixmap.devicePixelRatio()));
        setVisible(!m_target->isHidden());
        stackUnder(m_target);
    }

    QPointer<QWidget> m_target;
    ShadowPicture m_picture;
    QSizeF m_offset;
};

} // namespace

void dropShadow(QWidget* view, const QPainterPath& path, const QColor& color, qreal radius,
                const QSizeF& offset, float opacity) {
    if (!view || !view->parentWidget())
        return;
    for (QObject* sibling : view->parentWidget()->children()) {
        auto* old = dynamic_cast<ShadowView*>(sibling);
        if (old && old->target() == view) {
            old->detach();
            old->hide();
            old->deleteLater();
        }
    }
    const ShadowPicture* pic = picture(path, color, radius, opacity);
    auto* shadow = new ShadowView(view, *pic, offset);
    // The shadow goes when its view goes.
    QObject::connect(view, &QObject::destroyed, shadow, &QObject::deleteLater);
}

} // namespace korvana
