#pragma once

#include "records/signin/ErrorItem.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace korvana {

namespace toolkit {
class TableView;
}

// What the profile's list screens (orders, wishlist, recently viewed, announcements) share: one
// look of their table and one way of showing that a load runs, failed or needs a sign-in.
class UserListScreen {
public:
    // Plain table, the scroll indicator along the left edge, 8 points of air at the bottom, a
    // clear background, no separators.
    static void setupTable(toolkit::TableView* table);
    // The 8-point gap above each card.
    static QWidget* gapHeader();

    // Removes any box, message or spinner from `view` and shows the loading spinner.
    static void showLoading(QWidget* view);
    static void hideLoading(QWidget* view);
    // The error box of a failed request, with "retry".
    static void showFailure(QWidget* view, std::function<void()> retry);
    // The error box of an answer without data: the "error" text, a space and the server's message.
    static void showRefusal(QWidget* view, const std::optional<ErrorItem>& error,
                            std::function<void()> retry);
    // The message of an empty list.
    static void showEmpty(QWidget* view, const QString& textKey);
    // The sign-in-again box; its button runs `signIn`.
    static void showRelogin(QWidget* view, std::function<void()> signIn);

    // The text of "error", one space, then the message (nothing after the space without one).
    static QString refusalText(const std::optional<ErrorItem>& error);
};

} // namespace korvana
