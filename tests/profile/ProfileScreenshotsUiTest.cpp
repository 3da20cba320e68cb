/*
 * Saves a screenshot of each profile screen, once in Persian from right to left and once in
 * English from left to right. SetUp fills the shared settings from the demo store, and the single
 * test then moves from signed out to signed in to emptied and failing answers, with shoot()
 * waiting for each screen to settle. The order of the shots matters, because each builds on the
 * state the earlier steps left.
 */
#include "ProfileFixture.h"
#include "profile/ui/Aboutus.h"
#include "profile/ui/AnnouncementVC.h"
#include "profile/ui/CreditVC.h"
#include "profile/ui/LastViewedVC.h"
#include "profile/ui/OrderHistoryVC.h"
#include "profile/ui/ProfileVC.h"
#include "profile/ui/WishlistVC.h"
#include "toolkit/ImageLoader.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace korvana;
using namespace korvana::test;

namespace {

// The suffix ends both the picture's file name and the test's name, which keeps the two runs
// apart.
struct Direction {
    const char* suffix;
    bool rtl;
};

class ProfileScreenshots : public testing::TestWithParam<Direction> {
protected:
    void SetUp() override {
        // Made here and not as a plain member, because the direction comes from the test
        // parameter.
        f = std::make_unique<ProfileFixture>(GetParam().rtl);
        const QString language = GetParam().rtl ? QStringLiteral("fa") : QStringLiteral("en");
        QStringList texts;
        for (const QJsonValue& v :
             QJsonDocument::fromJson(f->demoStore->languageTexts(language)).array())
            texts.append(v.toString());
        Setting::shared().texts = texts;
        // Pictures come from the demo store as well.
        demo::DemoStore* shop = f->demoStore.get();
        // The empty action name catches requests that name no action, such as those for pictures.
        // Only the last part of the path is looked up, so "/images/icon-1.png" is found as
        // "icon-1.png". The captured pointer stays valid because the fixture declares its demo
        // store before the environment and so destroys it later.
        f->env.store.setHandler(QString(), [shop](const FakeStore::Request& r) {
            QString type;
            const QByteArray bytes = shop->pictures().file(r.path.section(u'/', -1), &type);
            return bytes.isEmpty() ? FakeStore::Answer{QByteArray(), 404, "text/plain"}
                                   : FakeStore::Answer{bytes, 200, type.toUtf8()};
        });
        IndexItemDataLogo logo;
        logo.appTitle =
            GetParam().rtl ? QStringLiteral("فروشگاه نمونه") : QStringLiteral("Demo shop");
        logos() = logo;
        IndexItemDataAppInfo info;
        info.creditBalance = 250000;
        AppValues::shared().setAppInfo(info);
    }
    void TearDown() override { f.reset(); }

    // Waits for the answer first and the pictures second, since a screen learns its picture
    // addresses from the answer. The picture wait has a limit, after which the shot is taken
    // anyway.
    template <class Screen> void shoot(Screen* screen, const char* name) {
        f->show(screen);
        f->wait([&] { return !ProfileFixture::spinning(screen); });
        waitUntil([] { return toolkit::ImageLoader::shared().pendingCount() == 0; }, 5000);
        processEvents();
        // An empty result means that no picture was saved.
        EXPECT_FALSE(Driver::saveScreenshot(&f->window, QStringLiteral("profile_%1_%2")
                                                            .arg(QLatin1String(name),
                                                                 QLatin1String(GetParam().suffix)))
                         .isEmpty());
    }

    std::unique_ptr<ProfileFixture> f;
};

TEST_P(ProfileScreenshots, EveryScreen) {
    // Has to come before signIn(), as nothing later in the test signs out again.
    shoot(new ProfileVC(), "signed_out");
    f->signIn();
    f->demoStore->state().wishlists[QLatin1String(ProfileFixture::kUser)] = {2001, 2002, 2004};
    // This list is stored under the user key, not the user name as the wishlist is, so it can only
    // be filled in after sign-in.
    f->demoStore->state().lastViewed[Setting::shared().userKey()] = {2001, 2002, 2003, 2004};
    shoot(new ProfileVC(), "menu");
    shoot(new OrderHistoryVC(), "orders");
    auto* credit = new CreditVC();
    // One gateway has an icon served by the fake store and one has none, so the shot shows both
    // kinds of row.
    credit->gateWays = QList<PaymentMethodItemMethod>{
        {QStringLiteral("demo_bank"), QStringLiteral("درگاه بانک نمونه"),
         f->env.store.url() + QStringLiteral("/images/icon-1.png")},
        {QStringLiteral("demo_pay"), QStringLiteral("پرداخت آسان"), std::nullopt}};
    shoot(credit, "wallet_charge");
    shoot(new WishlistVC(), "wishlist");
    shoot(new LastViewedVC(), "last_viewed");
    shoot(new AnnouncementVC(), "announcements");
    shoot(new Aboutus(), "about");
    f->demoStore->state().wishlists[QLatin1String(ProfileFixture::kUser)] = {};
    shoot(new WishlistVC(), "wishlist_empty");
    // Kept to the end, as the failing mode stays on for this action.
    f->env.store.setMode(QStringLiteral("orderHistory"), FakeStore::Mode::Html500);
    shoot(new OrderHistoryVC(), "orders_error");
}

// The suffix becomes part of the test name, where GoogleTest accepts only letters, digits and
// underscores and wants each name to be unique.
INSTANTIATE_TEST_SUITE_P(BothDirections, ProfileScreenshots,
                         testing::Values(Direction{"fa_rtl", true}, Direction{"en_ltr", false}),
                         [](const auto& param) { return std::string(param.param.suffix); });

} // namespace
