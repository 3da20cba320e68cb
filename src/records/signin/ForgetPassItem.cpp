/*
 * Reads the "forgetPass" answer, whose data part is the same record that "Register" uses.
 */
#include "records/signin/ForgetPassItem.h"

#include "records/JsonReader.h"

namespace korvana {

bool decode(json::Value v, ForgetPassItem& out) {
    const auto o = json::Object::open(v);
    return o && o->required("status", out.status) && o->optional("error", out.error) &&
           o->optional("data", out.data);
}

} // namespace korvana
