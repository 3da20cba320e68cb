/*
 * Judges the pre-order form without touching a widget. changed() builds the text an edit would
 * give, accepts() says whether the field may hold it, and check() finds the first input that
 * blocks sending. No state is kept, so the caller supplies the current text each time.
 */
#include "details/BackOrderRules.h"

#include <QList>

namespace korvana {

namespace {

bool asciiDigits(const QString& text) {
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

} // namespace

QString BackOrderRules::changed(const QString& current, int position, int length,
                                const QString& replacement) {
    const int at = qBound(0, position, int(current.size()));
    // Cut to what is left after the position: with "0912", position 3 and length 5 remove only the
    // last digit.
    const int count = qBound(0, length, int(current.size()) - at);
    QString text = current;
    text.replace(at, count, replacement);
    return text;
}

int BackOrderRules::length(const QString& text) {
    // Counting code points makes an emoji stored as two QChars one character, though changed()
    // still takes its positions in QChars.
    return int(text.toUcs4().size());
}

bool BackOrderRules::accepts(int field, const QString& text) {
    if (text.isEmpty())
        return true;
    const int n = length(text);
    switch (field) {
    case Name:
    case Mail:
        return n < 50;
    case Mobile:
        if (!asciiDigits(text))
            return false;
        if (n == 1)
            return text == QLatin1String("0");
        if (n == 2)
            return text == QLatin1String("09");
        // Checked whole: a pasted text must start as a typed one has to.
        return n < 12 && text.startsWith(QLatin1String("09"));
    case Count:
        if (!asciiDigits(text))
            return false;
        // Only a lone "0" is no count: "05", or "05" left by deleting the "1" of "105", is one.
        return text != QLatin1String("0") && n < 7;
    case Description:
        return n < 200;
    default:
        return true;
    }
}

BackOrderRules::Check BackOrderRules::check(const Form& form) {
    if (form.name.isEmpty())
        return Check::Name;
    // accepts() has to let a half-typed "0912" through, so the full length is tested only here.
    if (length(form.mobile) != 11)
        return Check::Mobile;
    if (form.count.isEmpty())
        return Check::Count;
    return Check::Ok;
}

std::optional<QString> BackOrderRules::optionalText(const QString& text) {
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

} // namespace korvana
