#pragma once

#include <QStringView>

#include <optional>
#include <string_view>

namespace korvana::platform {

// A whole base-10 number written as text, as the store writes some ids and amounts: an optional
// sign and ASCII digits, nothing else (no spaces, separators or other digits), within the signed
// 64-bit range; nothing otherwise. The JSON reader gives UTF-8 bytes, the screens QStrings: one
// rule for both.
std::optional<qint64> readDecimalInteger(QStringView text);
std::optional<qint64> readDecimalInteger(std::string_view text);

} // namespace korvana::platform
