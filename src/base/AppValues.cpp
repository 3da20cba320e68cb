/*
 * Keeps the process-wide store values in one lazily made object and announces changes of the
 * credit and the cart count. The setters compare first and emit only on a real change, after the
 * new value is stored, so a slot that reads back sees it. The free functions at the end all go
 * through the same instance.
 */
#include "base/AppValues.h"

#include "base/TextTable.h"

namespace korvana {

AppValues& AppValues::shared() {
    static AppValues values;
    return values;
}

void AppValues::reset() {
    logos.reset();
    appSetting.reset();
    states.clear();
    fixedApiErrorText.reset();
    fixedReloginText.reset();
    m_appInfo.reset();
    setCartCount(0);
}

void AppValues::resetForTesting() {
    shared().reset();
}

// A missing info counts as a credit of 0: going from 500 to none emits 0, while going from none to
// a balance of 0 emits nothing. The old balance has to be read before the move replaces it.
void AppValues::setAppInfo(std::optional<IndexItemDataAppInfo> info) {
    const qint64 before = m_appInfo ? m_appInfo->creditBalance : 0;
    m_appInfo = std::move(info);
    const qint64 after = m_appInfo ? m_appInfo->creditBalance : 0;
    if (after != before)
        Q_EMIT creditBalanceChanged(after);
}

void AppValues::setCreditBalance(qint64 balance) {
    if (!m_appInfo || m_appInfo->creditBalance == balance)
        return;
    m_appInfo->creditBalance = balance;
    Q_EMIT creditBalanceChanged(balance);
}

void AppValues::setCartCount(qint64 count) {
    if (m_cartCount == count)
        return;
    m_cartCount = count;
    Q_EMIT cartCountChanged(count);
}

// Both values are cleared before signedOut, so its listeners already read 0.
void AppValues::userSignedOut() {
    setCreditBalance(0);
    setCartCount(0);
    Q_EMIT signedOut();
}

void AppValues::userSignedIn() {
    Q_EMIT signedIn();
}

std::optional<IndexItemDataLogo>& logos() {
    return AppValues::shared().logos;
}
const std::optional<IndexItemDataAppInfo>& appInfo() {
    return AppValues::shared().appInfo();
}
std::optional<IndexItemDataAppSetting>& appSetting() {
    return AppValues::shared().appSetting;
}
QList<IndexItemState>& states() {
    return AppValues::shared().states;
}
qint64 cartCount() {
    return AppValues::shared().cartCount();
}

QString apiErrorText() {
    auto& fixed = AppValues::shared().fixedApiErrorText;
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
