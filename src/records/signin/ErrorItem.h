#pragma once

#include <QString>

#include <optional>

namespace korvana::json {
class Value;
}

namespace korvana {

// The error part that nearly every store answer carries under "error". Screens act on two codes
// and otherwise show `message`.
struct ErrorItem {
    // -12: the stored token is no longer valid, the user must sign in again. -60 (sign-in only):
    // the account's phone number is not confirmed yet.
    static constexpr qint64 tokenExpired = -12;
    static constexpr qint64 phoneNotConfirmed = -60;

    std::optional<qint64> errorCode;
    std::optional<bool> goVerify; // carried only
    QString message;

    bool hasCode(qint64 code) const { return errorCode && *errorCode == code; }
};

bool decode(json::Value v, ErrorItem& out);

// Whether an answer's optional error carries `code`.
inline bool hasErrorCode(const std::optional<ErrorItem>& error, qint64 code) {
    return error && error->hasCode(code);
}

} // namespace korvana
