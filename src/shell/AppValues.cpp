/*
 * Keeps the one set of shared start-up values and hands its parts out by reference, so a write
 * through a short name such as cartCount() is seen by every later reader.
 */
#include "shell/AppValues.h"

#include "shell/TextTable.h"

namespace korvana {

AppValues& AppValues::shared() {
    static AppValues values;
    return values;
}

void AppValues::resetForTesting() {
    // Assigns into the existing instance, so references taken earlier stay valid but now show the
    // fresh values.
    shared() = AppValues();
}

std::optional<IndexItemDataLogo>& logos() {
    return AppValues::shared().logos;
}
std::optional<IndexItemDataAppInfo>& appInfo() {
    return AppValues::shared().appInfo;
}
std::optional<IndexItemDataAppSetting>& appSetting() {
    return AppValues::shared().appSetting;
}
QList<IndexItemState>& states() {
    return AppValues::shared().states;
}
qint64& cartCount() {
    return AppValues::shared().cartCount;
}

QString apiErrorText() {
    auto& fixed = AppValues::shared().fixedApiErrorText;
    // Tests for presence, not for content: even an empty text would be kept once read.
    if (!fixed)
        fixed = localizedText(QStringLiteral("apiError"));
    return *fixed;
}

QString reloginText() {
    auto& fixed = AppValues::shared().fixedReloginText;
    if (!fixed)
        fixed = localizedText(QStringLiteral("relogin"));
    return *fixed;
}

} // namespace korvana
