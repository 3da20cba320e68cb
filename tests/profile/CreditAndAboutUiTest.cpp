/*
 * Drives the wallet top-up screen and the about screen through taps and typing against a fake
 * store, then checks what the store received, which addresses were opened and which alert came up.
 * Both fixtures build their screen in open(), after any sign-in or settings it depends on, and
 * keep a pointer to the newest one. Requests, alerts, opened addresses and app settings are state
 * shared by the steps of a test, so loops clear what the previous round left before they act.
 * Waiting goes through the fixture, which lets virtual time pass until a condition holds.
 */
#include "ProfileFixture.h"
#include "base/TextTable.h"
#include "profile/ui/Aboutus.h"
#include "profile/ui/CreditVC.h"
#include "shell/ui/SplashScreen.h"
#include "toolkit/Button.h"
#include "toolkit/DropDown.h"
#include "toolkit/Label.h"
#include "toolkit/Outside.h"
#include "toolkit/TextField.h"
#include "ui/cells/PaymentTVMethodCell.h"

#include <QLabel>

#include <gtest/gtest.h>

using namespace korvana;
using namespace korvana::test;

namespace {

// The middle entry is the one the charge test picks, so a screen that ignored the choice and sent
// the first or last gateway would be noticed. Two entries have no icon, so rows with and without
// one are both built.
QList<PaymentMethodItemMethod> gateways() {
    return {{QStringLiteral("a"), QStringLiteral("Gateway A"), std::nullopt},
            {QStringLiteral("b"), QStringLiteral("Gateway B"), QStringLiteral("icon.png")},
            {QStringLiteral("c"), QStringLiteral("Gateway C"), std::nullopt}};
}

class CreditTest : public testing::Test {
protected:
    // Sign-in, balance and gateway list are all in place before the screen is shown. Passing
    // std::nullopt gives a screen that has no gateway list at all. A second call moves credit on
    // to the new screen, so a pointer to the earlier one is out of date.
    CreditVC* open(std::optional<QList<PaymentMethodItemMethod>> list = gateways()) {
        f.signIn();
        IndexItemDataAppInfo info;
        info.creditBalance = 250000;
        AppValues::shared().setAppInfo(info);
        auto* screen = new CreditVC();
        screen->gateWays = std::move(list);
        credit = f.show(screen);
        return credit;
    }
    ProfileFixture f;
    CreditVC* credit = nullptr;
};

TEST_F(CreditTest, TheAmountFieldTakesDigitsFromOneToABillion) {
    open();
    // Typed input is filtered key by key, so a refused key is dropped and the rest stays: "-5000"
    // loses its sign and "12a3" its letter. A leading "0" would make the amount zero and is
    // refused. In the last case the first ten keys make 1000000000, which is the limit, and the
    // eleventh would exceed it.
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"0", ""},
        {"10", "10"},
        {"-5000", "5000"},
        {"12a3", "123"},
        {"1000000000", "1000000000"},
        {"10000000001", "1000000000"},
    };
    for (const auto& c : cases) {
        credit->addCreditText->setText(QString());
        Driver::type(credit->addCreditText, QString::fromLatin1(c.typed));
        EXPECT_EQ(credit->addCreditText->text(), QString::fromLatin1(c.shown))
            << c.typed << " gave " << credit->addCreditText->text().toStdString();
    }
    // A paste is judged whole.
    credit->addCreditText->setText(QString());
    // The field is empty and nothing is replaced, so the text to judge is the pasted string
    // itself. "-5000" is therefore refused outright here, although typing it leaves 5000.
    EXPECT_FALSE(credit->shouldChangeCharacters(credit->addCreditText, 0, 0, QStringLiteral("00")));
    EXPECT_FALSE(
        credit->shouldChangeCharacters(credit->addCreditText, 0, 0, QStringLiteral("-5000")));
    // Presets write plain digits over whatever the field held.
    Driver::tap(credit->presetButtons.at(1));
    EXPECT_EQ(credit->addCreditText->text(), QStringLiteral("20000"));
}

TEST_F(CreditTest, ChargeSendsTheChosenGatewayAndOpensOnlyASafePage) {
    open();
    // Row 1 is the entry with id "b" in gateways(), which is the paymentMethod expected in each
    // request below.
    credit->didSelectRow(credit->tableView, {0, 1});
    // The cast is unchecked: it relies on section 0 holding payment method cells. The assertion
    // that follows only catches a null cell.
    auto* chosen = static_cast<PaymentTVMethodCell*>(credit->tableView->cellForRow({0, 1}));
    ASSERT_TRUE(chosen);
    EXPECT_TRUE(chosen->isChosen());
    Driver::tap(credit->presetButtons.at(0));

    const QString charge = QStringLiteral("walletCharge");
    // An empty body leaves the demo store's own answer in force, so that case has to come first:
    // an answer set by a later case stays set. The "refused" case has status true and a usable
    // https redirect together with an error, and the error wins: its message is shown and no page
    // opens. "nothing" carries neither redirect nor error and ends silently.
    const struct {
        const char* name;
        QByteArray body;
        bool opens;
        QString alert; // empty: none
    } cases[] = {
        {"demo gateway", {}, true, {}},
        {"https", R"({"status":true,"data":{"redirect":"https://pay.example/x"}})", true, {}},
        {"script", R"x({"status":true,"data":{"redirect":"javascript:alert(1)"}})x", false,
         localizedText(QStringLiteral("error"))},
        {"file", R"({"status":true,"data":{"redirect":"file:///etc/passwd"}})", false,
         localizedText(QStringLiteral("error"))},
        {"refused", R"({"status":true,"error":{"message":"m"},"data":{"redirect":"https://p/x"}})",
         false, QStringLiteral("m")},
        {"nothing", R"({"status":true})", false, {}},
        {"html 500", "<html>", false, apiErrorText()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Alerts and opened addresses outlive a round, so both are cleared to keep one case from
        // passing or failing on the result of the case before.
        AlertController::resetForTesting();
        f.env.outside.opened.clear();
        if (!c.body.isEmpty())
            f.env.store.setAnswer(charge, c.body, QByteArray(c.name) == "html 500" ? 500 : 200);
        Driver::tap(credit->acceptButton);
        // The loading overlay going away marks the end of the request; events still queued are
        // then run before the results are read.
        ASSERT_TRUE(f.wait([&] { return !GlobalLoading::shared().isShown(); }));
        processEvents();
        const auto sent = f.env.store.last(charge);
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->field(QStringLiteral("paymentMethod")), QStringLiteral("b"));
        // The amount goes out as plain digits, 10000 being what preset 0 put in the field.
        EXPECT_EQ(sent->field(QStringLiteral("woo_wallet_balance_to_add")),
                  QStringLiteral("10000"));
        EXPECT_EQ(f.env.outside.opened.size(), c.opens ? 1 : 0);
        if (c.alert.isEmpty()) {
            EXPECT_FALSE(AlertController::shared().isShown());
        } else {
            ASSERT_TRUE(AlertController::shared().isShown());
            EXPECT_EQ(AlertController::shared().label->text(), c.alert);
        }
    }
}

// A double click on the charge button, the store answering before its second press: one charge
// and one gateway page.
TEST_F(CreditTest, ADoubleClickChargesOnce) {
    open();
    // No gateway row is tapped in this test, yet a charge is expected, so the screen has to start
    // with a gateway already chosen when it is given a list.
    Driver::tap(credit->presetButtons.at(1));
    Driver::doubleClick(credit->acceptButton,
                        [&] { EXPECT_TRUE(answeredThen50Ms(f.env.clock.clock)); });
    EXPECT_FALSE(GlobalLoading::shared().isShown());
    EXPECT_TRUE(sentOnce(f.env.clock.clock, f.env.store, QStringLiteral("walletCharge")));
    EXPECT_EQ(f.env.outside.opened.size(), 1);
    // The demo store's own record is checked besides the request count, so one request must also
    // have led to exactly one charge.
    EXPECT_EQ(f.demoStore->state().charges.size(), 1);
}

// A charge whose answer is lost may have reached the store: it is never sent again by itself.
TEST_F(CreditTest, ALostChargeAnswerIsNotSentAgain) {
    open();
    // The amount is set once for all rounds. It has to survive a failed charge, because without an
    // amount the next tap would send nothing.
    Driver::tap(credit->presetButtons.at(1));
    const QString charge = QStringLiteral("walletCharge");
    for (const FakeStore::Mode mode :
         {FakeStore::Mode::Drop, FakeStore::Mode::Truncate, FakeStore::Mode::Stall}) {
        AlertController::resetForTesting();
        // Earlier rounds' requests are dropped so that sentOnce judges this round alone.
        f.env.store.clearRequests();
        f.env.store.failNext(charge, mode);
        Driver::tap(credit->acceptButton);
        ASSERT_TRUE(f.wait([] { return AlertController::shared().isShown(); }));
        EXPECT_EQ(AlertController::shared().label->text(), apiErrorText());
        EXPECT_TRUE(sentOnce(f.env.clock.clock, f.env.store, charge));
        EXPECT_TRUE(f.env.outside.opened.isEmpty());
        // Lets go of an answer still held back by the Stall round, so that it does not linger
        // beyond its own round.
        f.env.store.releaseStalls();
    }
}

TEST_F(CreditTest, NothingIsSentWithoutAnAmountOrAGateway) {
    open();
    // First half: gateways are present but the amount field is still empty.
    Driver::tap(credit->acceptButton);
    processEvents();
    EXPECT_EQ(f.env.store.count(QStringLiteral("walletCharge")), 0);
    // Second half: an amount is set but there is no gateway list, which the table reports with an
    // error box. The request count runs over both halves, so the final zero covers the two taps
    // together.
    auto* none = open(std::nullopt);
    EXPECT_EQ(ProfileFixture::boxText(none->tableView), localizedText(QStringLiteral("error")));
    Driver::tap(none->presetButtons.at(2));
    Driver::tap(none->acceptButton);
    processEvents();
    EXPECT_EQ(f.env.store.count(QStringLiteral("walletCharge")), 0);
}

class AboutTest : public testing::Test {
protected:
    // A failed load never fills item, so the wait also ends when the spinner is gone. The outcome
    // of the wait is not reported; a test that needs the card has to check item itself.
    Aboutus* open() {
        about = f.show(new Aboutus());
        f.wait([&] { return about->item.has_value() || !ProfileFixture::spinning(about); });
        return about;
    }
    // Has to run before open(), since the language button is looked for on a newly made screen.
    // Index 0 is "fa", the language the fixture starts in, and index 1 is "en".
    void multilingual() {
        IndexItemDataAppSetting settings;
        settings.haveWpmlKorvana = true;
        settings.lngs = {{QStringLiteral("fa"), QStringLiteral("فارسی"), QStringLiteral("rtl")},
                         {QStringLiteral("en"), QStringLiteral("English"), QStringLiteral("ltr")}};
        appSetting() = settings;
    }
    ProfileFixture f;
    Aboutus* about = nullptr;
};

TEST_F(AboutTest, TheCardAndItsButtonsOpenOnlyWellFormedAddresses) {
    open();
    ASSERT_TRUE(about->item);
    EXPECT_EQ(about->mailButton->title(), QStringLiteral("support@shop.example"));
    EXPECT_EQ(about->versionName->text(),
              localizedText(QStringLiteral("version")) + QStringLiteral(" 4.8.3"));
    // The expected list below follows this tap order. The channel is expected in its https form,
    // although ContactLinks also builds a tg: address for it.
    for (toolkit::Button* b :
         {about->mailButton, about->callButton, about->telegramButton, about->bugButton})
        Driver::tap(b);
    QStringList opened;
    for (const QUrl& url : f.env.outside.opened)
        opened.append(url.toString(QUrl::FullyEncoded));
    EXPECT_EQ(opened,
              QStringList({QStringLiteral("mailto:support@shop.example"),
                           QStringLiteral("tel:+982188776655"),
                           QStringLiteral("https://t.me/demo_store_channel"),
                           QStringLiteral("mailto:support@shop.example?subject=iOS%20Bug")}));

    // A server text that is not what it claims opens nothing.
    about->item->app_phone = QStringLiteral("123;x");
    // The item is changed in place without a reload, so the buttons have to check its texts at the
    // moment of the tap.
    about->item->app_telegramID = QStringLiteral("x/../y");
    // The mail and the bug button both write to this address, so one bad value has to silence two
    // buttons.
    about->item->app_Email = QStringLiteral("a@b.co?bcc=c@d.ef");
    f.env.outside.opened.clear();
    for (toolkit::Button* b :
         {about->mailButton, about->callButton, about->telegramButton, about->bugButton})
        Driver::tap(b);
    EXPECT_TRUE(f.env.outside.opened.isEmpty());
}

TEST_F(AboutTest, AFailedCardOffersRetry) {
    // An answer with status true but no data counts as a failed load: there is no card to show.
    f.env.store.setAnswer(QStringLiteral("about"), R"({"status":true})");
    open();
    EXPECT_EQ(ProfileFixture::boxText(about), apiErrorText());
    EXPECT_FALSE(about->scrollView->isVisible());
    // The answer for the retry has status false but a complete card, and the card is still shown:
    // what counts is the data, not the status.
    f.env.store.setAnswer(
        QStringLiteral("about"),
        R"({"status":false,"data":{"top_logo":"","app_slogan":"s","app_Email":"e",)"
        R"("app_telegramID":"t","app_phone":"p","app_copyright":"c"}})");
    ASSERT_TRUE(Driver::tapText(about, localizedText(QStringLiteral("retry"))));
    ASSERT_TRUE(f.wait([&] { return about->item.has_value(); }));
    EXPECT_TRUE(about->scrollView->isVisible());
    EXPECT_EQ(about->titleLabel->text(), QStringLiteral("s"));
}

TEST_F(AboutTest, TheLanguageSwitchStoresTheChoiceAndStartsAgain) {
    open();
    EXPECT_EQ(about->languageButton, nullptr); // one-language store
    multilingual();
    // The settings are taken up by a new screen, hence the second open() before the button is
    // expected.
    open();
    ASSERT_TRUE(about->languageButton);

    // The current language sends nothing.
    about->selectLanguage(0);
    processEvents();
    EXPECT_EQ(f.env.store.count(QStringLiteral("korvanaApiText")), 0);

    // A failure changes nothing.
    f.env.store.setMode(QStringLiteral("korvanaApiText"), FakeStore::Mode::Html500);
    about->selectLanguage(1);
    ASSERT_TRUE(f.wait([] { return AlertController::shared().isShown(); }));
    EXPECT_EQ(currentLanguage(), QStringLiteral("fa"));
    EXPECT_TRUE(isRTL());

    f.env.store.setMode(QStringLiteral("korvanaApiText"), FakeStore::Mode::Answer);
    about->selectLanguage(1);
    // The cast gives null until the window's root has become the splash screen. After that the
    // test reads only global state and no longer touches about.
    ASSERT_TRUE(f.wait([&] { return qobject_cast<SplashScreen*>(f.window.rootViewController()); }));
    EXPECT_EQ(currentLanguage(), QStringLiteral("en"));
    EXPECT_FALSE(isRTL());
    EXPECT_FALSE(Setting::shared().texts.isEmpty());
}

} // namespace
