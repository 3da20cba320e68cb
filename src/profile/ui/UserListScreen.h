#pragma once

#include <functional>

class QWidget;

namespace korvana {

namespace toolkit {
class TableView;
}

// What the profile's list screens (orders, wishlist, recently viewed, announcements) share: one
// look of their table; their loads run through ListFlow.
class UserListScreen {
public:
    // Plain table, the scroll indicator along the left edge, 8 points of air at the bottom, a
    // clear background, no separators.
    static void setupTable(toolkit::TableView* table);
    // The 8-point gap above each card.
    static QWidget* gapHeader();

    // The error box of a failed request, with "retry" (the list screens' own flow: ListFlow).
    static void showFailure(QWidget* view, std::function<void()> retry);
};

} // namespace korvana
