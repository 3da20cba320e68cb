#pragma once

#include "records/home/IndexItem.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace korvana::address {

// The longest value a typed field keeps, in user-perceived characters, plus one.
inline constexpr int valueLimit = 100;

// "billing_state" and "shipping_state" pick from the store's states.
bool isStateField(const IndexItemAddressFieldsItem& field);
// A field of type "text" is typed; every other field is picked from a list.
bool isTyped(const IndexItemAddressFieldsItem& field);

// One value of a saved address, as the shipping step hands it over: its field id and its text
// ("" for a value given as a list of options).
struct SavedValue {
    QString id;
    QString value;
};

// The form's starting values: one per field, and the saved coordinates, sent back unchanged.
struct Prefill {
    QStringList values;
    QString lat;
    QString lng;
};

// A saved address of exactly two entries more than the fields (the coordinates) fills the form
// position by position; any other length is matched by field id, so a store that added or
// dropped a field still keeps what it can, and never blanks the whole form.
Prefill prefill(const QList<IndexItemAddressFieldsItem>& fields,
                const std::optional<QList<SavedValue>>& saved, bool billing);

// The rows of a picked field's list: the states' Persian names for a state field, else the
// field's options (a single option text gives a one-row list).
QStringList optionsFor(const IndexItemAddressFieldsItem& field,
                       const QList<IndexItemState>& states);

// Whether a typed value may become `proposed`.
bool acceptsTyped(const QString& proposed);

// The message of the first field that fails, in field order; none when all pass.
std::optional<QString> validate(const QList<IndexItemAddressFieldsItem>& fields,
                                const QStringList& values, const QList<IndexItemState>& states);

// The "fields" text of "edit_address": one JSON object, no white space, members in field order,
// then the two coordinates of the kind.
QString fieldsText(const QList<IndexItemAddressFieldsItem>& fields, const QStringList& values,
                   const QList<IndexItemState>& states, bool billing, const QString& lat,
                   const QString& lng);

// The state whose Persian name is `fa` exactly; the first when several match.
const IndexItemState* findState(const QList<IndexItemState>& states, const QString& fa);

} // namespace korvana::address
