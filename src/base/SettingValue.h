#pragma once

#include "platform/UserDefaults.h"

#include <QLatin1String>
#include <QString>
#include <QVariant>

#include <optional>

namespace korvana {

// One key of the user defaults with the type it holds. A stored value of another type reads as
// absent, so a damaged or foreign settings file never passes a number where a text is expected.
template <class T> class SettingValue {
public:
    explicit constexpr SettingValue(QLatin1String key)
        : m_key(key) {}

    QString key() const { return QString(m_key); }

    std::optional<T> get() const {
        const QVariant stored = defaults().value(key());
        if (stored.typeId() != qMetaTypeId<T>())
            return std::nullopt;
        return stored.value<T>();
    }
    T get(const T& fallback) const { return get().value_or(fallback); }
    bool exists() const { return defaults().contains(key()); }

    // Stores the value and writes it to disk now, unless told to leave that to a later call.
    void set(const T& value, bool synchronize = true) const {
        defaults().setValue(key(), QVariant::fromValue(value));
        if (synchronize)
            defaults().synchronize();
    }
    void remove(bool synchronize = true) const {
        defaults().remove(key());
        if (synchronize)
            defaults().synchronize();
    }

private:
    static platform::UserDefaults& defaults() { return platform::UserDefaults::standard(); }

    QLatin1String m_key;
};

// Every key the app keeps in its user defaults, each named once.
namespace settings {
// Earlier versions kept the sign-in token here in the clear; read only to move it away.
inline constexpr SettingValue<QString> oldToken{QLatin1String("UserToken")};
inline constexpr SettingValue<QString> userName{QLatin1String("Username")};
// Set by a sign-out before the keychain is asked to remove the token, and kept until it has: a
// token found in the keychain under it is one a keychain failed to remove, never a signed-in user.
inline constexpr SettingValue<bool> signedOut{QLatin1String("SignedOut")};
inline constexpr SettingValue<QString> unique{QLatin1String("unique")};
inline constexpr SettingValue<QString> language{QLatin1String("Language")};
inline constexpr SettingValue<QString> direction{QLatin1String("Direction")};
inline constexpr SettingValue<QString> currency{QLatin1String("Currency")};
inline constexpr SettingValue<QString> masterColor{QLatin1String("MasterColor")};
inline constexpr SettingValue<QString> splashLogo{QLatin1String("SplashLogo")};
} // namespace settings

} // namespace korvana
