#pragma once

#include "client/IndexItem.h"

#include <QList>
#include <QString>

#include <optional>

namespace korvana {

// The parts of the store index that the start-up keeps for every screen, and the two failure
// texts fixed at their first read. One instance for the process, made at first use; main thread
// only.
struct AppValues {
    std::optional<IndexItemDataLogo> logos;
    std::optional<IndexItemDataAppInfo> appInfo;
    std::optional<IndexItemDataAppSetting> appSetting;
    QList<IndexItemState> states;
    qint64 cartCount = 0;

    static AppValues& shared();
    // Back to the values of a fresh launch, the fixed texts included (tests).
    static void resetForTesting();

    // Filled at their first read and kept for the run (see apiErrorText()).
    std::optional<QString> fixedApiErrorText;
    std::optional<QString> fixedReloginText;
};

// Short names for the shared values, read and written in place.
std::optional<IndexItemDataLogo>& logos();
std::optional<IndexItemDataAppInfo>& appInfo();
std::optional<IndexItemDataAppSetting>& appSetting();
QList<IndexItemState>& states();
qint64& cartCount();

// localizedText("apiError") and localizedText("relogin") as they were at their first read: when
// that read comes before the server's texts (a failed start-up), the built-in wording stays for
// the rest of the run.
QString apiErrorText();
QString reloginText();

} // namespace korvana
