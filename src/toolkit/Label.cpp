/*
 * Measures and paints a text, plain or rich, inside an optional rounded box. Setters that affect
 * the layout end in changed(), which drops the cached lines; lines() rebuilds them through
 * layoutText() when next asked. For plain text, sizeThatFits() and paintEvent() read the same
 * cache, so the measured and the painted lines agree. Rich text bypasses the cache: a
 * QTextDocument is built for each measuring and each paint.
 */
#include "toolkit/Label.h"

#include "toolkit/Accessibility.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTextDocument>
#include <QTextLayout>

namespace korvana::toolkit {

// The result, ellipsis included, is no longer than layoutLimit. With a limit of 10, a text of 12
// keeps 9 characters and the ellipsis, or 8 when the ninth is the first half of a surrogate pair,
// which must not be split.
QString Label::layoutPrefix(const QString& text) {
    if (text.size() <= layoutLimit)
        return text;
    qsizetype cut = layoutLimit - 1; // room for the ellipsis
    if (text.at(cut - 1).isHighSurrogate())
        --cut;
    return text.left(cut) + QChar(0x2026);
}

Label::Label(QWidget* parent)
    : QWidget(parent) {
    // Clicks go to the widget underneath until setUserInteractionEnabled(true).
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    accessibility::ensureInstalled();
}

Label::Label(const QString& text, QWidget* parent)
    : Label(parent) {
    setText(text);
}

// Needed after a change of text, line limit, font or direction; without it lines() would go on
// returning the old layout. Colours and alignment need only a repaint.
void Label::changed() {
    m_unbounded.valid = false;
    m_bounded.valid = false;
    updateGeometry();
    update();
    accessibility::nameChanged(this);
}

void Label::setText(const QString& text) {
    // After rich text an equal plain text must still go through, because m_text then holds the
    // text of the markup and the label has to leave rich mode.
    if (!m_rich && text == m_text)
        return;
    m_rich = false;
    m_html.clear();
    m_text = text;
    changed();
}

void Label::setRichText(const QString& html) {
    m_rich = true;
    m_html = html;
    QTextDocument doc;
    doc.setHtml(html);
    // The plain form serves displayedText() and the check for an empty label in paintEvent().
    m_text = doc.toPlainText();
    changed();
}

void Label::setTextColor(const QColor& color) {
    m_color = color;
    update();
}

void Label::setTextAlignment(TextAlignment alignment) {
    m_alignment = alignment;
    update();
}

void Label::setNumberOfLines(int lines) {
    // Zero means no limit, and negative counts become zero.
    m_lines = std::max(0, lines);
    changed();
}

void Label::setBackgroundColor(const QColor& color) {
    m_background = color;
    update();
}

void Label::setCornerRadius(qreal radius) {
    m_radius = std::max<qreal>(0, radius);
    // The clip was made with the old radius, so it is set again.
    if (m_clips)
        Layout::setRoundedClip(this, m_radius);
    update();
}

void Label::setBorder(qreal width, const QColor& color) {
    m_borderWidth = width;
    m_borderColor = color;
    update();
}

void Label::setClipsToBounds(bool clips) {
    m_clips = clips;
    Layout::setRoundedClip(this, clips ? m_radius : 0);
}

void Label::setUserInteractionEnabled(bool enabled) {
    setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
}

const Label::Lines& Label::lines(int width) const {
    // Two entries, so that a size hint, which asks without a width, does not evict the lines laid
    // out for the real width. The bounded entry holds one width: asking for another overwrites the
    // lines behind a reference returned earlier.
    CachedLines& entry = width > 0 ? m_bounded : m_unbounded;
    if (!entry.valid || entry.width != width) {
        entry.lines = layoutText(width);
        entry.width = width;
        entry.valid = true;
    }
    return entry.lines;
}

Label::Lines Label::layoutText(int width) const {
    Lines out;
    const QFontMetrics fm(font());
    out.lineHeight = fm.height();
    if (m_text.isEmpty())
        return out;
    const QString text = layoutPrefix(m_text);
    if (m_lines == 1 || width <= 0) {
        // One line per paragraph (or the whole text on one line when limited to one).
        const QStringList paragraphs =
            m_lines == 1 ? QStringList{QString(text).replace(u'\n', u' ')} : text.split(u'\n');
        for (const QString& para : paragraphs) {
            // This is the width before eliding, so it can exceed the given width; sizeThatFits()
            // caps it.
            out.width = std::max(out.width, fm.horizontalAdvance(para));
            out.texts.append(width > 0 ? fm.elidedText(para, Qt::ElideRight, width) : para);
        }
        if (m_lines > 0 && out.texts.size() > m_lines)
            out.texts = out.texts.mid(0, m_lines);
        return out;
    }
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(layoutDirection());
    const QStringList paragraphs = text.split(u'\n');
    for (const QString& para : paragraphs) {
        QTextLayout layout(para, font());
        layout.setTextOption(option);
        layout.beginLayout();
        for (;;) {
            // An empty paragraph still yields one line, so blank lines in the text keep their
            // height.
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(width);
            // With a limit of 3, this holds once two lines are stored.
            const bool last = m_lines > 0 && out.texts.size() + 1 == m_lines;
            if (last) {
                // The last allowed line takes the rest of the text, elided.
                QString rest = para.mid(line.textStart());
                out.texts.append(fm.elidedText(rest, Qt::ElideRight, width));
                out.width = std::max(out.width, fm.horizontalAdvance(out.texts.last()));
                layout.endLayout();
                return out;
            }
            // Trimming drops the space left at a wrap, which would shift centred or right-aligned
            // lines.
            out.texts.append(para.mid(line.textStart(), line.textLength()).trimmed());
            out.width = std::max(out.width, int(std::ceil(line.naturalTextWidth())));
        }
        layout.endLayout();
        if (m_lines > 0 && out.texts.size() >= m_lines)
            break;
    }
    return out;
}

QString Label::displayedText() const {
    if (m_rich)
        return m_text;
    return lines(width()).texts.join(u'\n');
}

QSize Label::sizeThatFits(int width) const {
    if (m_rich) {
        QTextDocument doc;
        doc.setDefaultFont(font());
        // The font and margin must match those in paintEvent(), or rich text would be measured
        // differently from how it is drawn.
        doc.setDocumentMargin(0);
        doc.setHtml(m_html);
        if (width > 0 && m_lines != 1)
            doc.setTextWidth(width);
        return QSize(int(std::ceil(doc.idealWidth())), int(std::ceil(doc.size().height())));
    }
    const Lines& laidOut = lines(width > 0 ? width : -1);
    const int w = width > 0 ? std::min(width, laidOut.width + 1) : laidOut.width + 1;
    const int h = m_text.isEmpty() ? 0 : laidOut.height();
    return QSize(w, h);
}

QSize Label::sizeHint() const {
    const QSize s = sizeThatFits(-1);
    // An empty label still hints at one line of height, though sizeThatFits() gives it none.
    return QSize(s.width(), std::max(s.height(), QFontMetrics(font()).height()));
}

QSize Label::minimumSizeHint() const {
    return QSize(0, 0);
}

int Label::heightForWidth(int width) const {
    return sizeThatFits(width).height();
}

void Label::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    // Painted before the check for empty text, so an empty label still shows its background and
    // border.
    Layout::paintBox(p, QRectF(rect()), m_background, m_radius, m_borderWidth, m_borderColor);
    if (m_text.isEmpty())
        return;
    const Qt::Alignment h = Layout::horizontal(m_alignment, layoutDirection());
    if (m_rich) {
        QTextDocument doc;
        doc.setDefaultFont(font());
        doc.setDocumentMargin(0);
        QTextOption option;
        option.setAlignment(h);
        option.setTextDirection(layoutDirection());
        if (m_lines == 1)
            option.setWrapMode(QTextOption::NoWrap);
        doc.setDefaultTextOption(option);
        doc.setHtml(m_html);
        doc.setTextWidth(width());
        // Centred when it fits; a document taller than the label starts at the top, so its
        // beginning stays visible.
        const qreal top = std::max<qreal>(0, (height() - doc.size().height()) / 2);
        p.translate(0, top);
        QAbstractTextDocumentLayout::PaintContext ctx;
        // Applies to text whose markup sets no colour of its own.
        ctx.palette.setColor(QPalette::Text, m_color);
        ctx.clip = QRectF(0, 0, width(), height());
        doc.documentLayout()->draw(&p, ctx);
        return;
    }
    const Lines& laidOut = lines(width() > 0 ? width() : -1);
    p.setPen(m_color);
    p.setFont(font());
    const int total = laidOut.height();
    // Unlike rich text, lines that are too tall stay centred: a height of 40 and a total of 60
    // start at -10, cutting both ends.
    int y = (height() - total) / 2;
    // Only the lines in the damaged part are shaped again; a long text in a scroll view paints
    // a strip at a time.
    const QRect damaged = event->rect();
    for (const QString& line : laidOut.texts) {
        const QRect box(0, y, width(), laidOut.lineHeight);
        if (box.intersects(damaged))
            p.drawText(box, int(h | Qt::AlignVCenter), line);
        y += laidOut.lineHeight;
    }
}

void Label::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::LayoutDirectionChange)
        changed();
}

} // namespace korvana::toolkit
