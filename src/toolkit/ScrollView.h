#pragma once

#include "platform/Clock.h"
#include "toolkit/RefreshControl.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QMarginsF>
#include <QPointF>
#include <QPointer>
#include <QSizeF>

namespace korvana::toolkit {

// A view that shows a window onto a larger content area, scrolled like a phone list: press and
// drag (the innermost scroll view that can move along the drag's main axis takes it, so a
// horizontal strip inside a vertical table works), a flick that carries on after the release
// and slows to a stop (on the Clock), the mouse wheel (Shift turns it sideways), the
// keys (arrows, Page Up/Down, Home/End), and thin scroll indicators drawn over the content only
// while the user scrolls, fading out through the Clock after. The scroll area's own scroll bars
// stay hidden but follow the offset, so assistive tools see where the list stands. Geometry is
// kept in qreal content coordinates; children of viewport() are placed at rounded positions
// only.
//
// Content coordinates: (0, 0) is the top-left of the content. contentOffset() is the content
// point shown at the viewport's top-left, so at rest at the top it is (-inset.left, -inset.top).
// A view that anchors its content to the right (a flow layout mirrored in right-to-left layout)
// keeps its distance from the right end when its content or width changes, so it starts at the
// right edge.
class ScrollView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ScrollView(QWidget* parent = nullptr);
    ~ScrollView() override;

    // viewport() holds the content's child widgets; it fills the scroll view (no frame, and the
    // scroll bars take no room).

    // A scroll view sizes like a plain widget: by what its container gives it.
    QSize sizeHint() const override { return QSize(); }
    QSize minimumSizeHint() const override { return QSize(); }

    QSizeF contentSize() const { return m_contentSize; }
    QPointF contentOffset() const;
    void setContentOffset(QPointF offset, bool animated = false);

    // Extra room around the content (left, top, right, bottom; physical sides).
    QMarginsF contentInset() const { return m_contentInset; }
    void setContentInset(const QMarginsF& inset);
    // The content inset plus the room a refreshing refresh control takes at the top.
    QMarginsF adjustedContentInset() const;

    // Moves the indicators in from the view's edges; a right inset of nearly the whole width puts
    // the vertical indicator near the left edge.
    QMarginsF scrollIndicatorInsets() const { return m_indicatorInsets; }
    void setScrollIndicatorInsets(const QMarginsF& insets);
    void setShowsVerticalScrollIndicator(bool shows);
    void setShowsHorizontalScrollIndicator(bool shows);
    bool showsVerticalScrollIndicator() const { return m_showsVertical; }
    bool showsHorizontalScrollIndicator() const { return m_showsHorizontal; }
    // Shows the indicators (of the axes that can scroll) for a moment, as a scroll does.
    void flashScrollIndicators();
    // 1 while the user scrolls and shortly after, then fading to 0 (hidden).
    qreal scrollIndicatorOpacity() const { return m_indicatorOpacity; }
    // How long the indicators stay after the last scroll, and how long they take to fade.
    static constexpr qint64 kIndicatorHoldMs = 500;
    static constexpr qint64 kIndicatorFadeMs = 200;

    void setScrollEnabled(bool enabled) { m_scrollEnabled = enabled; }
    bool isScrollEnabled() const { return m_scrollEnabled; }
    // Paging: a drag ends on a multiple of the view's size.
    void setPagingEnabled(bool enabled) { m_pagingEnabled = enabled; }
    bool isPagingEnabled() const { return m_pagingEnabled; }
    // Bouncing: a drag may pull the content past its ends, and springs back on release.
    void setBounces(bool bounces) { m_bounces = bounces; }
    bool bounces() const { return m_bounces; }
    void setAlwaysBounceVertical(bool always) { m_alwaysBounceVertical = always; }
    void setAlwaysBounceHorizontal(bool always) { m_alwaysBounceHorizontal = always; }
    bool alwaysBounceVertical() const { return m_alwaysBounceVertical; }
    bool alwaysBounceHorizontal() const { return m_alwaysBounceHorizontal; }

    // Clear (transparent) by default for collection views and pagers, white for tables.
    QColor backgroundColor() const { return m_background; }
    void setBackgroundColor(const QColor& color);

    // The pull-to-refresh control shown above the content (tables). Ownership passes to the view.
    void setRefreshControl(RefreshControl* control);
    RefreshControl* refreshControl() const { return m_refreshControl; }

    bool isDragging() const { return m_dragging; }
    // Dragged, flicked, or settling (an animated offset change); false once at rest.
    bool isScrolling() const;
    // How far an arrow key moves the content.
    static constexpr qreal kKeyStep = 40;
    // Whether a drag along the orientation would move this view.
    bool canScroll(Qt::Orientation orientation) const;

    // Drag entry points, used by the press-drag tracker and by tests that pan without a mouse.
    // delta is the pointer's travel since the drag began, in pixels (physical directions).
    void beginDrag();
    void dragBy(QPointF delta);
    void endDrag();

    // Scrolls (without animation) just far enough that child, a widget inside the viewport, is
    // wholly in view, as far as it fits.
    void ensureWidgetVisible(const QWidget* child);

    // The range the offset rests in: from (-inset.left, -inset.top) to the far end.
    QPointF minimumContentOffset() const;
    QPointF maximumContentOffset() const;

Q_SIGNALS:
    // Emitted whenever contentOffset() changes.
    void didScroll();

protected:
    void setContentSize(QSizeF size);
    // Right-anchored content keeps its distance from the right end across size changes.
    void setAnchoredRight(bool anchored);

    // Called after the offset or the viewport's size changed: place the visible content.
    virtual void layoutContent() {}
    // Called after every offset change, after layoutContent().
    virtual void scrolled() {}
    // Where a paging drag settles; by default the nearest page, moved by at most one page in the
    // drag's direction.
    virtual QPointF pagingTarget(QPointF start, QPointF released) const;
    // A finished drag or animation has settled at its resting offset.
    virtual void settled() {}

    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

    // The offset change of a content refresh (reload): lays out without animating.
    void relayout();

private:
    friend class RefreshControl;
    void applyOffset(QPointF physical);
    QPointF clamped(QPointF physical) const;
    void updateIndicators();
    void indicatorTimeout();
    void animateTo(QPointF target);
    void refreshControlChanged();
    void pullMoved();
    void syncScrollBars();
    void flick();
    // Scrolls by keys or wheel: clamped, without animation unless paging.
    void scrollByUser(QPointF target);

    QWidget* m_vIndicator = nullptr;
    QWidget* m_hIndicator = nullptr;
    QSizeF m_contentSize;
    // Stored offset; for right-anchored content x counts from the right end.
    QPointF m_offset;
    QMarginsF m_contentInset;
    QMarginsF m_indicatorInsets;
    QColor m_background = Qt::transparent;
    QPointer<RefreshControl> m_refreshControl;
    bool m_showsVertical = true;
    bool m_showsHorizontal = true;
    bool m_scrollEnabled = true;
    bool m_pagingEnabled = false;
    bool m_bounces = true;
    bool m_alwaysBounceVertical = false;
    bool m_alwaysBounceHorizontal = false;
    bool m_anchoredRight = false;
    bool m_dragging = false;
    QPointF m_dragStartOffset;
    // Recent drag positions (Clock time, offset), for the speed of a flick at the release.
    struct Sample {
        qint64 ms;
        QPointF offset;
    };
    QList<Sample> m_samples;
    bool m_syncingBars = false;
    platform::Timer m_animation;
    qreal m_indicatorOpacity = 0;
    qint64 m_lastScrollMs = 0;
    platform::Timer m_indicatorTimer; // the hold after the last scroll, then the fade
};

} // namespace korvana::toolkit
