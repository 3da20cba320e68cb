#pragma once

#include "records/details/SingleCommentItem.h"
#include "toolkit/TableViewCell.h"

#include <optional>

namespace korvana {

namespace toolkit {
class Button;
class ImageView;
class Label;
class StarRatingView;
} // namespace toolkit

// The cells of the comments screen. They are used by that screen only, so they share one file.

// The rating summary: stars, the average out of 5 and the number of ratings.
class CommentTVRateCell : public toolkit::TableViewCell {
    Q_OBJECT
public:
    explicit CommentTVRateCell(QWidget* parent = nullptr);
    void setupViews();
    void configure(const std::optional<QString>& rate, const std::optional<qint64>& rateCount);

    toolkit::StarRatingView* rateView = nullptr;
    toolkit::Label* rateLabel = nullptr;
    toolkit::Label* countLabel = nullptr;
};

// "Sort by" and the button naming the order in use.
class CommentTVSortCell : public toolkit::TableViewCell {
    Q_OBJECT
public:
    explicit CommentTVSortCell(QWidget* parent = nullptr);
    void setupViews();

    toolkit::Label* sortLabel = nullptr;
    toolkit::Button* sortButton = nullptr;
};

// One comment's text, with all its lines.
class CommentTVCell : public toolkit::TableViewCell {
    Q_OBJECT
public:
    explicit CommentTVCell(QWidget* parent = nullptr);
    void setupViews();

    toolkit::Label* commentLabel = nullptr;
};

// The band above each comment: the dislike and like counts on the left, the author and the date
// beside the comment icon on the right, placed the same in both layout directions. The buttons
// only show counts: nothing is sent from here.
class CommentHeaderView : public QWidget {
    Q_OBJECT
public:
    explicit CommentHeaderView(const SingleCommentItemComment& comment, QWidget* parent = nullptr);

    toolkit::Button* dislikeButton = nullptr;
    toolkit::Button* likeButton = nullptr;
    toolkit::ImageView* commentIcon = nullptr;
    toolkit::Label* authorLabel = nullptr;
    toolkit::Label* dateLabel = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace korvana
