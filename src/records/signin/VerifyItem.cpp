/*
 * Reads a bare status with an optional error, for answers without data.
 */
#include "records/signin/VerifyItem.h"

#include "records/JsonReader.h"

namespace korvana {

bool decode(json::Value v, VerifyItem& out) {
    const auto o = json::Object::open(v);
    return o && o->required("status", out.status) && o->optional("error", out.error);
}

} // namespace korvana
