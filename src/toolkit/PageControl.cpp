/*
 * Keeps a page count and a current page, and paints one dot per page. The setters store their
 * value and ask for a repaint; the painting then takes each dot's place from dotCenter, which
 * applies the mirroring.
 */
#include "toolkit/PageControl.h"

#include <QPainter>

#include <algorithm>

namespace korvana::toolkit {

PageControl::PageControl(QWidget* parent)
    : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PageControl::setNumberOfPages(int pages) {
    m_pages = std::max(0, pages);
    // A smaller count pulls the current page back: with page 4 current, a count of 3 makes it 2.
    // The inner max keeps the upper bound at 0 when there are no pages, because std::clamp needs a
    // low bound no greater than the high one.
    m_current = std::clamp(m_current, 0, std::max(0, m_pages - 1));
    update();
}

void PageControl::setCurrentPage(int page) {
    m_current = std::clamp(page, 0, std::max(0, m_pages - 1));
    update();
}

void PageControl::setHidesForSinglePage(bool hides) {
    m_hidesForSinglePage = hides;
    update();
}

QColor PageControl::fillColor(State state) const {
    return state == State::Selected ? m_selected : m_normal;
}

void PageControl::setFillColor(const QColor& color, State state) {
    (state == State::Selected ? m_selected : m_normal) = color;
    update();
}

void PageControl::setMirrored(bool mirrored) {
    m_mirrored = mirrored;
    update();
}

bool PageControl::showsDots() const {
    return m_pages > 1 || (m_pages == 1 && !m_hidesForSinglePage);
}

QPointF PageControl::dotCenter(int index) const {
    // The dots are centred as a group; a mirror reflects them about the control's middle.
    const qreal span = (m_pages - 1) * kDotPitch;
    // Three dots span 32, so in a control 100 wide they sit at 34, 50 and 66; mirrored, dot 0
    // takes position 2, at 66.
    const qreal first = (width() - span) / 2.0;
    const int position = m_mirrored ? m_pages - 1 - index : index;
    return QPointF(first + position * kDotPitch, height() / 2.0);
}

QSize PageControl::sizeHint() const {
    return QSize(std::max(1, m_pages) * kDotPitch, kDotDiameter + 4);
}

void PageControl::paintEvent(QPaintEvent*) {
    if (!showsDots())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const qreal r = kDotDiameter / 2.0;
    for (int i = 0; i < m_pages; ++i) {
        painter.setBrush(i == m_current ? m_selected : m_normal);
        painter.drawEllipse(dotCenter(i), r, r);
    }
}

} // namespace korvana::toolkit
