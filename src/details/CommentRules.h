#pragma once

#include "platform/Result.h"
#include "records/details/SingleCommentItem.h"

#include <QList>
#include <QString>

#include <optional>

namespace korvana {

// The comments screen's decisions, apart from how it draws them.
class CommentRules {
public:
    enum class Outcome { Error, Empty, Show };
    // A failed request or an answer without data is an error; an empty date list (whatever the
    // like list holds) is the empty state; anything else is shown, status false included.
    static Outcome outcome(const Result<SingleCommentItem>& answer);

    // The list shown in a sort mode: 0 the date order, anything else the like order.
    static const QList<SingleCommentItemComment>&
    current(const SingleCommentItemCommentParent& comments, int selectinIndex);
    // Sections of the table: none before comments, else the rating and sort section and one per
    // comment of the current list.
    static int sections(const std::optional<SingleCommentItemCommentParent>& comments,
                        int selectinIndex);
    static int toggled(int selectinIndex) { return selectinIndex == 0 ? 1 : 0; }

    // The stars a rating text gives: the whole text read as a decimal number in the C locale,
    // with no white space anywhere; 0 when it does not read so.
    static double ratingValue(const std::optional<QString>& rate);
    // The texts of the rating row.
    static QString rateText(const std::optional<QString>& rate);
    static QString countText(const std::optional<qint64>& rateCount);
};

} // namespace korvana
