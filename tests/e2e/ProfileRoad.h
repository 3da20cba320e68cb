#pragma once

// The roads through the profile tab: a product put on the wishlist from its page (with the
// sign-in the store asks for on the way) and taken off again in the profile, and the profile's
// own screens (wallet top-up, recently viewed, announcements, sign-out). Each walk is written
// once and walked on a store without faults, on one with faults and in either language.

#include "ListDriver.h"
#include "Shop.h"
#include "base/MoneyText.h"
#include "home/ui/HomeVC.h"
#include "product/ProductPage.h"
#include "product/ui/ProductTVNameCell.h"
#include "product/ui/ProductVC.h"
#include "profile/ui/AnnouncementVC.h"
#include "profile/ui/CreditVC.h"
#include "profile/ui/LastViewedVC.h"
#include "profile/ui/ProfileTVNameCell.h"
#include "profile/ui/ProfileVC.h"
#include "profile/ui/WishlistTVProductCell.h"
#include "profile/ui/WishlistVC.h"
#include "signin/ui/LoginVC.h"
#include "toolkit/Button.h"
#include "toolkit/NavigationBar.h"
#include "toolkit/PageContainer.h"
#include "ui/AnimatedTextField.h"
#include "ui/Colors.h"
#include "ui/rows/HomeProductBoxCVCell.h"
#include "ui/rows/HomeTVProductBoxCell.h"

namespace korvana::test::roads {

inline const QString kDemoUser = QStringLiteral("demo@example.com");
inline const QString kDemoPassword = QStringLiteral("demo1234");
constexpr int kHomeTab = 0;
constexpr int kProfileTab = 3;

// The ids of a user's wishlist in the store's records.
inline QList<qint64> wishlistInRecords(const QJsonObject& records, const QString& user) {
    QList<qint64> ids;
    for (const QJsonValue& id :
         records.value(QLatin1String("wishlists")).toObject().value(user).toArray())
        ids.append(id.toInteger());
    return ids;
}

// The wallet top-ups of a user in the store's records.
inline QList<QJsonObject> walletCharges(const QJsonObject& records, const QString& user) {
    QList<QJsonObject> charges;
    for (const QJsonValue& value : records.value(QLatin1String("charges")).toArray()) {
        const QJsonObject charge = value.toObject();
        if (charge.value(QLatin1String("kind")).toString() == QLatin1String("wallet") &&
            charge.value(QLatin1String("user")).toString() == user)
            charges.append(charge);
    }
    return charges;
}

// Goes one screen back on the stack the person sees, by its bar's back button.
inline bool goBack(Shop& shop) {
    toolkit::ViewController* was = shop.top();
    if (!shop.tapBack()) {
        ADD_FAILURE() << "no back button to tap";
        return false;
    }
    return shop.step("the screen before", [&] { return shop.top() != was; });
}

// Opens the product of card `index` in the home page's first product box, from the home tab's
// root; the product's id, or nothing when the road ended on the way.
inline std::optional<quint64> openProductFromHome(Shop& shop, int index) {
    if (!shop.openTab(kHomeTab))
        return std::nullopt;
    HomeVC* home = nullptr;
    if (!shop.step("the home page", [&] { return (home = shop.homeShown()) != nullptr; }))
        return std::nullopt;
    // The person scrolls down to the box.
    auto* box = findRow<HomeTVProductBoxCell>(home->tableView, [&](HomeTVProductBoxCell* row) {
        return row->collectionView->numberOfItems(0) > index;
    });
    if (!box) {
        ADD_FAILURE() << "the home page shows no product box with " << index + 1 << " cards";
        return std::nullopt;
    }
    box->collectionView->scrollToItem({0, index}, false);
    processEvents();
    auto* card = qobject_cast<HomeProductBoxCVCell*>(box->collectionView->cellForItem({0, index}));
    if (!card || !card->item || !ListDriver::tapItem(box->collectionView, {0, index})) {
        ADD_FAILURE() << "card " << index << " of the product box cannot be tapped";
        return std::nullopt;
    }
    const quint64 id = card->item->id;
    ProductVC* product = nullptr;
    if (!shop.step("the product page", [&] {
            product = shop.topAs<ProductVC>();
            return product && product->id == id && product->item &&
                   product->tableView->cellForRow({ProductPage::Names, 0});
        }))
        return std::nullopt;
    return id;
}

// On the sign-in container the store presented: the demo account's e-mail and password typed
// into the sign-in page and its button tapped; true once the container has closed signed in.
inline bool signInWithPassword(Shop& shop, const QString& shot) {
    LoginVC* login = nullptr;
    if (!shop.step("the sign-in page", [&] {
            // The container is a stack whose root holds the registration and sign-in pages.
            auto* pages = shop.topAs<toolkit::PageViewController>();
            login = pages ? qobject_cast<LoginVC*>(pages->currentPage()) : nullptr;
            return login && Driver::isShown(login->passTextField);
        }))
        return false;
    Driver::type(login->mailTextField, kDemoUser);
    Driver::type(login->passTextField, kDemoPassword);
    shop.shoot(shot);
    shop.activate(login->loginButton, QStringLiteral("doLogin"),
                  {{QStringLiteral("email"), kDemoUser}});
    return shop.step("signed in", [&] {
        return Setting::shared().isLoggedIn() && Shop::idle() &&
               !shop.topAs<toolkit::PageViewController>();
    });
}

// The profile tab's root with its menu loaded for the signed-in user.
inline ProfileVC* profileMenu(Shop& shop) {
    ProfileVC* profile = nullptr;
    if (!shop.openTab(kProfileTab) || !shop.step("the profile menu", [&] {
            profile = shop.topAs<ProfileVC>();
            return profile && profile->item &&
                   profile->tableView->numberOfSections() == ProfileVC::Logout + 1 &&
                   profile->tableView->cellForRow({ProfileVC::Name, 0});
        }))
        return nullptr;
    return profile;
}

// Taps a row of the profile menu and waits for the screen it opens.
template <class Screen> Screen* openFromProfile(Shop& shop, ProfileVC* profile, int row) {
    if (!ListDriver::tapRow(profile->tableView, {row, 0})) {
        ADD_FAILURE() << "profile row " << row << " cannot be tapped";
        return nullptr;
    }
    Screen* screen = nullptr;
    if (!shop.step(Screen::staticMetaObject.className(), [&] {
            screen = shop.topAs<Screen>();
            return screen != nullptr;
        }))
        return nullptr;
    return screen;
}

// The road of the wishlist: a product opened from the home page, its heart tapped while signed
// out, the sign-in the store asks for, the heart tapped again; then the wishlist in the profile
// shows the product, its delete button takes it off, on screen and in the store. Whether the
// road went to its end; `product` tells which product it put on the list.
inline bool walkWishlist(Shop& shop, const QString& language, quint64* product = nullptr) {
    const auto shot = [&](const char* screen) { shop.shoot("wishlist", language, screen); };
    if (!shop.launch())
        return false;
    const std::optional<quint64> id = openProductFromHome(shop, 0);
    if (!id)
        return false;
    if (product)
        *product = *id;
    auto* page = shop.topAs<ProductVC>();
    EXPECT_FALSE(page->item->inWishlist);
    shot("product");
    const auto heart = [&] {
        auto* names =
            static_cast<ProductTVNameCell*>(page->tableView->cellForRow({ProductPage::Names, 0}));
        return names ? names->favButton : nullptr;
    };
    if (!heart())
        return false;
    Driver::tap(heart());
    if (!signInWithPassword(shop, QStringLiteral("wishlist_%1_signin").arg(language)))
        return false;
    if (!shop.step("the product page again", [&] { return shop.top() == page && heart(); }))
        return false;
    shop.activate(heart(), QStringLiteral("addToWishlist"),
                  {{QStringLiteral("product_id"), QString::number(*id)}});
    if (!shop.step("the product in the wishlist",
                   [&] { return Shop::idle() && page->item->inWishlist; }))
        return false;
    // The heart stays filled once everything the activation started has settled (a second
    // press of a double click must not take the product off again).
    EXPECT_TRUE(passVirtualTime(shop.clock.clock, 2000));
    EXPECT_TRUE(page->item->inWishlist) << "the heart is empty again";
    EXPECT_EQ(heart() ? heart()->tintColor() : QColor(), appRedColor())
        << "the heart is not filled";
    shot("product_liked");
    EXPECT_EQ(wishlistInRecords(shop.store.records(), kDemoUser).count(qint64(*id)), 1);

    ProfileVC* profile = profileMenu(shop);
    if (!profile)
        return false;
    auto* wishlist = openFromProfile<WishlistVC>(shop, profile, ProfileVC::Favorites);
    const auto card = [&]() -> WishlistTVProductCell* {
        for (toolkit::TableViewCell* cell : wishlist->tableView->visibleCells()) {
            auto* shown = qobject_cast<WishlistTVProductCell*>(cell);
            if (shown && shown->item() && shown->item()->id == *id && Driver::isShown(shown))
                return shown;
        }
        return nullptr;
    };
    if (!wishlist || !shop.step("the product on the wishlist", [&] { return card() != nullptr; }))
        return false;
    shot("wishlist");
    qsizetype shown = 0;
    for (const WishlistItemData& item : wishlist->items)
        shown += item.id == *id ? 1 : 0;
    EXPECT_EQ(shown, 1) << "the wishlist shows the product " << shown << " times";

    shop.activate(card()->removeButton, QStringLiteral("removeFromWishlist"),
                  {{QStringLiteral("product_id"), QString::number(*id)}});
    if (!shop.step("the product off the wishlist", [&] {
            return Shop::idle() && card() == nullptr &&
                   std::none_of(wishlist->items.begin(), wishlist->items.end(),
                                [&](const WishlistItemData& item) { return item.id == *id; });
        }))
        return false;
    shot("wishlist_deleted");
    return true;
}

// What the profile road saw on its way, for the checks after it.
struct ProfileRoadSeen {
    std::optional<quint64> firstProduct, secondProduct;
    std::optional<qint64> creditBefore; // the credit the profile showed before the top-up
    std::optional<QUrl> walletPage;     // the page the top-up handed to the browser
};
constexpr qint64 kTopUp = 15000;

// The road of the profile: signed in from the profile tab, two products opened from the home
// page, the wallet topped up by a typed amount through the store's page in the browser, the
// recently viewed products (the two, newest first), the announcements, and the sign-out, after
// which the profile shows nothing of the user. Whether the road went to its end.
inline bool walkProfile(Shop& shop, const QString& language, ProfileRoadSeen* seen = nullptr) {
    ProfileRoadSeen own;
    ProfileRoadSeen& road = seen ? *seen : own;
    const auto shot = [&](const char* screen) { shop.shoot("profile", language, screen); };
    if (!shop.launch() || !shop.openTab(kProfileTab))
        return false;
    ProfileVC* profile = nullptr;
    if (!shop.step("the profile's sign-in button", [&] {
            profile = shop.topAs<ProfileVC>();
            return profile && Driver::isShown(profile->loginButton);
        }))
        return false;
    shot("signed_out");
    Driver::tap(profile->loginButton);
    if (!signInWithPassword(shop, QStringLiteral("profile_%1_signin").arg(language)) ||
        !(profile = profileMenu(shop)))
        return false;
    const QString name = kDemoUser.section(u'@', 0, 0);
    auto* nameCell = static_cast<ProfileTVNameCell*>(profile->tableView->cellForRow({0, 0}));
    EXPECT_EQ(nameCell->nameLabel->text(), name);
    road.creditBefore = appInfo() ? std::optional(appInfo()->creditBalance) : std::nullopt;
    shot("profile");

    road.firstProduct = openProductFromHome(shop, 0);
    if (!road.firstProduct)
        return false;
    shot("product_first");
    if (!goBack(shop))
        return false;
    road.secondProduct = openProductFromHome(shop, 1);
    if (!road.secondProduct)
        return false;
    shot("product_second");
    if (!goBack(shop) || !(profile = profileMenu(shop)))
        return false;

    auto* credit = openFromProfile<CreditVC>(shop, profile, ProfileVC::Credit);
    if (!credit || !shop.step("the wallet's gateways", [&] {
            return credit->tableView->numberOfRows(0) > 0 && Driver::isShown(credit->acceptButton);
        }))
        return false;
    Driver::type(credit->addCreditText, QString::number(kTopUp));
    EXPECT_EQ(credit->addCreditText->text(), QString::number(kTopUp));
    shot("credit");
    const qsizetype handedOff = shop.browser.opened.size();
    shop.activate(credit->acceptButton, QStringLiteral("walletCharge"),
                  {{QStringLiteral("woo_wallet_balance_to_add"), QString::number(kTopUp)}});
    if (!shop.step("the wallet page in the browser",
                   [&] { return Shop::idle() && shop.browser.opened.size() > handedOff; }))
        return false;
    road.walletPage = shop.browser.opened.last();
    EXPECT_EQ(shop.browser.opened.size(), handedOff + 1);
    EXPECT_EQ(road.walletPage->path(), QStringLiteral("/demo/wallet/"));
    // The browser loads the page and the store pays the top-up. The credit screen does not
    // listen for the app coming back, so there is nothing to bring back for.
    EXPECT_EQ(shop.store.fetch(*road.walletPage), 200);
    if (!goBack(shop) || !(profile = profileMenu(shop)))
        return false;

    auto* viewed = openFromProfile<LastViewedVC>(shop, profile, ProfileVC::LastView);
    if (!viewed || !shop.step("the recently viewed products", [&] {
            return viewed->items.size() >= 2 && viewed->tableView->cellForRow({0, 0}) &&
                   viewed->tableView->cellForRow({1, 0});
        }))
        return false;
    // Newest first: the second product opened heads the list.
    EXPECT_EQ(viewed->items.at(0).id, *road.secondProduct);
    EXPECT_EQ(viewed->items.at(1).id, *road.firstProduct);
    const QStringList viewedTexts = Driver::visibleTexts(viewed);
    EXPECT_TRUE(viewedTexts.contains(viewed->items.at(0).title));
    EXPECT_TRUE(viewedTexts.contains(viewed->items.at(1).title));
    shot("last_viewed");
    if (!goBack(shop) || !(profile = profileMenu(shop)))
        return false;

    auto* news = openFromProfile<AnnouncementVC>(shop, profile, ProfileVC::Announcements);
    if (!news || !shop.step("the announcements", [&] {
            return !news->items.isEmpty() && news->tableView->cellForRow({0, 0});
        }))
        return false;
    EXPECT_TRUE(Driver::visibleTexts(news).contains(news->items.at(0).title));
    shot("announcements");
    if (!goBack(shop) || !(profile = profileMenu(shop)))
        return false;

    if (!ListDriver::tapRow(profile->tableView, {ProfileVC::Logout, 0}))
        return false;
    if (!shop.step("signed out", [&] {
            return !Setting::shared().isLoggedIn() && Driver::isShown(profile->loginButton);
        }))
        return false;
    // Nothing of the user is left on screen: no name, no e-mail, no credit.
    QStringList credits;
    for (qint64 balance : {road.creditBefore.value_or(0), road.creditBefore.value_or(0) + kTopUp})
        credits << moneyText(balance, storedCurrency());
    for (const QString& text : Driver::visibleTexts(shop.window())) {
        EXPECT_FALSE(text.contains(name)) << text.toStdString();
        EXPECT_FALSE(credits.contains(text)) << text.toStdString();
    }
    EXPECT_FALSE(profile->tableView->isVisible());
    shot("signed_out_again");
    return true;
}

} // namespace korvana::test::roads
