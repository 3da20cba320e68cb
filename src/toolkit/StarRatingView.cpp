/*
 * Paints a row of stars in two layers: each star whole in the empty colour, then the filled colour
 * over it through a clip as wide as its share of the rating. The setters bring sizes and the
 * rating into range before storing them, so painting and sizeHint() work on usable values.
 * fillOf() turns the one rating into a share per star, and paintEvent() mirrors positions for
 * right-to-left layouts.
 */
#include "toolkit/StarRatingView.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace korvana::toolkit {

namespace {

// A five-pointed star inscribed in the square `box`.
QPainterPath starPath(const QRectF& box) {
    QPainterPath path;
    const QPointF c = box.center();
    const qreal outer = box.width() / 2;
    const qreal inner = outer * 0.45;
    for (int i = 0; i < 10; ++i) {
        // Ten points 36 degrees apart, starting straight up at -90, alternate between tips and
        // notches, which gives five tips.
        const qreal r = i % 2 == 0 ? outer : inner;
        const qreal angle = qDegreesToRadians(-90.0 + i * 36.0);
        const QPointF p(c.x() + r * std::cos(angle), c.y() + r * std::sin(angle));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

} // namespace

StarRatingView::StarRatingView(QWidget* parent)
    : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void StarRatingView::setRating(double rating) {
    // NaN would pass through std::clamp unchanged, so it is caught first; infinity becomes 0 too,
    // not the full count.
    const double clamped = std::isfinite(rating) ? std::clamp(rating, 0.0, double(m_stars)) : 0.0;
    if (clamped == m_rating)
        return;
    m_rating = clamped;
    // Screen readers read the rating as the view's name.
    setAccessibleName(QString::number(m_rating, 'g', 3) + u'/' + QString::number(m_stars));
    update();
}

void StarRatingView::setStarCount(int stars) {
    m_stars = std::max(1, stars);
    m_rating = std::min(m_rating, double(m_stars));
    updateGeometry();
    update();
}

void StarRatingView::setStarSize(qreal size) {
    m_starSize = std::max<qreal>(1, size);
    updateGeometry();
    update();
}

void StarRatingView::setStarMargin(qreal margin) {
    m_margin = std::max<qreal>(0, margin);
    updateGeometry();
    update();
}

void StarRatingView::setFilledColor(const QColor& color) {
    m_filled = color;
    update();
}

void StarRatingView::setEmptyColor(const QColor& color) {
    m_empty = color;
    update();
}

double StarRatingView::fillOf(int index) const {
    // With a rating of 3.5, index 2 gives 1, index 3 gives 0.5, and index 4 gives -0.5, which is
    // clamped to 0.
    return std::clamp(m_rating - index, 0.0, 1.0);
}

QSize StarRatingView::sizeHint() const {
    // Margins lie between stars, not at the ends: 5 stars of 22 with margin 1 need 5 * 22 + 4 =
    // 114 pixels.
    return QSize(qCeil(m_stars * m_starSize + (m_stars - 1) * m_margin), qCeil(m_starSize));
}

void StarRatingView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // A view lower than m_starSize shrinks the stars, but the step between them still uses the
    // full size.
    const qreal size = std::min<qreal>(m_starSize, height());
    const qreal top = (height() - size) / 2;
    for (int i = 0; i < m_stars; ++i) {
        const qreal offset = i * (m_starSize + m_margin);
        const qreal x = rtl ? width() - offset - size : offset;
        const QRectF box(x, top, size, size);
        const QPainterPath star = starPath(box);
        p.fillPath(star, m_empty);
        const double fill = fillOf(i);
        if (fill <= 0)
            continue;
        // The filled part grows in reading direction.
        QRectF part = box;
        part.setWidth(box.width() * fill);
        if (rtl)
            part.moveRight(box.right());
        // The clip belongs to one star; without the restore it would cut off the stars drawn after
        // it.
        p.save();
        p.setClipRect(part);
        p.fillPath(star, m_filled);
        p.restore();
    }
}

} // namespace korvana::toolkit
