#pragma once

#include "toolkit/IndexPath.h"

#include <QPointF>
#include <QWidget>

namespace korvana::toolkit {
class CollectionView;
class PagerView;
class ScrollView;
class TableView;
} // namespace korvana::toolkit

namespace korvana::test {

// Drives lists as a person would: press-drag to scroll and to pull down for a refresh, swipes on a
// pager, taps on rows and items. Every gesture goes through the window's normal mouse delivery.
// After a gesture the lists settle (their snap-back and paging animations run on the shared
// clock): when a virtual clock is installed, settle() moves it on far enough to finish them.
class ListDriver {
public:
    enum class Swipe { Left, Right };

    // Drags from the middle of the list so that the content moves by contentDelta (a positive y
    // shows rows further down), then releases and settles.
    static void scroll(toolkit::ScrollView* view, QPointF contentDelta);
    // Press-drags from near the top of the list down past its top, far enough to start a refresh,
    // then releases and settles.
    static void pullToRefresh(toolkit::ScrollView* view);
    // Swipes a pager with the finger moving Left (the content follows it) or Right, then settles.
    static void swipe(toolkit::PagerView* pager, Swipe direction);

    // Brings the row on screen (without animation) and taps its middle; false when the row does
    // not exist or shows no cell.
    static bool tapRow(toolkit::TableView* table, const toolkit::IndexPath& indexPath);
    static bool tapItem(toolkit::CollectionView* view, const toolkit::IndexPath& indexPath);
    // Taps the middle of the pager's current page.
    static bool tapPage(toolkit::PagerView* pager);

    // Finishes pending list animations (advances an installed virtual clock; with the real
    // clock, runs the event loop until no list is scrolling).
    static void settle();
    static constexpr qint64 kSettleMs = 400;

    // A press at from, moves in steps to to, release; all in view's coordinates.
    static void drag(QWidget* view, QPointF from, QPointF to, int steps = 12);
};

} // namespace korvana::test
