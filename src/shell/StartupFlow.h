#pragma once

#include "platform/Result.h"
#include "records/home/IndexItem.h"

#include <QString>

#include <optional>

namespace korvana {

// The decisions of the start-up, without any toolkit: what an "index" answer leads to, how the
// interface language is settled, which currency label is kept. The splash screen carries them out.
class StartupFlow {
public:
    // What follows an "index" request.
    enum class IndexStep {
        ShowRetry,     // the request failed, or the answer lacks what the start-up needs
        SwitchToHttps, // the server asks for https: switch the base address and ask again
        Accept,        // take the answer's settings and home blocks
    };
    // `httpsSwitched` says whether this start-up already switched once: the switch never happens
    // twice, whatever the base address looks like afterwards.
    static IndexStep afterIndex(const Result<IndexItem>& answer, const QString& baseURL,
                                bool httpsSwitched);

    // An accepted answer must carry the cart count, the logos and the home list; one without them
    // (a false status with only a message, for example) is treated like a failed request.
    static bool hasWhatStartupNeeds(const IndexItem& answer);

    // How the interface language is settled once the settings are stored.
    enum class LanguageStep {
        PresentMain,          // one language, or the texts are already there
        StoreDefaultLanguage, // fresh install, default not "fa": store it and ask "index" again
        FetchTexts,           // fetch the text table of the current language
    };
    static LanguageStep language(const std::optional<IndexItemDataAppSetting>& appSetting,
                                 bool textsEmpty, bool languageStored);

    // The currency label to store: the first one carried by a home element, else "تومان".
    static QString currencyLabel(const IndexItem& answer);

    // How long the splash stays after the last answer before the main screen comes.
    static constexpr qint64 presentDelayMs = 2000;
};

} // namespace korvana
