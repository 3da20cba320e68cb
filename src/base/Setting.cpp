#include "base/Setting.h"

#include "base/AppValues.h"
#include "base/TextTable.h"
#include "platform/SecureStore.h"
#include "platform/UserDefaults.h"

#include <QUuid>

namespace korvana {

namespace {

const QString kTokenKey = QStringLiteral("UserToken");
const QString kUserNameKey = QStringLiteral("Username");
const QString kUniqueKey = QStringLiteral("unique");

platform::UserDefaults& defaults() {
    return platform::UserDefaults::standard();
}

// Earlier versions kept the token in the plain user defaults. A text found there moves into the
// secure store, so a signed-in user stays signed in; anything else there can never be a token and
// is dropped as well, so no sign-in value is left in the plain file. Either way the key is gone
// afterwards and this costs one lookup per read.
void moveOldToken() {
    if (!defaults().contains(kTokenKey))
        return;
    if (const std::optional<QString> old = defaults().string(kTokenKey))
        platform::SecureStore::shared().write(kTokenKey, *old);
    defaults().remove(kTokenKey);
    defaults().synchronize();
}

} // namespace

Setting& Setting::shared() {
    static Setting setting;
    return setting;
}

QString Setting::userKey() const {
    if (const std::optional<QString> userName = defaults().string(kUserNameKey))
        return *userName;
    if (const std::optional<QString> unique = defaults().string(kUniqueKey))
        return *unique;
    // Made once per install and kept across sign-outs: 36 characters, upper-case 8-4-4-4-12.
    const QString made = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    defaults().setValue(kUniqueKey, made);
    defaults().synchronize();
    return made;
}

bool Setting::isLoggedIn() const {
    return token().has_value();
}

void Setting::logout() {
    platform::SecureStore::shared().remove(kTokenKey);
    defaults().remove(kUserNameKey);
    // An old token not yet moved would otherwise sign the user in again at the next read.
    defaults().remove(kTokenKey);
    defaults().synchronize();
}

std::optional<QString> Setting::token() const {
    moveOldToken();
    return platform::SecureStore::shared().read(kTokenKey);
}

void Setting::signIn(const QString& token, const QString& userName) {
    platform::SecureStore::shared().write(kTokenKey, token);
    defaults().setValue(kUserNameKey, userName);
    // A leftover old token must not replace the new one at the next read.
    defaults().remove(kTokenKey);
    defaults().synchronize();
}

void Setting::signInWithoutUserName(const QString& token) {
    platform::SecureStore::shared().write(kTokenKey, token);
    defaults().remove(kUserNameKey);
    defaults().remove(kTokenKey);
    defaults().synchronize();
}

bool isRTL() {
    return platform::UserDefaults::standard().string(QStringLiteral("Direction")) !=
           QStringLiteral("ltr");
}

QString currentLanguage() {
    return platform::UserDefaults::standard()
        .string(QStringLiteral("Language"))
        .value_or(QStringLiteral("fa"));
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
