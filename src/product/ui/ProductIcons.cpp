/*
 * Paints the product page's icons with QPainter and keeps the results in a table by name, so a
 * name is painted once and later requests get a shared copy. named() looks in the table and calls
 * draw() on a miss; draw() chooses the shapes by comparing the name. QPixmap belongs to the GUI
 * thread, so named() has to be called there. productBoxShadow() takes no part in this: it gives
 * the page's boxes one common shadow.
 */
#include "product/ui/ProductIcons.h"

#include "ui/Colors.h"
#include "ui/DropShadow.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

namespace korvana {

namespace {

constexpr int kSide = 48;

// Runs from the bottom tip up the left lobe to the notch at (24, 14) and back down the right. The
// right half mirrors the left about x = 24 (control points 20 and 28, 4 and 44), so a change to
// one side needs its counterpart.
QPainterPath heartPath() {
    QPainterPath p;
    p.moveTo(24, 42);
    p.cubicTo(4, 28, 4, 8, 16, 8);
    p.cubicTo(20, 8, 23, 11, 24, 14);
    p.cubicTo(25, 11, 28, 8, 32, 8);
    p.cubicTo(44, 8, 44, 28, 24, 42);
    p.closeSubpath();
    return p;
}

QPixmap draw(const QString& name) {
    QPixmap pix(kSide, kSide);
    pix.fill(Qt::transparent);
    QPainter g(&pix);
    g.setRenderHint(QPainter::Antialiasing);
    // Half of the pen's width falls outside a shape: the info circle reaches 24 + 19 + 1.75 =
    // 44.75, still inside the 48-point side.
    QPen pen(Qt::black, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    g.setPen(pen);
    g.setBrush(Qt::NoBrush);
    if (name == u"heart_fill") {
        g.setBrush(Qt::black);
        g.drawPath(heartPath());
    } else if (name == u"heart_empty") {
        g.drawPath(heartPath());
    } else if (name == u"share") {
        g.setBrush(Qt::black);
        g.drawEllipse(QPointF(34, 12), 5, 5);
        g.drawEllipse(QPointF(14, 24), 5, 5);
        g.drawEllipse(QPointF(34, 36), 5, 5);
        g.drawLine(QPointF(34, 12), QPointF(14, 24));
        g.drawLine(QPointF(14, 24), QPointF(34, 36));
    } else if (name == u"view") {
        QPainterPath eye;
        eye.moveTo(4, 24);
        eye.quadTo(24, 4, 44, 24);
        eye.quadTo(24, 44, 4, 24);
        g.drawPath(eye);
        g.setBrush(Qt::black);
        g.drawEllipse(QPointF(24, 24), 6, 6);
    } else if (name == u"comment") {
        QPainterPath bubble;
        bubble.addRoundedRect(QRectF(5, 7, 38, 26), 6, 6);
        bubble.moveTo(14, 33);
        bubble.lineTo(12, 43);
        bubble.lineTo(24, 33);
        // simplified() merges box and tail into one outline, so the pen does not cross the tail's
        // foot at y = 33.
        g.drawPath(bubble.simplified());
    } else if (name == u"info") {
        g.drawEllipse(QPointF(24, 24), 19, 19);
        g.drawLine(QPointF(24, 21), QPointF(24, 35));
        g.setBrush(Qt::black);
        g.drawEllipse(QPointF(24, 14), 2.5, 2.5);
    } else if (name == u"media_icon") {
        // This icon brings its own red and white; the description row shows it untinted.
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(255, 59, 48));
        g.drawEllipse(QRectF(6, 6, 36, 36));
        g.setBrush(Qt::white);
        QPolygonF play;
        play << QPointF(19, 15) << QPointF(34, 24) << QPointF(19, 33);
        g.drawPolygon(play);
    } else {
        return {};
    }
    return pix;
}

} // namespace

QPixmap ProductIcons::named(const QString& name) {
    static QHash<QString, QPixmap> cache;
    auto it = cache.find(name);
    // An unknown name is stored too, as a null pixmap.
    if (it == cache.end())
        it = cache.insert(name, draw(name));
    return *it;
}

void productBoxShadow(QWidget* box, const QSizeF& size) {
    // The path is fixed at the given size, so the rows call this again whenever they lay out a
    // box.
    QPainterPath path;
    path.addRect(QRectF(QPointF(0, 0), size));
    dropShadow(box, path, appLightGrayColor(), 3, QSizeF(0, 1), 1);
}

} // namespace korvana
