/*
 * Checks the decisions of the start-up as plain function calls, with no window, clock or store.
 * afterIndex() turns the answer to the index request into the next step, language() decides
 * whether texts or a default language are needed before the main screen, and currencyLabel() picks
 * the label out of the home blocks. Whatever a decision depends on, such as the address or an
 * earlier switch to https, is passed in as an argument, so the table rows don't affect one
 * another.
 */
#include "shell/StartupFlow.h"

#include <gtest/gtest.h>

using namespace korvana;
using Step = StartupFlow::IndexStep;
using Lang = StartupFlow::LanguageStep;

namespace {

// The smallest answer the start-up accepts. A count of 0, default logos and an empty home list are
// enough: these parts must be present, not filled.
IndexItem complete(bool status = true) {
    IndexItem item;
    item.status = status;
    item.data.cartCount = 0;
    item.data.logos = IndexItemDataLogo{};
    item.data.home = QList<IndexItemDataHome>{};
    return item;
}

// Sets neither count, logos nor home list, so such an answer leads to the retry box unless its
// message causes the switch to https.
IndexItem onlyMessage(const char* message) {
    IndexItem item;
    item.status = false;
    item.data.message = QString::fromUtf8(message);
    return item;
}

TEST(StartupFlow, IndexAnswerDecidesTheNextStep) {
    const QString http = QStringLiteral("http://store.example");
    const QString https = QStringLiteral("https://store.example");
    // "Try by https" switches only in the row with an http address and no earlier switch; changing
    // either one gives ShowRetry, which prevents an endless loop of switching. A false status
    // alone rejects nothing: the complete answer with status false is still accepted.
    const struct {
        const char* name;
        Result<IndexItem> answer;
        QString baseURL;
        bool switched;
        Step step;
    } cases[] = {
        {"transfer failure", Failure::transfer(QStringLiteral("refused")), http, false,
         Step::ShowRetry},
        {"try by https", onlyMessage("Try by https"), http, false, Step::SwitchToHttps},
        {"action not set", onlyMessage("Action not set"), http, false, Step::SwitchToHttps},
        // Once switched, the message is an ordinary answer, and this one lacks the home list.
        {"already https", onlyMessage("Try by https"), https, false, Step::ShowRetry},
        {"switched once already", onlyMessage("Try by https"), http, true, Step::ShowRetry},
        {"other message", onlyMessage("Try by http"), http, false, Step::ShowRetry},
        {"false status, complete", complete(false), http, false, Step::Accept},
        {"complete", complete(), http, false, Step::Accept},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StartupFlow::afterIndex(c.answer, c.baseURL, c.switched), c.step) << c.name;
}

TEST(StartupFlow, AnAnswerLackingWhatTheStartupNeedsIsRetried) {
    // Each item starts complete and loses one part, so that part is the sole reason for the retry.
    IndexItem noCount = complete();
    noCount.data.cartCount.reset();
    IndexItem noLogos = complete();
    noLogos.data.logos.reset();
    IndexItem noHome = complete();
    noHome.data.home.reset();
    for (const IndexItem& item : {noCount, noLogos, noHome})
        EXPECT_EQ(StartupFlow::afterIndex(item, QStringLiteral("http://b"), false),
                  Step::ShowRetry);
}

TEST(StartupFlow, LanguageCases) {
    IndexItemDataAppSetting one;
    one.haveWpmlKorvana = false;
    one.defaultLang = QStringLiteral("en");
    IndexItemDataAppSetting multiEn;
    multiEn.haveWpmlKorvana = true;
    multiEn.defaultLang = QStringLiteral("en");
    IndexItemDataAppSetting multiFa = multiEn;
    multiFa.defaultLang = QStringLiteral("fa");
    // Multilingual settings matter only while the texts are empty: with texts present, the main
    // screen comes next even if no language is stored. On a fresh install, default "en" has to be
    // stored first, while default "fa" goes straight to fetching texts. With a language already
    // stored, the default "en" no longer counts and the texts are fetched.
    const struct {
        const char* name;
        std::optional<IndexItemDataAppSetting> setting;
        bool textsEmpty;
        bool languageStored;
        Lang step;
    } cases[] = {
        {"no settings", std::nullopt, true, false, Lang::PresentMain},
        {"single-language store", one, true, false, Lang::PresentMain},
        {"texts already there", multiEn, false, false, Lang::PresentMain},
        {"fresh install, default en", multiEn, true, false, Lang::StoreDefaultLanguage},
        {"fresh install, default fa", multiFa, true, false, Lang::FetchTexts},
        {"language stored", multiEn, true, true, Lang::FetchTexts},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StartupFlow::language(c.setting, c.textsEmpty, c.languageStored), c.step)
            << c.name;
}

TEST(StartupFlow, CurrencyFromTheFirstElementThatCarriesOne) {
    IndexItemDataHomeData plain;
    IndexItemDataHomeData priced;
    priced.currency = QStringLiteral("ریال");
    IndexItemDataHomeData emptyLabel;
    // Assigned here but not in plain, so the last check can tell a blank label from a missing one.
    emptyLabel.currency = QString();

    IndexItem item = complete();
    // With no home blocks to search, the built-in label is the answer.
    EXPECT_EQ(StartupFlow::currencyLabel(item), QStringLiteral("تومان"));

    IndexItemDataHome noList{QStringLiteral("slider"), {}, {}, std::nullopt, {}};
    IndexItemDataHome first{QStringLiteral("slider"), {}, {}, QList{plain}, {}};
    IndexItemDataHome second{QStringLiteral("featured"), {}, {}, QList{plain, priced}, {}};
    // The search must pass over a block without a list, then one whose only element has no label,
    // and reach the second element of the third block.
    item.data.home = QList{noList, first, second};
    EXPECT_EQ(StartupFlow::currencyLabel(item), QStringLiteral("ریال"));

    // An empty label counts as a label.
    item.data.home =
        QList{IndexItemDataHome{QStringLiteral("x"), {}, {}, QList{emptyLabel}, {}}, second};
    // The blank label's block comes first, so the search stops there and never reaches the priced
    // element in second.
    EXPECT_EQ(StartupFlow::currencyLabel(item), QString());
}

} // namespace
