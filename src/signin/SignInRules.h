#pragma once

#include "records/home/IndexItem.h"

#include <QList>
#include <QString>

namespace korvana::signin {

// The password that code-mode sign-in and registration send in place of one the shopper types
// (the server still expects the field). A build setting; never logged or shown.
QString codeModePassword();

// Whether the registration form asks for a province: the store's base address contains the word
// the build names for such stores.
bool provinceFieldShown(const QString& baseAddress);

// The verification code field holds at most this many characters, pasted text included.
inline constexpr int maxCodeLength = 10;
// Whether an edit that replaces `length` characters at `position` of `current` with
// `replacement` keeps the code within maxCodeLength.
bool codeEditAllowed(const QString& current, int position, int length, const QString& replacement);
// Whether a code may be sent: not empty and within the length.
bool codeSendable(const QString& code);

// The "state" the registration sends for the province shown in its field: the English name of
// the first province whose Persian name equals the text exactly, else the empty text.
QString stateValue(const QList<IndexItemState>& states, const QString& shownName);

// Stores a successful sign-in: the token, and the user name when there is one. Without a user
// name an earlier "Username" is removed, so the new token is never paired with another
// account's user key (the key then falls back to this install's own id).
void storeSignIn(const QString& token, const QString& userName);

} // namespace korvana::signin
