/*
 * Answers the requests behind a product's details: its introduction blocks, its comments, a
 * backorder check, and the two media files the introduction links to. installDetailsDemo registers
 * three request handlers and one page handler on the store. The introduction is built for each
 * request in the language asked for, and its audio and video blocks carry addresses under
 * /demo/media/, which lead back to the page handler. That handler serves byte arrays composed in
 * memory by the first media request and kept from then on.
 */
#include "DemoModules.h"
#include "DemoStore.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QPainter>
#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace demo {

namespace {

// Any language other than exactly "en", an empty one included, gets the Persian text.
QString t(const QString& lang, const char* fa, const char* en) {
    return lang == QLatin1String("en") ? QString::fromUtf8(en) : QString::fromUtf8(fa);
}

// Little-endian writers for the two media containers.
void u32(QByteArray& out, quint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}
void u16(QByteArray& out, quint16 v) {
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}
// Exactly four bytes are read, which is why "fmt " and "AVI " need their trailing space.
void fourcc(QByteArray& out, const char* code) {
    out.append(code, 4);
}
// Overwrites four bytes already in the array, for sizes known only after later data is written.
// There is no bounds check, so the caller must first have appended a placeholder at that position.
void patch32(QByteArray& out, qsizetype at, quint32 v) {
    qToLittleEndian(v, out.data() + at);
}

// Three seconds of a soft two-note chime, 16-bit mono PCM in a WAV file: every media backend
// reads it without a codec.
QByteArray toneWav() {
    constexpr int rate = 22050;
    constexpr int samples = rate * 3;
    QByteArray out;
    fourcc(out, "RIFF");
    // The RIFF size leaves out its own first 8 bytes: 36 bytes of headers plus 66150 samples of 2
    // bytes make 132336.
    u32(out, 36 + samples * 2);
    fourcc(out, "WAVE");
    fourcc(out, "fmt ");
    u32(out, 16);
    u16(out, 1); // PCM
    u16(out, 1); // mono
    u32(out, rate);
    // Bytes per second (44100), then bytes per sample frame. Changing the channels or the sample
    // width has to reach both of these, the data size and the RIFF size.
    u32(out, rate * 2);
    u16(out, 2);
    u16(out, 16);
    fourcc(out, "data");
    u32(out, samples * 2);
    for (int i = 0; i < samples; ++i) {
        const double time = double(i) / rate;
        // 440 * 1.5 = 660 and 660 * 1.5 = 990 are whole numbers of cycles, so both notes are at
        // zero at the switch and it makes no click.
        const double freq = time < 1.5 ? 440.0 : 660.0;
        // Ramps the volume up over the first 0.05 s and down over the last 0.05 s, as an abrupt
        // start or stop would click. At 0.025 s the factor is 0.5.
        const double fade = std::min(1.0, std::min(time * 20, (3.0 - time) * 20));
        const auto v = qint16(std::lround(6000 * fade * std::sin(2 * M_PI * freq * time)));
        u16(out, quint16(v));
    }
    return out;
}

// Two seconds of a drawn clip (a ball crossing a gradient), 10 frames a second, as Motion JPEG in
// an AVI file: JPEG and AVI need nothing beyond the base media plugins.
QByteArray clipAvi() {
    constexpr int w = 320, h = 180, fps = 10, frames = 20;
    QList<QByteArray> jpegs;
    for (int f = 0; f < frames; ++f) {
        QImage img(w, h, QImage::Format_RGB32);
        QPainter p(&img);
        QLinearGradient g(0, 0, w, h);
        g.setColorAt(0, QColor(10, 128, 0));
        g.setColorAt(1, QColor(74, 54, 255));
        p.fillRect(img.rect(), g);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(255, 51, 51));
        p.setPen(Qt::NoPen);
        // Multiplying before dividing keeps the steps even in integers: x is 20 at frame 0, 32 at
        // frame 1 and 260 at frame 19, where the 40-pixel ball ends 20 pixels short of the right
        // edge.
        const int x = 20 + (w - 80) * f / (frames - 1);
        p.drawEllipse(QRect(x, h / 2 - 20, 40, 40));
        // The painter must be finished before the image is saved, so that all drawing has reached
        // the pixels.
        p.end();
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        img.save(&buffer, "JPG", 80);
        jpegs.append(jpeg);
    }
    // The headers need the largest frame for the buffer size and the peak data rate, so all frames
    // are encoded before the first header byte is written.
    qsizetype largest = 0;
    for (const QByteArray& j : jpegs)
        largest = std::max(largest, j.size());

    QByteArray out;
    fourcc(out, "RIFF");
    const qsizetype riffSize = out.size();
    u32(out, 0);
    fourcc(out, "AVI ");

    fourcc(out, "LIST");
    // The headers have a fixed length, so their sizes are added up by hand: the list type (4),
    // avih (8 + 56), then the nested list's own header (12) with strh (8 + 56) and strf (8 + 40),
    // 192 in all. A field added or dropped below changes this sum, its chunk's size and, inside
    // strl, the inner sum too.
    u32(out, 4 + (8 + 56) + (12 + (8 + 56) + (8 + 40)));
    fourcc(out, "hdrl");
    fourcc(out, "avih");
    u32(out, 56);
    // Microseconds per frame, 100000 here. It has to agree with the rate and scale of the stream
    // header, 10 / 1.
    u32(out, 1000000 / fps);
    u32(out, quint32(largest * fps));
    u32(out, 0);
    u32(out, 0x10); // has an index
    u32(out, frames);
    u32(out, 0);
    u32(out, 1);
    u32(out, quint32(largest));
    u32(out, w);
    u32(out, h);
    for (int i = 0; i < 4; ++i)
        u32(out, 0);

    fourcc(out, "LIST");
    u32(out, 4 + (8 + 56) + (8 + 40));
    fourcc(out, "strl");
    fourcc(out, "strh");
    u32(out, 56);
    fourcc(out, "vids");
    fourcc(out, "MJPG");
    u32(out, 0);
    u16(out, 0);
    u16(out, 0);
    u32(out, 0);
    u32(out, 1);   // scale
    u32(out, fps); // rate
    u32(out, 0);
    u32(out, frames);
    u32(out, quint32(largest));
    u32(out, 0xFFFFFFFF);
    u32(out, 0);
    u16(out, 0);
    u16(out, 0);
    u16(out, w);
    u16(out, h);
    fourcc(out, "strf");
    // The first 40 is the chunk's size; the second is the bitmap header's own size field, which
    // counts itself.
    u32(out, 40);
    u32(out, 40);
    u32(out, w);
    u32(out, h);
    u16(out, 1);
    u16(out, 24);
    fourcc(out, "MJPG");
    u32(out, w * h * 3);
    for (int i = 0; i < 4; ++i)
        u32(out, 0);

    fourcc(out, "LIST");
    const qsizetype moviSize = out.size();
    u32(out, 0);
    // Taken before "movi" is written, so the list size includes those four bytes and the index
    // offsets count from them: the first frame is at offset 4.
    const qsizetype moviStart = out.size();
    fourcc(out, "movi");
    QList<QPair<quint32, quint32>> index;
    for (const QByteArray& j : jpegs) {
        index.append({quint32(out.size() - moviStart), quint32(j.size())});
        fourcc(out, "00dc");
        u32(out, quint32(j.size()));
        out.append(j);
        // RIFF chunks start at even positions. The pad byte is not counted in the chunk's size or
        // in the index, which both keep the real JPEG length.
        if (j.size() % 2)
            out.append('\0');
    }
    patch32(out, moviSize, quint32(out.size() - moviStart));

    fourcc(out, "idx1");
    u32(out, quint32(index.size() * 16));
    for (const auto& [offset, size] : index) {
        fourcc(out, "00dc");
        u32(out, 0x10); // a key frame
        u32(out, offset);
        u32(out, size);
    }
    patch32(out, riffSize, quint32(out.size() - 8));
    return out;
}

// Both files are built by the first call, whatever name it asks for, and the returned references
// stay valid as they point to statics. An unknown name gives the empty array and leaves type
// untouched; the page handler turns that into a 404.
const QByteArray& mediaFile(const std::string& name, QString* type) {
    static const QByteArray wav = toneWav();
    static const QByteArray avi = clipAvi();
    static const QByteArray none;
    if (name == "tone.wav") {
        *type = QStringLiteral("audio/wav");
        return wav;
    }
    if (name == "clip.avi") {
        *type = QStringLiteral("video/x-msvideo");
        return avi;
    }
    return none;
}

QJsonObject block(const QString& type, const QString& value) {
    return QJsonObject{{QStringLiteral("type"), type}, {QStringLiteral("value"), value}};
}

// Every kind of block: paragraphs, pictures, audio, video, and one of a kind the app does not know.
QJsonArray introduction(const DemoProduct& product, const QString& lang) {
    const QString name = product.name(lang);
    QJsonArray blocks;
    blocks.append(block(QStringLiteral("text"),
                        t(lang, "معرفی ", "Introducing ") + name +
                            t(lang,
                              ": ساخته\u200cشده برای استفادهٔ هر روزه، سبک و بادوام، با "
                              "جنسی "
                              "که "
                              "سال\u200cها "
                              "کار می\u200cکند.",
                              ": made for every day, light and durable, from materials that "
                              "last for years.")));
    blocks.append(block(QStringLiteral("img"),
                        QStringLiteral("{base}/images/product-%1.png").arg(product.picture)));
    blocks.append(block(QStringLiteral("text"),
                        t(lang,
                          "در فایل صوتی زیر، صدای محصول را بشنوید و در ویدئو آن را در حال کار "
                          "ببینید.",
                          "Listen to the product in the audio file below, and watch it at work "
                          "in the video.")));
    blocks.append(block(QStringLiteral("mp3"), QStringLiteral("{base}/demo/media/tone.wav")));
    blocks.append(block(QStringLiteral("mp4"), QStringLiteral("{base}/demo/media/clip.avi")));
    blocks.append(block(QStringLiteral("table"), QStringLiteral("a block kind the app skips")));
    blocks.append(block(QStringLiteral("text"), QString()));
    // Picks the next of eight pictures: 3 gives 4, and 8 wraps round to 1.
    blocks.append(
        block(QStringLiteral("img"),
              QStringLiteral("{base}/images/product-%1.png").arg(product.picture % 8 + 1)));
    return blocks;
}

QJsonObject comment(quint64 id, const QString& author, const QString& date, const QString& content,
                    qint64 likes, qint64 dislikes) {
    return QJsonObject{
        {QStringLiteral("id"), qint64(id)},
        {QStringLiteral("comment_author"), author},
        {QStringLiteral("comment_author_email"), QStringLiteral("buyer@example.com")},
        {QStringLiteral("comment_date"), date},
        {QStringLiteral("comment_content"), content},
        {QStringLiteral("cld_like_count"), likes},
        {QStringLiteral("cld_dislike_count"), dislikes}};
}

// The comments of the two products that have some: newest first, and most liked first.
QJsonObject comments(quint64 productId, const QString& lang) {
    struct Row {
        const char *faAuthor, *enAuthor, *date, *fa, *en;
        qint64 likes, dislikes;
    };
    // The order of the rows is the date order of the reply, as nothing sorts them by date; a new
    // row has to go in at its place.
    static const Row first[] = {
        {"مریم", "Maryam", "1405/09/28", "خیلی خوب بود، همان چیزی که می\u200cخواستم.",
         "Very good, just what I wanted.", 4, 0},
        {"علی", "Ali", "1405/09/20",
         "کیفیت ساخت عالی است و بسته\u200cبندی هم سالم رسید. ارسال کمی طول کشید "
         "ولی "
         "ارزشش "
         "را "
         "داشت.",
         "The build is excellent and it arrived well packed. Shipping took a little while but it "
         "was worth it.",
         12, 1},
        {"سارا", "Sara", "1405/08/02", "رنگش با عکس کمی فرق داشت.",
         "The colour differed a little from the picture.", 2, 3},
        {"رضا", "Reza", "1405/07/15", "دومین بار است که می\u200cخرم.", "The second time I buy it.",
         7, 0},
    };
    static const Row second[] = {
        {"نگار", "Negar", "1405/09/01", "قیمت مناسبی دارد.", "A fair price.", 1, 0},
        {"حسین", "Hossein", "1405/06/11", "پیشنهاد می\u200cکنم.", "I recommend it.", 5, 2},
    };
    QList<Row> rows;
    if (productId == 2001)
        rows = QList<Row>(std::begin(first), std::end(first));
    else if (productId == 2002)
        rows = QList<Row>(std::begin(second), std::end(second));
    QJsonArray byDate;
    QList<std::pair<qint64, QJsonObject>> byLikes;
    // Ids are given in table order before the sort, so a comment has the same id in both lists:
    // product 2001 gets 200101 to 200104.
    quint64 id = productId * 100;
    for (const Row& r : rows) {
        const QJsonObject c =
            comment(++id, t(lang, r.faAuthor, r.enAuthor), QString::fromLatin1(r.date),
                    t(lang, r.fa, r.en), r.likes, r.dislikes);
        byDate.append(c);
        byLikes.append({r.likes, c});
    }
    // Equal like counts keep their date order. For product 2001 the likes 4, 12, 2, 7 come out as
    // 12, 7, 4, 2.
    std::stable_sort(byLikes.begin(), byLikes.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    QJsonArray byLike;
    for (const auto& [likes, c] : byLikes)
        byLike.append(c);
    return QJsonObject{{QStringLiteral("orderByDate"), byDate},
                       {QStringLiteral("orderByLike"), byLike}};
}

} // namespace

void installDetailsDemo(DemoStore& store) {
    store.on(QStringLiteral("getContent"), [](DemoStore& s, const DemoRequest& request) {
        const DemoProduct* product = s.catalog().product(request.field("id").toULongLong());
        // The last product of the home page has no introduction, so the empty state shows too.
        if (!product || product->id == 2008)
            return DemoStore::json(QJsonArray());
        return DemoStore::json(introduction(*product, request.lang));
    });
    store.on(QStringLiteral("singleComment"), [](DemoStore&, const DemoRequest& request) {
        const quint64 id = request.field("id").toULongLong();
        return DemoStore::ok(QJsonObject{{QStringLiteral("comments"), comments(id, request.lang)}});
    });
    // The store takes any request for up to 100 pieces and refuses larger ones.
    store.on(QStringLiteral("backorderForm"), [](DemoStore&, const DemoRequest& request) {
        // The flag is needed because a failed conversion also gives 0, which would pass the limit:
        // "100" answers true, "101" and "ten" answer false.
        bool ok = false;
        const qint64 quantity = request.field("quantity").toLongLong(&ok);
        return DemoStore::json(QJsonObject{{QStringLiteral("status"), ok && quantity <= 100}});
    });
    store.page("/demo/media/",
               [](DemoStore&, const std::string& path, const std::map<std::string, std::string>&) {
                   DemoPage page;
                   const std::string name = path.substr(path.rfind('/') + 1);
                   QString type;
                   page.body = mediaFile(name, &type);
                   page.contentType = type;
                   if (page.body.isEmpty())
                       page.status = 404;
                   return page;
               });
}

} // namespace demo
