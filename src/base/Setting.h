#pragma once

#include "base/PriceText.h"
#include "records/Quantum.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace korvana {

// The one settings object: the server's text table of the current language and the sign-in
// values. Everything here runs on the main thread.
class Setting {
public:
    static Setting& shared();

    // The interface text table as the server sent it; empty until the start-up or the language
    // switch stores one. Replaced as a whole, never edited in place.
    QStringList texts;

    // "googleID": the signed-in user's stored name, else this install's own id (made once).
    QString userKey() const;
    // True when a token is stored (an empty text counts).
    bool isLoggedIn() const;
    // Removes the token and the user name; everything else stays.
    void logout();

    // The stored sign-in token, when it is a text. Never log or show it.
    std::optional<QString> token() const;
    // Stores the sign-in token and user name (the sign-in screens call this on success).
    void signIn(const QString& token, const QString& userName);

    // The price text of a product (regular and sale price, ranges, the zero-price text, stock
    // state, currency label). count multiplies integer prices.
    PriceText attributedPrice(const std::optional<ISQuantum>& regularPrice,
                              const std::optional<ISQuantum>& salePrice,
                              const std::optional<QString>& currency, bool inStock,
                              PriceText::Alignment alignment, qint64 count) const;

    // Stores the sign-in token of an account whose answer named no user and removes the stored
    // user name, so the token is not sent with an earlier account's user key.
    void signInWithoutUserName(const QString& token);

private:
    Setting() = default;
};

// Layout direction: right to left unless "Direction" holds exactly "ltr".
bool isRTL();
// The stored language code, "fa" when none is stored.
QString currentLanguage();
// The caption of the identity field of the sign-in and registration forms.
QString loginFieldTitle();
// Whether the sign-in and registration forms ask for a password.
bool passwordRequired();

} // namespace korvana
