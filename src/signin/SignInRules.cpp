/*
 * Holds the small checks and values behind the sign-in forms, and the step that stores a finished
 * sign-in.
 */
#include "signin/SignInRules.h"

#include "base/Setting.h"

namespace korvana::signin {

QString codeModePassword() {
    return QString::fromLatin1(KORVANA_CODE_MODE_PASSWORD);
}

bool provinceFieldShown(const QString& baseAddress) {
    const QString word = QString::fromUtf8(KORVANA_PROVINCE_STORE_WORD);
    // An empty word is ruled out first, because contains() finds empty text in every string.
    return !word.isEmpty() && baseAddress.contains(word);
}

bool codeEditAllowed(const QString& current, int position, int length, const QString& replacement) {
    // Subtracting the position, already known to be in range, avoids the overflow that position +
    // length could cause.
    if (position < 0 || length < 0 || position > current.size() ||
        length > current.size() - position)
        return false;
    // With 8 characters, replacing 2 by 4 gives 10 and passes; by 5 gives 11 and is refused.
    return current.size() - length + replacement.size() <= maxCodeLength;
}

bool codeSendable(const QString& code) {
    return !code.isEmpty() && code.size() <= maxCodeLength;
}

QString stateValue(const QList<IndexItemState>& states, const QString& shownName) {
    for (const IndexItemState& state : states) {
        if (state.fa == shownName)
            return state.EN;
    }
    return {};
}

void storeSignIn(const QString& token, const QString& userName) {
    if (userName.isEmpty())
        Setting::shared().signInWithoutUserName(token);
    else
        Setting::shared().signIn(token, userName);
}

} // namespace korvana::signin
