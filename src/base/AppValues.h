#pragma once

#include "records/home/IndexItem.h"

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace korvana {

// The parts of the store index that the start-up keeps for every screen, and the two failure
// texts fixed at their first read. One instance for the process, made at first use; main thread
// only. The values that screens change after start-up (the cart count, the wallet credit) are
// set through their setters, which tell whoever shows them: the cart tab's badge follows the
// count by itself.
class AppValues : public QObject {
    Q_OBJECT
public:
    static AppValues& shared();
    // Back to the values of a fresh launch, the fixed texts included (tests).
    static void resetForTesting();

    std::optional<IndexItemDataLogo> logos;
    std::optional<IndexItemDataAppSetting> appSetting;
    QList<IndexItemState> states;

    // The store's app information. The credit balance in it changes through setCreditBalance.
    const std::optional<IndexItemDataAppInfo>& appInfo() const { return m_appInfo; }
    void setAppInfo(std::optional<IndexItemDataAppInfo> info);
    // Sets appInfo's credit balance; nothing happens while there is no appInfo.
    void setCreditBalance(qint64 balance);

    // The number of cart lines whose quantity is above 0, as last known.
    qint64 cartCount() const { return m_cartCount; }
    void setCartCount(qint64 count);

    // A sign-out (Setting::logout): the credit and the cart count belonged to the user and go to
    // 0 at once; signedOut then tells whoever reads the device's own values again.
    void userSignedOut();
    // A sign-in (Setting::signIn): signedIn tells whoever loads the user's own values.
    void userSignedIn();

    // Filled at their first read and kept for the run (see apiErrorText()).
    std::optional<QString> fixedApiErrorText;
    std::optional<QString> fixedReloginText;

Q_SIGNALS:
    void cartCountChanged(qint64 count);
    void creditBalanceChanged(qint64 balance);
    void signedOut();
    void signedIn();

private:
    AppValues() = default;
    void reset();

    std::optional<IndexItemDataAppInfo> m_appInfo;
    qint64 m_cartCount = 0;
};

// Short names for the shared values.
std::optional<IndexItemDataLogo>& logos();
const std::optional<IndexItemDataAppInfo>& appInfo();
std::optional<IndexItemDataAppSetting>& appSetting();
QList<IndexItemState>& states();
qint64 cartCount();

// localizedText("apiError") and localizedText("relogin") as they were at their first read: when
// that read comes before the server's texts (a failed start-up), the built-in wording stays for
// the rest of the run.
QString apiErrorText();
QString reloginText();

} // namespace korvana
