#include "ui/InsetLabel.h"

namespace korvana {

// QLabel already draws inside its contents margins and adds them to every size it reports, so
// the insets live there; the label's own margin is kept at 0.

InsetLabel::InsetLabel(QWidget* parent)
    : QLabel(parent) {}

InsetLabel::InsetLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent) {}

void InsetLabel::setTopInset(qreal v) {
    m_top = v;
    apply();
}
void InsetLabel::setLeftInset(qreal v) {
    m_left = v;
    apply();
}
void InsetLabel::setBottomInset(qreal v) {
    m_bottom = v;
    apply();
}
void InsetLabel::setRightInset(qreal v) {
    m_right = v;
    apply();
}

void InsetLabel::apply() {
    setContentsMargins(qRound(m_left), qRound(m_top), qRound(m_right), qRound(m_bottom));
}

QSize InsetLabel::insetSize() const {
    const QMargins m = contentsMargins();
    return QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize InsetLabel::intrinsicContentSize() const {
    return sizeHint();
}

QSize InsetLabel::sizeThatFits(const QSize& size) const {
    const QSize extra = insetSize();
    // The plain label laid into the whole given width, then grown by the insets.
    const QSize natural = sizeHint() - extra;
    if (!wordWrap())
        return natural + extra;
    const int width = std::min(natural.width(), size.width());
    const int plainHeight = QLabel::heightForWidth(width + extra.width()) - extra.height();
    return QSize(width, plainHeight) + extra;
}

} // namespace korvana
