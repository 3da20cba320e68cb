/*
 * Decodes a product's comments through three wrappers: the answer, its data and the pair of
 * ordered lists. Each list carries full comments, so one that is in both is decoded twice.
 */
#include "records/details/SingleCommentItem.h"

#include "records/JsonReader.h"

namespace korvana {

bool decode(json::Value v, SingleCommentItemComment& out) {
    const auto o = json::Object::open(v);
    return o && o->required("id", out.id) && o->required("comment_author", out.comment_author) &&
           o->required("comment_author_email", out.comment_author_email) &&
           o->required("comment_date", out.comment_date) &&
           o->required("comment_content", out.comment_content) &&
           o->required("cld_like_count", out.cld_like_count) &&
           o->required("cld_dislike_count", out.cld_dislike_count);
}

// Both orders are required; neither is built from the other when one is missing.
bool decode(json::Value v, SingleCommentItemCommentParent& out) {
    const auto o = json::Object::open(v);
    return o && o->required("orderByDate", out.orderByDate) &&
           o->required("orderByLike", out.orderByLike);
}

bool decode(json::Value v, SingleCommentItemData& out) {
    const auto o = json::Object::open(v);
    return o && o->required("comments", out.comments);
}

// Status alone is enough for true, so data must be tested before its comments are read.
bool decode(json::Value v, SingleCommentItem& out) {
    const auto o = json::Object::open(v);
    return o && o->required("status", out.status) && o->optional("data", out.data) &&
           o->optional("error", out.error);
}

} // namespace korvana
