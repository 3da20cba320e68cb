/*
 * Answers a picture name from a cache, else with a painter function picked from a table, else with
 * an image file from the resources. The painters share one pattern: take a transparent canvas,
 * draw on it in logical coordinates and hand the pixmap back to the lookup, which stores it.
 * Because results are kept, what a painter reads while drawing, such as the font, stays in the
 * picture for the rest of the run.
 */
#include "ui/Images.h"

#include "base/TextTable.h"
#include "ui/Fonts.h"

#include <QHash>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace korvana {

namespace {

// Pictures are drawn at twice their logical size so they stay sharp on dense screens.
constexpr qreal scale = 2.0;

// A 25 by 25 icon gets 50 by 50 real pixels. The ratio is set before a painter opens, so the
// drawing code can keep using 0 to 25. The fill is needed because a new pixmap's contents are
// undefined.
QPixmap canvas(QSizeF logical) {
    QPixmap pixmap((logical * scale).toSize());
    pixmap.setDevicePixelRatio(scale);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// The brush is cleared so that open paths such as a roof stay strokes and are not filled.
void iconPen(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(Qt::black, 1.6);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
}

QPixmap placeholder() {
    QPixmap pixmap = canvas({120, 120});
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRectF(0, 0, 120, 120), QColor(0xEE, 0xEE, 0xEE));
    // A framed landscape: a sun over two hills.
    const QColor glyph(0xBD, 0xBD, 0xBD);
    QPen pen(glyph, 3);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(30, 36, 60, 48), 4, 4);
    // The outline is dropped for the filled shapes, or the 3 wide pen would fatten them by 1.5 on
    // each side. The hills' base at 82 then just fits above the frame's inner edge, 84 - 1.5 =
    // 82.5.
    p.setPen(Qt::NoPen);
    p.setBrush(glyph);
    p.drawEllipse(QPointF(48, 52), 6, 6);
    QPainterPath hills;
    hills.moveTo(32, 82);
    hills.lineTo(52, 62);
    hills.lineTo(64, 72);
    hills.lineTo(74, 60);
    hills.lineTo(88, 82);
    hills.closeSubpath();
    p.drawPath(hills);
    return pixmap;
}

QPixmap amazingOffer() {
    const QRectF box(0, 0, 160, 30);
    QPixmap pixmap = canvas(box.size());
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient fill(box.topLeft(), box.topRight());
    fill.setColorAt(0, QColor(0xFF, 0x8A, 0x00));
    fill.setColorAt(1, QColor(0xE5, 0x1B, 0x23));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(box, 6, 6);
    p.setPen(Qt::white);
    p.setFont(Fonts::bold(15));
    // The caption speaks the shop's language: no Persian words on an English page.
    const QString caption = localizedText(QStringLiteral("amazingoffer"));
    // The base direction follows the caption's own letters, not the application's layout, so
    // punctuation and digits fall in the right order in either language.
    QTextOption option(Qt::AlignCenter);
    option.setTextDirection(caption.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    p.drawText(box, caption, option);
    return pixmap;
}

QPixmap home() {
    QPixmap pixmap = canvas({25, 25});
    QPainter p(&pixmap);
    iconPen(p);
    QPainterPath roof;
    roof.moveTo(3, 12);
    roof.lineTo(12.5, 3.5);
    roof.lineTo(22, 12);
    p.drawPath(roof);
    QPainterPath body;
    body.moveTo(6, 10);
    body.lineTo(6, 21.5);
    body.lineTo(19, 21.5);
    body.lineTo(19, 10);
    p.drawPath(body);
    // The door is centred (10.5 + 4 / 2 = 12.5) and ends on the floor line, 15 + 6.5 = 21.5.
    p.drawRect(QRectF(10.5, 15, 4, 6.5));
    return pixmap;
}

QPixmap category() {
    QPixmap pixmap = canvas({25, 25});
    QPainter p(&pixmap);
    iconPen(p);
    // Squares of 7.5 starting at 3.5 and 14 leave a gap of 3 between them and a margin of 3.5 on
    // both outer sides.
    for (qreal x : {3.5, 14.0})
        for (qreal y : {3.5, 14.0})
            p.drawRoundedRect(QRectF(x, y, 7.5, 7.5), 1.5, 1.5);
    return pixmap;
}

QPixmap cart() {
    QPixmap pixmap = canvas({25, 25});
    QPainter p(&pixmap);
    iconPen(p);
    QPainterPath basket;
    basket.moveTo(2, 4);
    basket.lineTo(5, 4);
    basket.lineTo(8, 16);
    basket.lineTo(20, 16);
    basket.lineTo(22.5, 7.5);
    // The line stops on the slanted side, which passes x 5.9 at this height. Closing the subpath
    // instead would draw a stray line back to the handle at (2, 4).
    basket.lineTo(6, 7.5);
    p.drawPath(basket);
    p.drawEllipse(QPointF(9.5, 20), 1.6, 1.6);
    p.drawEllipse(QPointF(18.5, 20), 1.6, 1.6);
    return pixmap;
}

QPixmap profile() {
    QPixmap pixmap = canvas({25, 25});
    QPainter p(&pixmap);
    iconPen(p);
    p.drawEllipse(QPointF(12.5, 8.5), 4.5, 4.5);
    QPainterPath shoulders;
    shoulders.moveTo(3.5, 22);
    // The two curves meet at (12.5, 14.5) with level control points on both sides, so the
    // shoulders have no kink in the middle.
    shoulders.cubicTo(4, 16, 8, 14.5, 12.5, 14.5);
    shoulders.cubicTo(17, 14.5, 21, 16, 21.5, 22);
    p.drawPath(shoulders);
    return pixmap;
}

QPixmap about() {
    QPixmap pixmap = canvas({25, 25});
    QPainter p(&pixmap);
    iconPen(p);
    p.drawEllipse(QPointF(12.5, 12.5), 9.5, 9.5);
    p.drawLine(QPointF(12.5, 11), QPointF(12.5, 17.5));
    // The dot is filled without an outline, so its radius stays 1.2; the icon pen would add 0.8.
    p.setBrush(Qt::black);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(12.5, 7.5), 1.2, 1.2);
    return pixmap;
}

QPixmap search() {
    QPixmap pixmap = canvas({25, 25});
    QPainter p(&pixmap);
    iconPen(p);
    // Changing a copy of the current pen keeps the round caps and joins while the stroke grows to
    // 2.
    QPen pen = p.pen();
    pen.setWidthF(2);
    p.setPen(pen);
    p.drawEllipse(QPointF(10.5, 10.5), 6.5, 6.5);
    p.drawLine(QPointF(15.5, 15.5), QPointF(21.5, 21.5));
    return pixmap;
}

// Icons kept as files: resources/images/<name>.svg (drawn at twice its size, for dense screens)
// or <name>.png. Each subsystem adds its own files there; nothing needs listing.
QPixmap fromResources(const QString& name) {
    // An SVG wins over a PNG of the same name; a missing file fails canRead() and the next
    // extension is tried.
    for (const char* ext : {".svg", ".png"}) {
        QImageReader reader(QStringLiteral(":/images/") + name + QLatin1String(ext));
        if (!reader.canRead())
            continue;
        // The second character tells the two extensions apart. The scaled size must be set before
        // read(), so that a 25 by 25 SVG is rendered at 50 by 50 and, with ratio 2, still measures
        // 25. A PNG keeps its own pixels at ratio 1.
        if (ext[1] == 's')
            reader.setScaledSize(reader.size() * int(scale));
        QPixmap pixmap = QPixmap::fromImage(reader.read());
        pixmap.setDevicePixelRatio(ext[1] == 's' ? scale : 1.0);
        return pixmap;
    }
    return {};
}

} // namespace

QPixmap Images::named(const QString& name) {
    static const QHash<QString, std::function<QPixmap()>> painters = {
        {QStringLiteral("no_pic_korvana"), placeholder},
        {QStringLiteral("amazing_pic_png"), amazingOffer},
        {QStringLiteral("home"), home},
        {QStringLiteral("category"), category},
        {QStringLiteral("cart"), cart},
        {QStringLiteral("profile"), profile},
        {QStringLiteral("about"), about},
        {QStringLiteral("search"), search},
    };
    // Nothing is removed from this cache, so each caption used adds one more picture.
    static QHash<QString, QPixmap> drawn;
    // A picture with a caption is kept once per caption, so a language switch draws it anew.
    const QString key = name == u"amazing_pic_png"
                            ? name + u'\n' + localizedText(QStringLiteral("amazingoffer"))
                            : name;
    if (auto it = drawn.constFind(key); it != drawn.constEnd())
        return *it;
    const auto painter = painters.constFind(name);
    const QPixmap pixmap = painter != painters.constEnd() ? (*painter)() : fromResources(name);
    // A failed lookup is not cached, so an unknown name goes through the resources again at each
    // call.
    if (pixmap.isNull())
        return {};
    drawn.insert(key, pixmap);
    return pixmap;
}

} // namespace korvana
