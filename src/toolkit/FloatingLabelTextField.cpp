/*
 * Paints a title, a placeholder and an underline around the text of an ordinary line edit. No
 * drawing state is stored: each paint works out from the text, the focus and the error message
 * what to show and in which colour, so the setters only store a value and ask for a repaint. The
 * title font is the exception, because its height also sets the text margins and the size hint.
 */
#include "toolkit/FloatingLabelTextField.h"

#include <QPainter>

namespace korvana::toolkit {

namespace {
constexpr int lineHeight = 1;
constexpr int selectedLineHeight = 2;
} // namespace

FloatingLabelTextField::FloatingLabelTextField(QWidget* parent)
    : TextField(parent) {
    // Both fonts are copies taken now, so a later setFont() on the field leaves them as they are.
    m_placeholderFont = font();
    m_titleFont = font();
    // pixelSize() is -1 for a font sized in points, which gives 11 here. A 16 pixel font gives 13,
    // and a 10 pixel one stops at 8.
    m_titleFont.setPixelSize(std::max(8, font().pixelSize() > 0 ? font().pixelSize() - 3 : 11));
    // The field draws its own placeholder, in its own font; the line edit's one stays invisible.
    QPalette pal = palette();
    pal.setColor(QPalette::PlaceholderText, Qt::transparent);
    setPalette(pal);
    connect(this, &QLineEdit::textChanged, this, [this] { update(); });
    // Must come after the title font is set, since the top margin is measured from it.
    updateMargins();
}

void FloatingLabelTextField::setLineColor(const QColor& color) {
    m_lineColor = color;
    update();
}

void FloatingLabelTextField::setSelectedLineColor(const QColor& color) {
    m_selectedLineColor = color;
    update();
}

void FloatingLabelTextField::setTitleColor(const QColor& color) {
    m_titleColor = color;
    update();
}

void FloatingLabelTextField::setSelectedTitleColor(const QColor& color) {
    m_selectedTitleColor = color;
    update();
}

void FloatingLabelTextField::setErrorColor(const QColor& color) {
    m_errorColor = color;
    update();
}

void FloatingLabelTextField::setPlaceholderFont(const QFont& font) {
    m_placeholderFont = font;
    update();
}

void FloatingLabelTextField::setTitleFont(const QFont& font) {
    m_titleFont = font;
    // A taller title needs more room above the text, so the margins and the layout's size hint
    // follow the font.
    updateMargins();
    updateGeometry();
    update();
}

void FloatingLabelTextField::setPlaceholderColor(const QColor& color) {
    m_placeholderColor = color;
    update();
}

void FloatingLabelTextField::setTitleDirection(Qt::LayoutDirection direction) {
    m_titleDirection = direction;
    update();
}

void FloatingLabelTextField::setErrorMessage(const QString& message) {
    if (message == m_error)
        return;
    m_error = message;
    update();
}

bool FloatingLabelTextField::isTitleVisible() const {
    // An error shows even over an empty field; the placeholder is then drawn as well, below it.
    return !text().isEmpty() || hasErrorMessage();
}

QString FloatingLabelTextField::titleText() const {
    return hasErrorMessage() ? m_error : placeholderText();
}

QColor FloatingLabelTextField::currentLineColor() const {
    // An error outranks focus, here and in the title colour.
    if (hasErrorMessage())
        return m_errorColor;
    return hasFocus() ? m_selectedLineColor : m_lineColor;
}

QColor FloatingLabelTextField::currentTitleColor() const {
    if (hasErrorMessage())
        return m_errorColor;
    return hasFocus() ? m_selectedTitleColor : m_titleColor;
}

int FloatingLabelTextField::titleHeight() const {
    return QFontMetrics(m_titleFont).height();
}

QRect FloatingLabelTextField::titleRect() const {
    return QRect(0, 0, width(), titleHeight());
}

void FloatingLabelTextField::updateMargins() {
    // The bottom margin reserves the thicker line at all times, so the text does not shift when
    // focus changes the underline.
    setTextMargins(0, titleHeight(), 0, selectedLineHeight);
}

QSize FloatingLabelTextField::sizeHint() const {
    const QSize base = TextField::sizeHint();
    return QSize(base.width(),
                 std::max(base.height(), titleHeight() + QFontMetrics(font()).height() + 10));
}

void FloatingLabelTextField::paintEvent(QPaintEvent* event) {
    // The base paints first, so the title, placeholder and underline land on top of it.
    TextField::paintEvent(event);
    QPainter p(this);
    if (text().isEmpty() && !placeholderText().isEmpty()) {
        const QRect area = rect().adjusted(2, titleHeight(), -2, -selectedLineHeight);
        p.setFont(m_placeholderFont);
        p.setPen(m_placeholderColor);
        const Qt::Alignment h = alignment() & Qt::AlignHorizontal_Mask;
        p.drawText(area, int(h | Qt::AlignAbsolute | Qt::AlignVCenter),
                   QFontMetrics(m_placeholderFont)
                       .elidedText(placeholderText(), Qt::ElideRight, area.width()));
    }
    if (isTitleVisible()) {
        p.setFont(m_titleFont);
        p.setPen(currentTitleColor());
        p.setLayoutDirection(m_titleDirection);
        // AlignAbsolute stops Qt from swapping left and right again under the painter's
        // right-to-left direction.
        const Qt::Alignment side =
            (m_titleDirection == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft) |
            Qt::AlignAbsolute;
        const QRect r = titleRect();
        p.drawText(r, int(side | Qt::AlignVCenter),
                   QFontMetrics(m_titleFont).elidedText(titleText(), Qt::ElideRight, r.width()));
    }
    // With focus or an error in a field 40 high, the line fills rows 38 and 39; otherwise only row
    // 39.
    const int lh = hasFocus() || hasErrorMessage() ? selectedLineHeight : lineHeight;
    p.fillRect(QRect(0, height() - lh, width(), lh), currentLineColor());
}

void FloatingLabelTextField::focusInEvent(QFocusEvent* event) {
    TextField::focusInEvent(event);
    update();
}

void FloatingLabelTextField::focusOutEvent(QFocusEvent* event) {
    TextField::focusOutEvent(event);
    update();
}

} // namespace korvana::toolkit
