#include "base/Setting.h"

#include "base/AppValues.h"
#include "base/SettingValue.h"
#include "base/TextTable.h"
#include "platform/SecureStore.h"

#include <QCoreApplication>
#include <QUuid>

namespace korvana {

namespace {

// The token's name in the secure store.
const QString kTokenKey = QStringLiteral("UserToken");

platform::SecureStore& secure() {
    return platform::SecureStore::shared();
}

} // namespace

Setting& Setting::shared() {
    static Setting setting;
    return setting;
}

// Earlier versions kept the token in the plain user defaults. A text found there moves into the
// secure store, so a signed-in user stays signed in; the plain copy is removed only once the
// secure store holds it, so a keychain that fails now loses nothing (the move is tried again at
// the next start). Anything else there can never be a token and is dropped at once.
void Setting::moveOldToken(std::function<void()> done) {
    const std::optional<QString> old = settings::oldToken.get();
    if (!old) {
        settings::oldToken.remove();
        if (done)
            done();
        return;
    }
    // One move at a time: every read finds the plain copy until the keychain holds it.
    if (!m_movingOldToken) {
        m_movingOldToken = true;
        secure().write(kTokenKey, *old, [this, old](bool stored) {
            m_movingOldToken = false;
            if (stored && settings::oldToken.get() == old)
                settings::oldToken.remove();
        });
    }
    if (done)
        done();
}

bool Setting::signedOutHere() const {
    return !m_tokenChangedThisRun && settings::signedOut.exists();
}

// A sign-out of an earlier run whose token the keychain did not let go of: the token is absent
// for this run, and its removal is sent again. The mark stays until the keychain has removed it.
void Setting::finishEarlierSignOut() {
    if (m_removingSignedOutToken)
        return;
    m_removingSignedOutToken = true;
    settings::oldToken.remove();
    const quint64 change = m_change;
    secure().remove(kTokenKey, [this, change](bool stored) {
        m_removingSignedOutToken = false;
        if (stored && change == m_change)
            settings::signedOut.remove();
    });
}

void Setting::loadToken(std::function<void()> done) {
    if (signedOutHere()) {
        finishEarlierSignOut();
        // Known at once, yet never reported inside this call.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [done = std::move(done)] {
                if (done)
                    done();
            },
            Qt::QueuedConnection);
        return;
    }
    if (settings::oldToken.exists()) {
        moveOldToken(std::move(done));
        return;
    }
    secure().load(kTokenKey, [done = std::move(done)](bool) {
        if (done)
            done();
    });
}

bool Setting::tokenKnown() const {
    return secure().known(kTokenKey).has_value();
}

QString Setting::userKey() const {
    if (m_pendingUserName)
        return *m_pendingUserName;
    if (const std::optional<QString> userName = settings::userName.get())
        return *userName;
    if (const std::optional<QString> unique = settings::unique.get())
        return *unique;
    // Made once per install and kept across sign-outs: 36 characters, upper-case 8-4-4-4-12.
    const QString made = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    settings::unique.set(made);
    return made;
}

bool Setting::isLoggedIn() const {
    return token().has_value();
}

void Setting::logout(Done done) {
    const quint64 change = ++m_change;
    m_tokenChangedThisRun = true;
    // Before anything else and on disk at once: should the keychain never let go of the token,
    // the next start still finds the user signed out.
    settings::signedOut.set(true);
    m_pendingUserName.reset();
    // The name leaves the disk before the token: an end in between leaves a token without a
    // name, never a name with another user's token. An old plain token not yet moved would sign
    // the user in again at the next start, so it goes as well.
    settings::userName.remove(false);
    settings::oldToken.remove();
    secure().remove(kTokenKey, [this, change, done = std::move(done)](bool stored) {
        // A sign-in since then has removed the mark itself, or will once its token is stored.
        if (stored && change == m_change)
            settings::signedOut.remove();
        if (done)
            done(stored);
    });
    // The wallet credit and the cart count were the user's; whoever signs in next must not see
    // them. Told once the user is gone from memory, so what is read next is the device's.
    AppValues::shared().userSignedOut();
}

std::optional<QString> Setting::token() const {
    if (signedOutHere()) {
        const_cast<Setting*>(this)->finishEarlierSignOut();
        return std::nullopt;
    }
    if (settings::oldToken.exists())
        const_cast<Setting*>(this)->moveOldToken({});
    const platform::SecureStore::Known known = secure().known(kTokenKey);
    if (!known) {
        // Not loaded yet, or the last read failed: ask again, answer from memory meanwhile.
        secure().load(kTokenKey, {});
        return std::nullopt;
    }
    return *known;
}

void Setting::signIn(const QString& token, const QString& userName, Done done) {
    const quint64 change = ++m_change;
    m_tokenChangedThisRun = true;
    m_pendingUserName = userName;
    // A leftover old token must not replace the new one at the next start, and the previous
    // user's name must not sit next to the new token on disk.
    settings::oldToken.remove(false);
    settings::userName.remove();
    secure().write(kTokenKey, token, [this, change, userName, done = std::move(done)](bool stored) {
        // A sign-in or sign-out made since then has the last word.
        if (stored && change == m_change) {
            // The keychain holds the new token in place of the signed-out one.
            settings::signedOut.remove(false);
            settings::userName.set(userName);
            m_pendingUserName.reset();
        }
        // Otherwise the name stays in memory for this run, as the token does.
        if (done)
            done(stored);
    });
    AppValues::shared().userSignedIn();
}

void Setting::resetForTesting() {
    m_movingOldToken = false;
    m_removingSignedOutToken = false;
    m_tokenChangedThisRun = false;
    ++m_change;
    m_pendingUserName.reset();
}

void Setting::signInWithoutUserName(const QString& token, Done done) {
    // As signIn, with no name to keep: the earlier user's name goes and none is written, so the
    // user key falls back to this install's own id.
    const quint64 change = ++m_change;
    m_tokenChangedThisRun = true;
    m_pendingUserName.reset();
    settings::oldToken.remove(false);
    settings::userName.remove();
    secure().write(kTokenKey, token, [this, change, done = std::move(done)](bool stored) {
        if (stored && change == m_change)
            settings::signedOut.remove();
        if (done)
            done(stored);
    });
    AppValues::shared().userSignedIn();
}

bool isRTL() {
    return settings::direction.get() != QStringLiteral("ltr");
}

QString currentLanguage() {
    return settings::language.get(QStringLiteral("fa"));
}

QString storedCurrency() {
    return settings::currency.get(QString());
}

QString loginFieldTitle() {
    const auto& settings = appSetting();
    if (settings && settings->registerType == u"email")
        return localizedText(QStringLiteral("email"));
    if (settings && settings->registerType == u"mobile")
        return localizedText(QStringLiteral("mobile"));
    return localizedText(QStringLiteral("emailormobile"));
}

bool passwordRequired() {
    const auto& settings = appSetting();
    // A mobile sign-in verified by text message needs no password; every other form does.
    if (settings && settings->registerType == u"mobile" &&
        (!settings->loginVerifyType || *settings->loginVerifyType == u"sms"))
        return false;
    return true;
}

} // namespace korvana
