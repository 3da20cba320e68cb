/*
 * Builds a looping GIF in memory, byte by byte. Each pixel is mapped by arithmetic to an index in
 * a fixed colour table, written as a 9-bit code through BitWriter, and the codes are cut into
 * length-prefixed blocks. palette() and nearest() must agree on the layout: the cube first, the
 * grays from 216 on.
 */
#include "GifWriter.h"

#include <array>

namespace demo {

namespace {

// 6x6x6 colour cube (216) plus 40 grays.
std::array<QRgb, 256> palette() {
    std::array<QRgb, 256> p{};
    int i = 0;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                p[i++] = qRgb(r * 51, g * 51, b * 51);
    for (int k = 0; i < 256; ++i, ++k)
        p[i] = qRgb(k * 255 / 39, k * 255 / 39, k * 255 / 39);
    return p;
}

// A gray of 128 gives 128 * 39 / 255 = 19, so index 235.
quint8 nearest(QRgb c) {
    const int r = qRed(c), g = qGreen(c), b = qBlue(c);
    // Grays go to the finer gray ramp, everything else to the cube.
    if (std::abs(r - g) < 8 && std::abs(g - b) < 8)
        return quint8(216 + std::clamp((r + g + b) / 3 * 39 / 255, 0, 39));
    // Adding 25 rounds to the nearest of the six levels: 130 gives 3, which stands for 153.
    auto q = [](int v) { return (v + 25) / 51; };
    return quint8(q(r) * 36 + q(g) * 6 + q(b));
}

class BitWriter {
public:
    // Packs codes lowest bit first, as GIF needs. At most 7 bits wait between calls, so a 9-bit
    // code fits the accumulator easily.
    void put(int code, int width) {
        m_acc |= quint32(code) << m_bits;
        m_bits += width;
        while (m_bits >= 8) {
            m_bytes.append(char(m_acc & 0xff));
            m_acc >>= 8;
            m_bits -= 8;
        }
    }
    // The last byte is filled up with zero bits.
    QByteArray finish() {
        if (m_bits > 0)
            m_bytes.append(char(m_acc & 0xff));
        return m_bytes;
    }

private:
    QByteArray m_bytes;
    quint32 m_acc = 0;
    int m_bits = 0;
};

// GIF numbers have the low byte first: 390 becomes 0x86 0x01.
void le16(QByteArray& out, int v) {
    out.append(char(v & 0xff));
    out.append(char((v >> 8) & 0xff));
}

} // namespace

QByteArray writeAnimatedGif(const QList<QImage>& frames, int delay) {
    if (frames.isEmpty())
        return {};
    // The first frame sets the size; the others are scaled to it.
    const int w = frames.first().width(), h = frames.first().height();
    const auto pal = palette();
    QByteArray out("GIF89a");
    le16(out, w);
    le16(out, h);
    out.append(char(0xF7)); // global colour table of 256 entries
    out.append(char(0));
    out.append(char(0));
    for (QRgb c : pal) {
        out.append(char(qRed(c)));
        out.append(char(qGreen(c)));
        out.append(char(qBlue(c)));
    }
    // Loop forever.
    out.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    for (const QImage& src : frames) {
        const QImage img = src.convertToFormat(QImage::Format_RGB32).scaled(w, h);
        out.append("\x21\xF9\x04\x00", 4);
        le16(out, delay);
        out.append(char(0));
        out.append(char(0));
        out.append(char(0x2C));
        le16(out, 0);
        le16(out, 0);
        le16(out, w);
        le16(out, h);
        out.append(char(0));
        out.append(char(8)); // minimum code size
        BitWriter bits;
        constexpr int clear = 256, end = 257;
        bits.put(clear, 9);
        int sinceClear = 0;
        for (int y = 0; y < h; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
            for (int x = 0; x < w; ++x) {
                // A decoder adds a table entry for each code after the first, starting at 258. 254
                // pixels add 253 entries, up to 510, which still keeps codes at 9 bits.
                bits.put(nearest(line[x]), 9);
                // Clear before the decoder's table would need 10-bit codes.
                if (++sinceClear == 254) {
                    bits.put(clear, 9);
                    sinceClear = 0;
                }
            }
        }
        bits.put(end, 9);
        const QByteArray data = bits.finish();
        // A block's length is one byte, hence 255 at most; a zero length ends the frame's data.
        for (qsizetype i = 0; i < data.size(); i += 255) {
            const qsizetype n = std::min<qsizetype>(255, data.size() - i);
            out.append(char(n));
            out.append(data.mid(i, n));
        }
        out.append(char(0));
    }
    out.append(char(0x3B));
    return out;
}

} // namespace demo
