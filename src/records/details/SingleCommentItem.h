#pragma once

#include "records/signin/ErrorItem.h"

#include <QList>
#include <QString>

#include <optional>

namespace korvana::json {
class Value;
}

namespace korvana {

// One buyer's comment. Every key is required and exact: a count sent as text fails the answer.
struct SingleCommentItemComment {
    quint64 id = 0;
    QString comment_author;
    QString comment_author_email;
    QString comment_date;
    QString comment_content;
    qint64 cld_like_count = 0;
    qint64 cld_dislike_count = 0;
};

// The product's comments twice, in the server's date order and in its like order; shown as
// received, never sorted here.
struct SingleCommentItemCommentParent {
    QList<SingleCommentItemComment> orderByDate;
    QList<SingleCommentItemComment> orderByLike;
};

struct SingleCommentItemData {
    SingleCommentItemCommentParent comments;
};

// The answer of "singleComment".
struct SingleCommentItem {
    bool status = false;
    std::optional<SingleCommentItemData> data;
    std::optional<ErrorItem> error;
};

bool decode(json::Value v, SingleCommentItemComment& out);
bool decode(json::Value v, SingleCommentItemCommentParent& out);
bool decode(json::Value v, SingleCommentItemData& out);
bool decode(json::Value v, SingleCommentItem& out);

} // namespace korvana
