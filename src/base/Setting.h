#pragma once

#include "base/PriceText.h"
#include "records/Quantum.h"

#include <QString>
#include <QStringList>

#include <functional>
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

    // Told whether the change reached the secure store (false: it holds for this run only, or a
    // sign-out has not yet removed the token there).
    using Done = std::function<void(bool stored)>;

    // "googleID": the signed-in user's name, else this install's own id (made once).
    QString userKey() const;
    // True when a token is known (an empty text counts).
    bool isLoggedIn() const;
    // Signs out at once in memory and, before the secure store is asked, on disk: a token the store
    // fails to remove is treated as absent at every later start, which removes it again, until the
    // store has let go of it or a new sign-in replaced it. Removes the user name from disk first,
    // then the token from the secure store (sent again while it fails). done(true) only once the
    // token is gone there.
    void logout(Done done = {});

    // Reads the token from the secure store in the background (once, at start-up, before the first
    // request). done runs when the token is known or the store failed or did not answer in time;
    // never inside this call.
    void loadToken(std::function<void()> done);
    // Whether the token is known (loaded, or set by a sign-in or sign-out in this run).
    bool tokenKnown() const;
    // The sign-in token from memory, when there is one. Never waits: while the token is not known
    // it asks the store again (a failed read is retried) and answers nothing. Never log or show it.
    std::optional<QString> token() const;
    // Keeps the sign-in token and user name (the sign-in screens call this on success). The name
    // reaches the disk only after the secure store holds the token, so after an abrupt end the two
    // never belong to different users.
    void signIn(const QString& token, const QString& userName, Done done = {});

    // Counts the sign-ins and sign-outs of this run. What a screen loaded for the signed-in user
    // belongs to the count it was loaded at: a later count means a sign-out came in between, even
    // when the same user is signed in again.
    quint64 signInChanges() const { return m_change; }

    // Forgets what this run kept in memory only (tests).
    void resetForTesting();

    // The price text of a product (regular and sale price, ranges, the zero-price text, stock
    // state, currency label). count multiplies integer prices.
    PriceText attributedPrice(const std::optional<ISQuantum>& regularPrice,
                              const std::optional<ISQuantum>& salePrice,
                              const std::optional<QString>& currency, bool inStock,
                              PriceText::Alignment alignment, qint64 count) const;

    // Stores the sign-in token of an account whose answer named no user and removes the stored
    // user name, so the token is not sent with an earlier account's user key.
    void signInWithoutUserName(const QString& token, Done done = {});

private:
    Setting() = default;
    void moveOldToken(std::function<void()> done);
    // A sign-out of an earlier run is not finished: its token, if any is stored, is no one's.
    bool signedOutHere() const;
    void finishEarlierSignOut();

    // The user name of a sign-in whose token is not yet in the secure store.
    std::optional<QString> m_pendingUserName;
    // A move of the old plain token into the secure store is under way.
    bool m_movingOldToken = false;
    // Counts sign-ins and sign-outs: a late token write of a replaced sign-in writes no name.
    quint64 m_change = 0;
    // A sign-in or sign-out of this run set the token; the sign-out mark then says nothing of it.
    bool m_tokenChangedThisRun = false;
    // The removal of a token left by an earlier run's sign-out is under way.
    bool m_removingSignedOutToken = false;
};

// The currency label stored at start-up ("Currency"), empty when none is.
QString storedCurrency();

// Layout direction: right to left unless "Direction" holds exactly "ltr".
bool isRTL();
// The stored language code, "fa" when none is stored.
QString currentLanguage();
// The caption of the identity field of the sign-in and registration forms.
QString loginFieldTitle();
// Whether the sign-in and registration forms ask for a password.
bool passwordRequired();

} // namespace korvana
