/*
 * Decides the start-up steps from plain values and keeps no state of its own; the caller passes in
 * what has already happened, such as an earlier switch to https.
 */
#include "shell/StartupFlow.h"

namespace korvana {

StartupFlow::IndexStep StartupFlow::afterIndex(const Result<IndexItem>& answer,
                                               const QString& baseURL, bool httpsSwitched) {
    if (!answer.ok())
        return IndexStep::ShowRetry;
    const IndexItem& index = answer.value();
    const auto& message = index.data.message;
    // Comes before the completeness test, because an answer with only a message would otherwise
    // end in ShowRetry. With a plain http base, a false status and "Try by https" give
    // SwitchToHttps; the same answer with `httpsSwitched` set falls through to the test below.
    if (!index.status && message &&
        (*message == u"Action not set" || *message == u"Try by https") &&
        !baseURL.contains(u"https") && !httpsSwitched)
        return IndexStep::SwitchToHttps;
    if (!hasWhatStartupNeeds(index))
        return IndexStep::ShowRetry;
    return IndexStep::Accept;
}

bool StartupFlow::hasWhatStartupNeeds(const IndexItem& answer) {
    // Tests presence only: a cart count of 0 counts as there.
    return answer.data.cartCount && answer.data.logos && answer.data.home;
}

StartupFlow::LanguageStep
StartupFlow::language(const std::optional<IndexItemDataAppSetting>& appSetting, bool textsEmpty,
                      bool languageStored) {
    // Missing settings also lead straight to the main screen, without fetching texts.
    if (!appSetting || !appSetting->haveWpmlKorvana || !textsEmpty)
        return LanguageStep::PresentMain;
    // With nothing stored, a default of "en" is stored first, while "fa" goes on to the fetch.
    // Once a language is stored this branch is passed over, so asking "index" again does not come
    // back here.
    if (!languageStored && appSetting->defaultLang != u"fa")
        return LanguageStep::StoreDefaultLanguage;
    return LanguageStep::FetchTexts;
}

QString StartupFlow::currencyLabel(const IndexItem& answer) {
    // Tested here too, so the function also works on an answer that has no home list.
    if (answer.data.home) {
        if (auto label = firstCurrency(*answer.data.home))
            return *label;
    }
    return QStringLiteral("تومان");
}

} // namespace korvana
