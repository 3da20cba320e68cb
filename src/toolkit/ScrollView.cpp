#include "toolkit/ScrollView.h"

#include "toolkit/RefreshControl.h"
#include "toolkit/SystemColors.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtMath>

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
// A release faster than this (pixels per millisecond) flicks the content on; the flick carries it
// as far as it would travel at that speed for kFlickReachMs, slowing down over kFlickMs.
constexpr qreal kFlickSpeed = 0.3;
constexpr qreal kFlickReachMs = 250;
constexpr qint64 kFlickMs = 600;
// Only the last moments of a drag tell its speed at the release.
constexpr qint64 kSampleMs = 100;

const QColor kKnobColor = scrollIndicator();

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
    : QAbstractScrollArea(parent) {
    PanTracker::ensureInstalled();
    setFrameShape(QFrame::NoFrame);
    // The thin indicators are what the user sees; the scroll bars take no room and only follow.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Tab reaches the list so its keys scroll it; a click on a row leaves the focus where it was
    // (a field being typed in keeps it).
    setFocusPolicy(Qt::TabFocus);
    viewport()->setObjectName(QStringLiteral("viewport"));
    viewport()->setAutoFillBackground(false);
    // The scroll area gives its viewport the Base role, and a child that sets no role of its own
    // fills with its parent's: a header or line coloured by its Window colour would show white.
    // The viewport fills nothing itself, so Window changes only what its content fills with.
    viewport()->setBackgroundRole(QPalette::Window);
    // What the content does not take goes on to the views around, as a plain widget's would: a
    // vertical wheel over a sideways strip scrolls the page the strip sits in.
    viewport()->setAttribute(Qt::WA_NoMousePropagation, false);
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
        m_refreshControl->setGeometry(0, top, viewport()->width(), RefreshControl::kHeight);
        m_refreshControl->setVisible(top > -RefreshControl::kHeight);
    }
    updateIndicators();
    syncScrollBars();
    if (contentOffset() != before) {
        scrolled();
        Q_EMIT didScroll();
    }
}

void ScrollView::syncScrollBars() {
    const QPointF min = minimumContentOffset();
    const QPointF max = maximumContentOffset();
    const QPointF offset = contentOffset();
    m_syncingBars = true;
    auto sync = [](QScrollBar* bar, qreal from, qreal to, qreal at, int page) {
        bar->setRange(qFloor(from), qCeil(to));
        bar->setPageStep(std::max(1, page));
        bar->setSingleStep(int(kKeyStep));
        bar->setValue(qRound(at));
    };
    sync(horizontalScrollBar(), min.x(), max.x(), offset.x(), width());
    sync(verticalScrollBar(), min.y(), max.y(), offset.y(), height());
    m_syncingBars = false;
}

void ScrollView::scrollContentsBy(int, int) {
    // A scroll bar moved by someone else (an assistive tool): the content follows.
    if (m_syncingBars)
        return;
    setContentOffset(QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value()));
}

void ScrollView::ensureWidgetVisible(const QWidget* child) {
    if (!child || !viewport()->isAncestorOf(child))
        return;
    const QRect r(child->mapTo(viewport(), QPoint(0, 0)), child->size());
    const QMarginsF inset = adjustedContentInset();
    QPointF offset = contentOffset();
    if (r.top() < inset.top())
        offset.ry() += r.top() - inset.top();
    else if (r.bottom() + 1 > height() - inset.bottom())
        offset.ry() +=
            std::min<qreal>(r.bottom() + 1 - (height() - inset.bottom()), r.top() - inset.top());
    if (r.left() < 0)
        offset.rx() += r.left();
    else if (r.right() + 1 > width())
        offset.rx() += std::min(r.right() + 1 - width(), r.left());
    if (offset != contentOffset())
        setContentOffset(clamped(offset));
}

bool ScrollView::isScrolling() const {
    return m_dragging || m_animation.isActive();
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
        control->setParent(viewport());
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
    // A finger on a flicking or settling list stops it where it is.
    m_animation.stop();
    m_dragging = true;
    m_dragStartOffset = contentOffset();
    m_samples.clear();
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
    const qint64 now = platform::Clock::shared().elapsedMs();
    m_samples.append({now, contentOffset()});
    while (m_samples.size() > 2 && now - m_samples.first().ms > kSampleMs)
        m_samples.removeFirst();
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
        flick();
}

void ScrollView::flick() {
    // The speed over the last moments of the drag, as the Clock saw them.
    const qint64 now = platform::Clock::shared().elapsedMs();
    const Sample* first = nullptr;
    for (const Sample& sample : m_samples) {
        if (now - sample.ms <= kSampleMs) {
            first = &sample;
            break;
        }
    }
    const qint64 span = first ? m_samples.last().ms - first->ms : 0;
    m_samples.clear();
    if (!first || span <= 0) {
        settled();
        return;
    }
    const QPointF speed = (contentOffset() - first->offset) / qreal(span);
    const QPointF target = clamped(contentOffset() + speed * kFlickReachMs);
    if (std::abs(speed.x()) + std::abs(speed.y()) < kFlickSpeed || target == contentOffset()) {
        settled();
        return;
    }
    // The content carries on at the release's speed and slows to a stop at the target, on the
    // Clock like every other movement of the view (so a test's virtual time drives it).
    const QPointF from = contentOffset();
    m_animation = platform::Clock::shared().animate(
        kFlickMs, this,
        [this, from, target](double progress) {
            // Starts at the release's speed and slows steadily, as friction would.
            const double rest = 1 - progress;
            const double eased = 1 - rest * rest * rest;
            flashScrollIndicators();
            applyOffset(from + (target - from) * eased);
        },
        [this, target] {
            applyOffset(target);
            settled();
        });
}

bool ScrollView::event(QEvent* event) {
    // The scroll area leaves a wheel aimed at itself (rather than at its viewport) to its parent;
    // ours scrolls either way. One the viewport passed on was already declined here.
    if (event->type() == QEvent::Wheel) {
        wheelEvent(static_cast<QWheelEvent*>(event));
        return event->isAccepted();
    }
    return QAbstractScrollArea::event(event);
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
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

void ScrollView::wheelEvent(QWheelEvent* event) {
    QPointF delta = event->pixelDelta();
    if (delta.isNull())
        delta = QPointF(event->angleDelta()) / 120.0 * kWheelStep;
    // Shift turns a plain wheel sideways, towards the content's far end as it turns down (the left
    // one for content that starts at the right).
    if ((event->modifiers() & Qt::ShiftModifier) && delta.x() == 0)
        delta = QPointF(m_anchoredRight ? -delta.y() : delta.y(), 0);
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

void ScrollView::keyPressEvent(QKeyEvent* event) {
    const QPointF min = minimumContentOffset();
    const QPointF max = maximumContentOffset();
    const bool vertical = m_scrollEnabled && max.y() > min.y() + 0.5;
    const bool horizontal = m_scrollEnabled && max.x() > min.x() + 0.5;
    // A key along an axis this view cannot move goes on to the view around it (a strip in a
    // page passes Up and Down to the page).
    const qreal vStep = m_pagingEnabled ? height() : kKeyStep;
    const qreal hStep = m_pagingEnabled ? width() : kKeyStep;
    const qreal vPage = std::max(kKeyStep, height() - kKeyStep);
    // "Further on" sideways: to the left for content that starts at the right.
    const qreal trailing = m_anchoredRight ? -1 : 1;
    QPointF target = contentOffset();
    bool handled = true;
    switch (event->key()) {
    case Qt::Key_Up:
        handled = vertical;
        target.ry() -= vStep;
        break;
    case Qt::Key_Down:
        handled = vertical;
        target.ry() += vStep;
        break;
    case Qt::Key_Left:
        handled = horizontal;
        target.rx() -= hStep;
        break;
    case Qt::Key_Right:
        handled = horizontal;
        target.rx() += hStep;
        break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        const qreal sign = event->key() == Qt::Key_PageDown ? 1 : -1;
        handled = vertical || horizontal;
        if (vertical)
            target.ry() += sign * (m_pagingEnabled ? height() : vPage);
        else
            target.rx() += sign * trailing * width();
        break;
    }
    case Qt::Key_Home:
    case Qt::Key_End: {
        const bool end = event->key() == Qt::Key_End;
        handled = vertical || horizontal;
        if (vertical)
            target.setY(end ? max.y() : min.y());
        else
            target.setX((end == (trailing > 0)) ? max.x() : min.x());
        break;
    }
    default:
        handled = false;
        break;
    }
    if (!handled) {
        event->ignore();
        return;
    }
    event->accept();
    scrollByUser(target);
}

void ScrollView::scrollByUser(QPointF target) {
    target = clamped(target);
    if (m_pagingEnabled) {
        // A step of one page settles as a swipe of one page does; Home and End go to the end.
        const QPointF moved = target - contentOffset();
        const bool onePage =
            std::abs(moved.x()) <= width() + 0.5 && std::abs(moved.y()) <= height() + 0.5;
        animateTo(onePage ? clamped(pagingTarget(contentOffset(), target)) : target);
        return;
    }
    setContentOffset(target);
    flashScrollIndicators();
    settled();
}

void ScrollView::paintEvent(QPaintEvent*) {
    if (m_background.alpha() == 0)
        return;
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), m_background);
}

void ScrollView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        relayout();
}

} // namespace korvana::toolkit
