/*
 * Reads an error part in which only "message" is required, so an error may carry no code.
 */
#include "records/signin/ErrorItem.h"

#include "records/JsonReader.h"

namespace korvana {

bool decode(json::Value v, ErrorItem& out) {
    const auto o = json::Object::open(v);
    return o && o->optional("errorCode", out.errorCode) && o->optional("goVerify", out.goVerify) &&
           o->required("message", out.message);
}

} // namespace korvana
