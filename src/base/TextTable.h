#pragma once

#include <QString>

namespace korvana {

// The text of a message key: the server's text at the key's fixed position in
// Setting::shared().texts when that table is long enough, else the built-in Persian text. An
// unknown key (keys are case-sensitive) gives the empty text. A key with no place in the server
// table shows its built-in English wording while the stored language is English. Reads the
// current table at every call, so a new language shows at the next lookup.
QString localizedText(const QString& key);

// The built-in text of "coderesend" with every "%T" replaced by the decimal value. Any other key,
// also one of the text-valued messages, gives the empty text.
QString localizedTextWithNumber(const QString& key, qint64 value);

// The built-in text of "codesentfornumber", "entervalue" or "valueisntcurrect": a fixed prefix,
// the value as given, a fixed suffix. Any other key, also "coderesend", gives the empty text.
QString localizedTextWithString(const QString& key, const QString& value);

} // namespace korvana
