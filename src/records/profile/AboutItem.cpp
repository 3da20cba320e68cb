/*
 * Reads the "about" answer and its contact card, each as one chain of key reads that ends at the
 * first failure.
 */
#include "records/profile/AboutItem.h"

#include "records/JsonReader.h"

namespace korvana {

bool decode(json::Value v, AboutItemData& out) {
    const auto o = json::Object::open(v);
    // One text that fails to read fails the whole card, even with the other five good.
    return o && o->required("top_logo", out.top_logo) &&
           o->required("app_slogan", out.app_slogan) && o->required("app_Email", out.app_Email) &&
           o->required("app_telegramID", out.app_telegramID) &&
           o->required("app_phone", out.app_phone) &&
           o->required("app_copyright", out.app_copyright);
}

bool decode(json::Value v, AboutItem& out) {
    const auto o = json::Object::open(v);
    return o && o->required("status", out.status) && o->optional("error", out.error) &&
           o->optional("data", out.data);
}

} // namespace korvana
