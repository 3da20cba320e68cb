/*
 * Paints the demo store's pictures with QPainter and keeps the encoded bytes in a map by file
 * name. The constructor loads the font and then fills the map with a fixed set; file() answers
 * from it. For a name not in the map, drawn() reads a kind and a number from the name and paints a
 * picture to match, which file() then keeps. Shapes, colours and positions follow from that
 * number, so a name gives the same picture each time.
 */
#include "Pictures.h"

#include "GifWriter.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QStringList>

namespace demo {

namespace {

// Shared by the whole process and set by the Pictures constructor. While it is empty, font() falls
// back to a fixed family.
QString g_family;

// Sized in pixels, not points, so text takes the same share of a picture whatever the screen
// resolution.
QFont font(int px, bool bold = true) {
    QFont f(g_family.isEmpty() ? QStringLiteral("DejaVu Sans") : g_family);
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

QByteArray png(const QImage& img) {
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}

// The constructor indexes this list up to 7 without wrapping, so it must keep at least eight
// colours.
const QList<QColor> kHues = {QColor("#0A8F5C"), QColor("#E8562A"), QColor("#3567D8"),
                             QColor("#B0379E"), QColor("#F4B400"), QColor("#00897B"),
                             QColor("#6D4C41"), QColor("#546E7A")};

QImage gradientCard(QSize size, QColor a, QColor b) {
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    p.fillRect(img.rect(), g);
    return img;
}

// Opens its own painter, as circles() does. An image takes one painter at a time, so the caller
// must have none active on it.
void caption(QImage& img, const QString& text, int px, QColor color = Qt::white) {
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font(px));
    p.setPen(color);
    p.drawText(img.rect().adjusted(20, 10, -20, -10), Qt::AlignCenter | Qt::TextWordWrap, text);
}

void circles(QImage& img, QColor color, int seed) {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Later circles are smaller and more opaque: the radius goes from a third of the height to a
    // seventh, the alpha from 50 to 170. The remainders keep the centres inside the picture; seed
    // 1 puts the first at (97, 53) on a slide.
    for (int i = 0; i < 5; ++i) {
        QColor c = color;
        c.setAlpha(50 + 30 * i);
        p.setBrush(c);
        const int r = img.height() / (3 + i);
        p.drawEllipse(
            QPoint((seed * 97 + i * 131) % img.width(), (seed * 53 + i * 71) % img.height()), r, r);
    }
}

QImage product(int n) {
    QImage img(300, 300, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The colour repeats every 8 numbers and the shape every 4, so 1 and 5 are both circles in
    // different colours, while 1 and 9 look the same. n must not be negative.
    const QColor c = kHues[n % kHues.size()];
    p.setPen(Qt::NoPen);
    p.setBrush(c.lighter(170));
    p.drawEllipse(QRect(40, 40, 220, 220));
    p.setBrush(c);
    QPainterPath path;
    switch (n % 4) {
    case 0:
        path.addRoundedRect(QRectF(110, 70, 80, 160), 14, 14);
        break; // a phone
    case 1:
        path.addEllipse(QRectF(85, 85, 130, 130));
        break; // a watch face
    case 2:
        path.addRect(QRectF(80, 100, 140, 100));
        break; // a box
    // A triangle.
    default:
        path.moveTo(150, 70);
        path.lineTo(230, 220);
        path.lineTo(70, 220);
        path.closeSubpath();
    }
    p.drawPath(path);
    return img;
}

} // namespace

Pictures::Pictures(const QString& fontFile) {
    // Gives -1 when the font cannot be loaded; the family then stays as it was. This has to come
    // before the first caption().
    const int id = QFontDatabase::addApplicationFont(fontFile);
    if (id >= 0)
        g_family = QFontDatabase::applicationFontFamilies(id).value(0);

    const QStringList slideText = {QStringLiteral("حراج تابستانه"),
                                   QStringLiteral("موبایل‌های تازه"),
                                   QStringLiteral("هدفون با تخفیف")};
    for (int i = 1; i <= 3; ++i) {
        QImage img = gradientCard({780, 390}, kHues[i], kHues[i + 2]);
        circles(img, Qt::white, i);
        caption(img, slideText[i - 1], 64);
        if (i == 2) {
            // The animated slide: a light band that moves across the picture.
            QList<QImage> frames;
            for (int f = 0; f < 6; ++f) {
                // Frames are half the slide's size, which keeps the uncompressed GIF small.
                QImage frame = img.convertToFormat(QImage::Format_RGB32).scaled(390, 195);
                QPainter p(&frame);
                // The band starts just outside the left edge, at -40, and moves 70 pixels a frame
                // to 310. Six frames of 25 hundredths make a loop of 1.5 seconds.
                p.fillRect(QRect(f * 70 - 40, 0, 40, 195), QColor(255, 255, 255, 110));
                frames << frame;
            }
            // This slide is stored as a GIF only; a request for slide-2.png gets a generated card
            // from drawn().
            m_files.insert(QStringLiteral("slide-2.gif"), writeAnimatedGif(frames, 25));
        } else {
            m_files.insert(QStringLiteral("slide-%1.png").arg(i), png(img));
        }
    }
    const QStringList bannerText = {QStringLiteral("کتاب‌های پرفروش"),
                                    QStringLiteral("کانال ما در تلگرام")};
    for (int i = 1; i <= 2; ++i) {
        QImage img = gradientCard({500, 400}, kHues[i + 3], kHues[i + 4]);
        circles(img, Qt::white, i + 7);
        caption(img, bannerText[i - 1], 48);
        m_files.insert(QStringLiteral("banner-%1.png").arg(i), png(img));
    }
    const QStringList wideText = {QStringLiteral("ساعت‌های کلاسیک"),
                                  QStringLiteral("ما را دنبال کنید"), QStringLiteral("مشاوره خرید"),
                                  QStringLiteral("خانه و آشپزخانه")};
    for (int i = 1; i <= 4; ++i) {
        // The second index runs past the list from i = 3 on, where (3 + 5) % 8 wraps to 0.
        QImage img = gradientCard({560, 280}, kHues[i + 1], kHues[(i + 5) % kHues.size()]);
        circles(img, Qt::white, i + 11);
        caption(img, wideText[i - 1], 44);
        m_files.insert(QStringLiteral("wide-%1.png").arg(i), png(img));
    }
    for (int i = 1; i <= 8; ++i)
        m_files.insert(QStringLiteral("product-%1.png").arg(i), png(product(i)));
    for (int i = 1; i <= 7; ++i) {
        QImage img = gradientCard({200, 200}, kHues[i].lighter(130), kHues[i]);
        circles(img, Qt::white, i + 20);
        m_files.insert(QStringLiteral("cat-%1.png").arg(i), png(img));
    }
    for (const char* name : {"logo-splash.png", "logo-index.png"}) {
        QImage img(600, 600, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRect(150, 110, 300, 300), 70, 70);
        p.setBrush(kHues[0]);
        QPainterPath bag;
        bag.addRoundedRect(QRectF(215, 200, 170, 150), 18, 18);
        p.drawPath(bag);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kHues[0], 16, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arc angles in sixteenths of a degree, so this is the upper half of an ellipse:
        // the bag's handle.
        p.drawArc(QRect(250, 150, 100, 110), 0, 180 * 16);
        p.setPen(Qt::white);
        p.setFont(font(64));
        p.drawText(QRect(0, 430, 600, 110), Qt::AlignCenter, QStringLiteral("فروشگاه نمونه"));
        m_files.insert(QString::fromLatin1(name), png(img));
    }
}

QByteArray Pictures::drawn(const QString& name) const {
    // Six digits at most keep the number, and its products in circles(), well within an int.
    static const QRegularExpression pattern(QStringLiteral("^([a-z]+)-([0-9]{1,6})\\.png$"));
    const QRegularExpressionMatch m = pattern.match(name);
    if (!m.hasMatch())
        return {};
    const QString kind = m.captured(1);
    const int n = m.captured(2).toInt();
    if (kind == QLatin1String("product"))
        return png(product(n % 8 + 1));
    // These kinds get a square card and smaller text; any other word gets a wide one, with the
    // word and number as its caption.
    const bool round = kind == QLatin1String("avatar") || kind == QLatin1String("icon");
    const QSize size = round ? QSize(200, 200) : QSize(780, 300);
    QImage img = gradientCard(size, kHues[n % kHues.size()], kHues[(n + 3) % kHues.size()]);
    circles(img, Qt::white, n + 30);
    caption(img, QStringLiteral("%1 %2").arg(kind).arg(n), round ? 40 : 56);
    return png(img);
}

QByteArray Pictures::file(const QString& name, QString* contentType) const {
    // This const method also adds to m_files, and the server calls it from several threads.
    // Drawing happens under the lock, so two requests for one new name draw it once.
    std::lock_guard lock(m_mutex);
    QByteArray bytes = m_files.value(name);
    if (bytes.isEmpty()) {
        // An empty result is not stored, so unknown names do not fill the map; the image route
        // turns it into a 404.
        bytes = drawn(name);
        if (!bytes.isEmpty())
            m_files.insert(name, bytes);
    }
    // Set from the name alone, even when no picture was found.
    if (contentType)
        *contentType = name.endsWith(QLatin1String(".gif")) ? QStringLiteral("image/gif")
                                                            : QStringLiteral("image/png");
    return bytes;
}

} // namespace demo
