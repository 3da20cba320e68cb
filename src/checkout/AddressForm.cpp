/*
 * Holds the rules of the address form apart from its widgets. prefill turns a saved address into
 * one value per field, optionsFor supplies the rows of a picked field, validate checks the values
 * and fieldsText writes them as JSON. Values are matched to fields by index throughout, so both
 * lists must stay in the same order. A state is held in the form by its fa name and is swapped for
 * its EN name only when the text is written.
 */
#include "checkout/AddressForm.h"

#include "base/TextTable.h"
#include "checkout/CartLogic.h"

#include <QTextBoundaryFinder>

namespace korvana::address {

bool isStateField(const IndexItemAddressFieldsItem& field) {
    return field.id == QLatin1String("shipping_state") ||
           field.id == QLatin1String("billing_state");
}

bool isTyped(const IndexItemAddressFieldsItem& field) {
    return field.type == QLatin1String("text");
}

namespace {

QString latKey(bool billing) {
    return billing ? QStringLiteral("billing_lat") : QStringLiteral("shipping_lat");
}
QString lngKey(bool billing) {
    return billing ? QStringLiteral("billing_lng") : QStringLiteral("shipping_lng");
}

// The first entry with the id wins. A saved empty text is returned as a value, so it is not
// mistaken for a missing entry and does not trigger a caller's fallback.
std::optional<QString> savedById(const QList<SavedValue>& saved, const QString& id) {
    for (const SavedValue& v : saved) {
        if (v.id == id)
            return v.value;
    }
    return std::nullopt;
}

// Counts grapheme clusters, so a letter followed by a combining accent is one character. The
// finder returns -1 past the end, which stops the loop and gives 0 for an empty text.
int userCharacters(const QString& text) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

} // namespace

Prefill prefill(const QList<IndexItemAddressFieldsItem>& fields,
                const std::optional<QList<SavedValue>>& saved, bool billing) {
    Prefill out;
    const qsizetype n = fields.size();
    // With no saved address there is still one empty value per field, which keeps the indexes
    // aligned.
    if (!saved) {
        for (qsizetype i = 0; i < n; ++i)
            out.values.append(QString());
        return out;
    }
    // With 5 fields, 7 saved entries are read by position: 0 to 4 fill the fields, 5 is the
    // latitude and 6 the longitude. The size test is also what keeps these at() calls in range.
    const bool positional = saved->size() == n + 2;
    for (qsizetype i = 0; i < n; ++i) {
        if (positional)
            out.values.append(saved->at(i).value);
        else
            out.values.append(savedById(*saved, fields[i].id).value_or(QString()));
    }
    // The coordinates by their names; else the two entries after the fields.
    out.lat =
        savedById(*saved, latKey(billing)).value_or(positional ? saved->at(n).value : QString());
    out.lng = savedById(*saved, lngKey(billing))
                  .value_or(positional ? saved->at(n + 1).value : QString());
    return out;
}

QStringList optionsFor(const IndexItemAddressFieldsItem& field,
                       const QList<IndexItemState>& states) {
    QStringList rows;
    // Tested first, so a state field ignores any options of its own.
    if (isStateField(field)) {
        for (const IndexItemState& s : states)
            rows.append(s.fa);
        return rows;
    }
    if (!field.options)
        return rows;
    if (field.options->isArray())
        return field.options->arrayValue();
    // A field whose only option is one text offers that text, so a required one can be filled.
    if (!field.options->stringValue().isEmpty())
        rows.append(field.options->stringValue());
    return rows;
}

// The comparison is strict: 99 characters pass and 100 are refused.
bool acceptsTyped(const QString& proposed) {
    return userCharacters(proposed) < valueLimit;
}

// The pointer refers into the caller's list, so it must not outlive that list or a change to it.
const IndexItemState* findState(const QList<IndexItemState>& states, const QString& fa) {
    for (const IndexItemState& s : states) {
        if (s.fa == fa)
            return &s;
    }
    return nullptr;
}

std::optional<QString> validate(const QList<IndexItemAddressFieldsItem>& fields,
                                const QStringList& values, const QList<IndexItemState>& states) {
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const IndexItemAddressFieldsItem& field = fields[i];
        // A list of values shorter than the fields reads as empty at the end, so a required field
        // there fails instead of reading out of range.
        const QString value = i < values.size() ? values[i] : QString();
        if (field.required && value.isEmpty())
            return localizedTextWithString(QStringLiteral("entervalue"), field.label);
        // Typed text has no list to be checked against; being present when required is all it
        // needs.
        if (isTyped(field))
            continue;
        const QString wrong =
            localizedTextWithString(QStringLiteral("valueisntcurrect"), field.label);
        if (isStateField(field)) {
            // A picked state must be one of the states, the empty text included: an empty state
            // would clear the one the store keeps (a saved state that came as a list fills the
            // form empty), so it waits for the user's pick.
            if (!findState(states, value))
                return wrong;
            continue;
        }
        if (field.options && field.options->isArray() &&
            !field.options->arrayValue().contains(value))
            return wrong;
    }
    return std::nullopt;
}

QString fieldsText(const QList<IndexItemAddressFieldsItem>& fields, const QStringList& values,
                   const QList<IndexItemState>& states, bool billing, const QString& lat,
                   const QString& lng) {
    QString text = QStringLiteral("{");
    auto member = [&text](const QString& key, const QString& value) {
        // Anything beyond the opening brace means a member was already written, so a comma is due.
        if (text.size() > 1)
            text += u',';
        text += cart::jsonString(key);
        text += u':';
        text += cart::jsonString(value);
    };
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const IndexItemAddressFieldsItem& field = fields[i];
        QString value = i < values.size() ? values[i] : QString();
        if (isStateField(field)) {
            // A state that is empty or not in the list goes out as an empty text, never as its fa
            // name.
            const IndexItemState* state = value.isEmpty() ? nullptr : findState(states, value);
            value = state ? state->EN : QString();
        }
        member(field.id, value);
    }
    member(latKey(billing), lat);
    member(lngKey(billing), lng);
    text += u'}';
    return text;
}

} // namespace korvana::address
