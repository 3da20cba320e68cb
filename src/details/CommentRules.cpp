/*
 * Decides what the comments screen shows from the service answer: its state, the list for the sort
 * mode, the section count and the rating texts. Every function works from its arguments alone, and
 * sections() takes its list from current(), so count and content follow the same sort mode.
 */
#include "details/CommentRules.h"

#include "base/TextTable.h"

#include <cmath>

namespace korvana {

CommentRules::Outcome CommentRules::outcome(const Result<SingleCommentItem>& answer) {
    if (!answer || !answer.value().data)
        return Outcome::Error;
    if (answer.value().data->comments.orderByDate.isEmpty())
        return Outcome::Empty;
    return Outcome::Show;
}

const QList<SingleCommentItemComment>&
CommentRules::current(const SingleCommentItemCommentParent& comments, int selectinIndex) {
    return selectinIndex == 0 ? comments.orderByDate : comments.orderByLike;
}

int CommentRules::sections(const std::optional<SingleCommentItemCommentParent>& comments,
                           int selectinIndex) {
    if (!comments)
        return 0;
    // Three comments in the current list give four sections.
    return 1 + int(current(*comments, selectinIndex).size());
}

double CommentRules::ratingValue(const std::optional<QString>& rate) {
    if (!rate || rate->isEmpty())
        return 0;
    for (const QChar c : *rate) {
        if (c.isSpace())
            return 0;
    }
    bool ok = false;
    const double value = rate->toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0;
}

QString CommentRules::rateText(const std::optional<QString>& rate) {
    return rate.value_or(QString()) + localizedText(QStringLiteral("from5"));
}

QString CommentRules::countText(const std::optional<qint64>& rateCount) {
    return localizedText(QStringLiteral("fromtotal")) + QString::number(rateCount.value_or(0)) +
           localizedText(QStringLiteral("commentscount"));
}

} // namespace korvana
