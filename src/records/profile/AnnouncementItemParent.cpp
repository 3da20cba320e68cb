/*
 * Reads the "Announcements" answer and the entries of its list, giving up at the first key that
 * fails.
 */
#include "records/profile/AnnouncementItemParent.h"

#include "records/JsonReader.h"

namespace korvana {

bool decode(json::Value v, AnnouncementItem& out) {
    const auto o = json::Object::open(v);
    // An entry needs all six keys, so the screens can use its fields without testing for absence.
    return o && o->required("id", out.id) && o->required("title", out.title) &&
           o->required("excerpt", out.excerpt) && o->required("content", out.content) &&
           o->required("image", out.image) && o->required("date", out.date);
}

bool decode(json::Value v, AnnouncementItemParent& out) {
    const auto o = json::Object::open(v);
    return o && o->required("status", out.status) && o->optional("data", out.data);
}

} // namespace korvana
