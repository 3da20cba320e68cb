#include "toolkit/ScrollView.h"

#include "toolkit/RefreshControl.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace korvana::toolkit {

namespace {

constexpr qint64 kSettleMs = 250;
constexpr int kIndicatorWidth = 6;
constexpr qreal kMinimumKnob = 24;
// A drag past an end moves the content by half the pointer's travel there.
constexpr qreal kRubberBand = 0.5;
constexpr qreal kWheelStep = 60; // pixels per wheel notch

const QColor kKnobColor(0, 0, 0, 90);

// One scroll indicator: the strip along an edge in which a rounded knob shows where the visible
// part lies. It only shows; every press goes through to the content under it.
class Indicator : public QWidget {
public:
    Indicator(Qt::Orientation orientation, QWidget* parent)
        : QWidget(parent)
        , m_orientation(orientation) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

    // The knob's start and length along the strip, and the opacity it is drawn with.
    void setKnob(qreal start, qreal length, qreal opacity) {
        if (start == m_start && length == m_length && opacity == m_opacity)
            return;
        m_start = start;
        m_length = length;
        m_opacity = opacity;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(m_opacity);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kKnobColor);
        const QRectF knob = m_orientation == Qt::Vertical ? QRectF(0, m_start, width(), m_length)
                                                          : QRectF(m_start, 0, m_length, height());
        painter.drawRoundedRect(knob, kIndicatorWidth / 2.0, kIndicatorWidth / 2.0);
    }

private:
    Qt::Orientation m_orientation;
    qreal m_start = 0;
    qreal m_length = 0;
    qreal m_opacity = 1;
};

// Press-drag like a finger, for every scroll view of the program. A press inside a scroll view is
// left to the widget under the pointer (a button, a row) until the pointer travels far enough;
// then the innermost scroll view that can move along the travel's main axis takes the drag, the
// pressed widget gets a release far outside itself (so it cancels rather than clicks), and the
// rest of the drag scrolls that view.
class PanTracker : public QObject {
public:
    static void ensureInstalled() {
        static PanTracker* tracker = nullptr;
        if (!tracker && qApp) {
            tracker = new PanTracker(qApp);
            qApp->installEventFilter(tracker);
        }
    }

protected:
    explicit PanTracker(QObject* parent)
        : QObject(parent) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto type = event->type();
        if (m_synthesizing ||
            (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
             type != QEvent::MouseButtonRelease) ||
            !watched->isWidgetType())
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        auto* widget = static_cast<QWidget*>(watched);
        switch (type) {
        case QEvent::MouseButtonPress:
            pressed(widget, mouse);
            return false;
        case QEvent::MouseMove:
            return moved(mouse);
        default:
            return released(mouse);
        }
    }

private:
    void pressed(QWidget* widget, QMouseEvent* mouse) {
        if (mouse->button() != Qt::LeftButton)
            return;
        // The same press travels up to the parents of a widget that ignores it; the last one to
        // see it is the one holding the mouse.
        if (m_active && mouse->timestamp() == m_pressTime &&
            mouse->globalPosition() == m_pressGlobal) {
            m_target = widget;
            return;
        }
        reset();
        if (qobject_cast<QScrollBar*>(widget))
            return;
        for (QWidget* w = widget; w; w = w->parentWidget()) {
            if (auto* scroll = qobject_cast<ScrollView*>(w))
                m_candidates.append(scroll);
            if (w->isWindow())
                break;
        }
        if (m_candidates.isEmpty())
            return;
        m_active = true;
        m_target = widget;
        m_pressGlobal = mouse->globalPosition();
        m_pressTime = mouse->timestamp();
    }

    bool moved(QMouseEvent* mouse) {
        if (!m_active || !(mouse->buttons() & Qt::LeftButton))
            return false;
        const QPointF delta = mouse->globalPosition() - m_pressGlobal;
        if (!m_captured) {
            if (std::abs(delta.x()) + std::abs(delta.y()) < QApplication::startDragDistance())
                return false;
            const auto axis =
                std::abs(delta.x()) > std::abs(delta.y()) ? Qt::Horizontal : Qt::Vertical;
            for (const auto& candidate : m_candidates) {
                if (candidate && candidate->canScroll(axis)) {
                    m_captured = candidate;
                    break;
                }
            }
            if (!m_captured) {
                m_active = false; // nothing scrolls this way: the widget keeps the drag
                return false;
            }
            cancelPress();
            m_captured->beginDrag();
        }
        m_captured->dragBy(delta);
        return true;
    }

    bool released(QMouseEvent* mouse) {
        if (!m_active || mouse->button() != Qt::LeftButton)
            return false;
        const bool eaten = !m_captured.isNull();
        if (m_captured)
            m_captured->endDrag();
        reset();
        return eaten;
    }

    void cancelPress() {
        if (!m_target)
            return;
        const QPointF far(-100000, -100000);
        QMouseEvent release(QEvent::MouseButtonRelease, far, far, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        m_synthesizing = true;
        QCoreApplication::sendEvent(m_target, &release);
        m_synthesizing = false;
    }

    void reset() {
        m_active = false;
        m_candidates.clear();
        m_captured = nullptr;
        m_target = nullptr;
    }

    bool m_active = false;
    bool m_synthesizing = false;
    QList<QPointer<ScrollView>> m_candidates;
    QPointer<ScrollView> m_captured;
    QPointer<QWidget> m_target;
    QPointF m_pressGlobal;
    quint64 m_pressTime = 0;
};

// Offsets and insets from outside end up as widget positions: a NaN or an endless one becomes 0.
qreal finite(qreal value) {
    return std::isfinite(value) ? value : 0;
}

QMarginsF finite(const QMarginsF& m) {
    return QMarginsF(finite(m.left()), finite(m.top()), finite(m.right()), finite(m.bottom()));
}

qreal rubberBand(qreal value, qreal min, qreal max) {
    if (value < min)
        return min - (min - value) * kRubberBand;
    if (value > max)
        return max + (value - max) * kRubberBand;
    return value;
}

} // namespace

ScrollView::ScrollView(QWidget* parent)
    : QWidget(parent) {
    PanTracker::ensureInstalled();
    m_viewport = new QWidget(this);
    m_viewport->setObjectName(QStringLiteral("viewport"));
    m_vIndicator = new Indicator(Qt::Vertical, this);
    m_hIndicator = new Indicator(Qt::Horizontal, this);
}

ScrollView::~ScrollView() = default;

QPointF ScrollView::minimumContentOffset() const {
    const QMarginsF inset = adjustedContentInset();
    return QPointF(-inset.left(), -inset.top());
}

QPointF ScrollView::maximumContentOffset() const {
    const QMarginsF inset = adjustedContentInset();
    const QPointF min = minimumContentOffset();
    return QPointF(std::max(min.x(), m_contentSize.width() + inset.right() - width()),
                   std::max(min.y(), m_contentSize.height() + inset.bottom() - height()));
}

QPointF ScrollView::contentOffset() const {
    if (!m_anchoredRight)
        return m_offset;
    return QPointF(maximumContentOffset().x() - m_offset.x(), m_offset.y());
}

void ScrollView::setContentOffset(QPointF offset, bool animated) {
    offset = QPointF(finite(offset.x()), finite(offset.y()));
    if (animated) {
        animateTo(offset);
        return;
    }
    m_animation.stop();
    applyOffset(offset);
}

void ScrollView::applyOffset(QPointF physical) {
    const QPointF before = contentOffset();
    m_offset = m_anchoredRight ? QPointF(maximumContentOffset().x() - physical.x(), physical.y())
                               : physical;
    layoutContent();
    if (m_refreshControl) {
        const QMarginsF inset = m_contentInset;
        const int top = qRound(-physical.y() - inset.top()) - RefreshControl::kHeight;
        m_refreshControl->setGeometry(0, top, m_viewport->width(), RefreshControl::kHeight);
        m_refreshControl->setVisible(top > -RefreshControl::kHeight);
    }
    updateIndicators();
    if (contentOffset() != before) {
        scrolled();
        Q_EMIT didScroll();
    }
}

QPointF ScrollView::clamped(QPointF physical) const {
    const QPointF min = minimumContentOffset();
    const QPointF max = maximumContentOffset();
    return QPointF(std::clamp(physical.x(), min.x(), max.x()),
                   std::clamp(physical.y(), min.y(), max.y()));
}

void ScrollView::setContentSize(QSizeF size) {
    if (size == m_contentSize)
        return;
    m_contentSize = size;
    // Content that shrank under the offset pulls the offset back, unless a finger holds it.
    if (!m_dragging && !m_animation.isActive())
        applyOffset(clamped(contentOffset()));
    else
        applyOffset(contentOffset());
}

void ScrollView::setAnchoredRight(bool anchored) {
    if (anchored == m_anchoredRight)
        return;
    // Entering the anchored mode starts at the right end; leaving it starts at the left.
    m_anchoredRight = anchored;
    m_offset = QPointF(anchored ? 0 : minimumContentOffset().x(), m_offset.y());
    applyOffset(contentOffset());
}

void ScrollView::relayout() {
    applyOffset(m_dragging || m_animation.isActive() ? contentOffset() : clamped(contentOffset()));
}

void ScrollView::setContentInset(const QMarginsF& inset) {
    const bool atTop = qFuzzyCompare(contentOffset().y() + 1, minimumContentOffset().y() + 1);
    const QPointF before = contentOffset();
    m_contentInset = finite(inset);
    // A list resting at its top keeps resting at its (new) top.
    QPointF offset = before;
    if (atTop || before.y() < minimumContentOffset().y())
        offset.setY(minimumContentOffset().y());
    if (before.x() < minimumContentOffset().x())
        offset.setX(minimumContentOffset().x());
    applyOffset(offset);
}

QMarginsF ScrollView::adjustedContentInset() const {
    QMarginsF inset = m_contentInset;
    if (m_refreshControl && m_refreshControl->isRefreshing())
        inset.setTop(inset.top() + RefreshControl::kHeight);
    return inset;
}

void ScrollView::setScrollIndicatorInsets(const QMarginsF& insets) {
    m_indicatorInsets = finite(insets);
    updateIndicators();
}

void ScrollView::setShowsVerticalScrollIndicator(bool shows) {
    m_showsVertical = shows;
    updateIndicators();
}

void ScrollView::setShowsHorizontalScrollIndicator(bool shows) {
    m_showsHorizontal = shows;
    updateIndicators();
}

void ScrollView::setBackgroundColor(const QColor& color) {
    m_background = color;
    update();
}

void ScrollView::setRefreshControl(RefreshControl* control) {
    if (m_refreshControl == control)
        return;
    if (m_refreshControl)
        m_refreshControl->deleteLater();
    m_refreshControl = control;
    if (control) {
        control->setParent(m_viewport);
        control->m_scrollView = this;
        control->lower();
    }
    relayout();
}

bool ScrollView::canScroll(Qt::Orientation orientation) const {
    if (!m_scrollEnabled || !isEnabled())
        return false;
    const QPointF min = minimumContentOffset();
    const QPointF max = maximumContentOffset();
    if (orientation == Qt::Vertical)
        return max.y() > min.y() + 0.5 || (m_bounces && m_alwaysBounceVertical);
    return max.x() > min.x() + 0.5 || (m_bounces && m_alwaysBounceHorizontal);
}

void ScrollView::beginDrag() {
    m_animation.stop();
    m_dragging = true;
    m_dragStartOffset = contentOffset();
}

void ScrollView::dragBy(QPointF delta) {
    if (!m_dragging)
        beginDrag();
    QPointF target = m_dragStartOffset - delta;
    if (!canScroll(Qt::Horizontal))
        target.setX(m_dragStartOffset.x());
    if (!canScroll(Qt::Vertical))
        target.setY(m_dragStartOffset.y());
    const QPointF min = minimumContentOffset();
    const QPointF max = maximumContentOffset();
    if (m_bounces) {
        target = QPointF(rubberBand(target.x(), min.x(), max.x()),
                         rubberBand(target.y(), min.y(), max.y()));
    } else {
        target = clamped(target);
    }
    flashScrollIndicators();
    applyOffset(target);
    pullMoved();
}

void ScrollView::pullMoved() {
    if (!m_refreshControl)
        return;
    const qreal distance = -(contentOffset().y() + m_contentInset.top());
    m_refreshControl->pulled(std::max<qreal>(0, distance));
}

void ScrollView::endDrag() {
    if (!m_dragging)
        return;
    m_dragging = false;
    if (m_refreshControl)
        m_refreshControl->dragEnded();
    QPointF target = contentOffset();
    if (m_pagingEnabled)
        target = pagingTarget(m_dragStartOffset, target);
    target = clamped(target);
    if (target != contentOffset())
        animateTo(target);
    else
        settled();
}

QPointF ScrollView::pagingTarget(QPointF start, QPointF released) const {
    auto axis = [](qreal from, qreal to, qreal page) {
        if (page <= 0)
            return to;
        const qreal startPage = std::round(from / page);
        const qreal moved = (to - from) / page;
        // A swipe of a fifth of a page turns it; one page at most per swipe.
        qreal next = startPage;
        if (moved > 0.2)
            next = startPage + 1;
        else if (moved < -0.2)
            next = startPage - 1;
        return next * page;
    };
    // Pages of right-anchored content are counted from its right end.
    const qreal maxX = maximumContentOffset().x();
    if (m_anchoredRight)
        return QPointF(maxX - axis(maxX - start.x(), maxX - released.x(), width()),
                       axis(start.y(), released.y(), height()));
    return QPointF(axis(start.x(), released.x(), width()), axis(start.y(), released.y(), height()));
}

void ScrollView::animateTo(QPointF target) {
    m_animation.stop();
    const QPointF from = contentOffset();
    if (from == target) {
        settled();
        return;
    }
    m_animation = platform::Clock::shared().animate(
        kSettleMs, this,
        [this, from, target](double progress) {
            const double eased = 1 - (1 - progress) * (1 - progress);
            flashScrollIndicators();
            applyOffset(from + (target - from) * eased);
        },
        [this, target] {
            applyOffset(target);
            settled();
        });
}

void ScrollView::refreshControlChanged() {
    if (!m_dragging) {
        const QPointF target = clamped(contentOffset());
        if (target != contentOffset())
            animateTo(target);
    }
    updateIndicators();
}

void ScrollView::flashScrollIndicators() {
    m_lastScrollMs = platform::Clock::shared().elapsedMs();
    // Called at every step of a scroll: only the first one after a rest starts the hold timer.
    if (m_indicatorOpacity < 1 || !m_indicatorTimer.isActive()) {
        m_indicatorOpacity = 1;
        m_indicatorTimer =
            platform::Clock::shared().after(kIndicatorHoldMs, this, [this] { indicatorTimeout(); });
        updateIndicators();
    }
}

void ScrollView::indicatorTimeout() {
    const qint64 since = platform::Clock::shared().elapsedMs() - m_lastScrollMs;
    if (m_dragging || since < kIndicatorHoldMs) {
        // Still scrolling, or scrolled again since: hold on until a full rest has passed.
        const qint64 wait = m_dragging ? kIndicatorHoldMs : kIndicatorHoldMs - since;
        m_indicatorTimer =
            platform::Clock::shared().after(wait, this, [this] { indicatorTimeout(); });
        return;
    }
    m_indicatorTimer = platform::Clock::shared().animate(
        kIndicatorFadeMs, this,
        [this](double progress) {
            m_indicatorOpacity = 1 - progress;
            updateIndicators();
        },
        [this] {
            m_indicatorOpacity = 0;
            updateIndicators();
        });
}

void ScrollView::updateIndicators() {
    const QPointF min = minimumContentOffset();
    const QPointF max = maximumContentOffset();
    const QPointF offset = contentOffset();
    const bool showing = m_indicatorOpacity > 0;
    // The knob is as long against its strip as the visible part is against the content and
    // runs from the strip's start (at the top or left end) to its end (at the far end).
    auto knob = [](qreal strip, qreal view, qreal from, qreal to, qreal at) {
        const qreal range = to - from;
        const qreal length =
            std::clamp(strip * view / (range + view), std::min(kMinimumKnob, strip), strip);
        const qreal fraction = std::clamp((at - from) / range, 0.0, 1.0);
        return std::pair(fraction * (strip - length), length);
    };

    const bool vertical = showing && m_showsVertical && max.y() > min.y() + 0.5;
    m_vIndicator->setVisible(vertical);
    if (vertical) {
        const int x = std::max(0, int(width() - m_indicatorInsets.right()) - kIndicatorWidth);
        const int top = int(m_indicatorInsets.top());
        const int h =
            std::max(0, int(height() - m_indicatorInsets.top() - m_indicatorInsets.bottom()));
        m_vIndicator->setGeometry(x, top, kIndicatorWidth, h);
        const auto [start, length] = knob(h, height(), min.y(), max.y(), offset.y());
        static_cast<Indicator*>(m_vIndicator)->setKnob(start, length, m_indicatorOpacity);
        m_vIndicator->raise();
    }
    const bool horizontal = showing && m_showsHorizontal && max.x() > min.x() + 0.5;
    m_hIndicator->setVisible(horizontal);
    if (horizontal) {
        const int y = std::max(0, int(height() - m_indicatorInsets.bottom()) - kIndicatorWidth);
        const int left = int(m_indicatorInsets.left());
        const int w =
            std::max(0, int(width() - m_indicatorInsets.left() - m_indicatorInsets.right()));
        m_hIndicator->setGeometry(left, y, w, kIndicatorWidth);
        const auto [start, length] = knob(w, width(), min.x(), max.x(), offset.x());
        static_cast<Indicator*>(m_hIndicator)->setKnob(start, length, m_indicatorOpacity);
        m_hIndicator->raise();
    }
}

void ScrollView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_viewport->setGeometry(rect());
    relayout();
}

void ScrollView::wheelEvent(QWheelEvent* event) {
    QPointF delta = event->pixelDelta();
    if (delta.isNull())
        delta = QPointF(event->angleDelta()) / 120.0 * kWheelStep;
    // A vertical wheel over a strip that only moves sideways belongs to the list around it.
    const bool vertical = std::abs(delta.y()) >= std::abs(delta.x());
    const QPointF min = minimumContentOffset();
    const QPointF max = maximumContentOffset();
    const bool scrollable =
        m_scrollEnabled && (vertical ? max.y() > min.y() + 0.5 : max.x() > min.x() + 0.5);
    if (!scrollable) {
        event->ignore();
        return;
    }
    QPointF offset = contentOffset();
    if (vertical)
        offset.setY(offset.y() - delta.y());
    else
        offset.setX(offset.x() - delta.x());
    m_animation.stop();
    flashScrollIndicators();
    applyOffset(clamped(offset));
    event->accept();
}

void ScrollView::paintEvent(QPaintEvent*) {
    if (m_background.alpha() == 0)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), m_background);
}

void ScrollView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        relayout();
}

} // namespace korvana::toolkit
