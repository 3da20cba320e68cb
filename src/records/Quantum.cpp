/*
 * Turns values that can arrive in several JSON shapes into variants that keep which shape fitted.
 * A decoder hands the same value to json::tryShape() once per shape and moves the first result
 * into the matching case. The leaf decoders match JSON types exactly, so 12 and "12" end in
 * different cases.
 */
#include "records/Quantum.h"

#include "records/JsonReader.h"

namespace korvana {

// Each shape is tried on the same value with its failure dropped; only when none fits does the
// value report a failure of its own.

bool decode(json::Value v, ISQuantum& out) {
    // 12 and 12.0 both give the integer 12; 12.5 is neither whole nor a text, so it fails.
    qint64 i = 0;
    if (json::tryShape(v, i)) {
        out = ISQuantum::integer(i);
        return true;
    }
    QString s;
    if (json::tryShape(v, s)) {
        out = ISQuantum::string(std::move(s));
        return true;
    }
    return json::missingValue(v);
}

// The text first: digits in a text stay a text.
bool decode(json::Value v, LLSQuantum& out) {
    QString s;
    if (json::tryShape(v, s)) {
        out = LLSQuantum::string(std::move(s));
        return true;
    }
    qint64 i = 0;
    if (json::tryShape(v, i)) {
        out = LLSQuantum::longValue(i);
        return true;
    }
    return json::missingValue(v);
}

bool decode(json::Value v, BSQuantum& out) {
    bool b = false;
    if (json::tryShape(v, b)) {
        out = BSQuantum::boolean(b);
        return true;
    }
    // A quoted "false" lands here and stays a text; a bare number fits neither shape.
    QString s;
    if (json::tryShape(v, s)) {
        out = BSQuantum::string(std::move(s));
        return true;
    }
    return json::missingValue(v);
}

bool decode(json::Value v, AddressOptionQuantumKeyValue& out) {
    const auto o = json::Object::open(v);
    return o && o->required("value", out.value);
}

bool decode(json::Value v, AddressOptionQuantum& out) {
    QStringList texts;
    if (json::tryShape(v, texts)) {
        out = AddressOptionQuantum::array(std::move(texts));
        return true;
    }
    // An empty array has already fitted as texts. [{"value":"a"},{"value":"b"}] becomes the list
    // a, b; one option without "value", or a text among the objects, fails this whole attempt.
    QList<AddressOptionQuantumKeyValue> options;
    if (json::tryShape(v, options)) {
        QStringList values;
        values.reserve(options.size());
        for (auto& option : options)
            values.append(std::move(option.value));
        out = AddressOptionQuantum::array(std::move(values));
        return true;
    }
    QString s;
    if (json::tryShape(v, s)) {
        out = AddressOptionQuantum::string(std::move(s));
        return true;
    }
    return json::missingValue(v);
}

} // namespace korvana
