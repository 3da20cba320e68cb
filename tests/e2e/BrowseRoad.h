#pragma once

// The browsing roads of the shop, each written once as a walk: from the home page to a category,
// a new sort order, a product and what the product page opens; and the search, a product found,
// its vendor's store and another product of that vendor. A walk takes the shop with its main
// screen up and its home tab at its first screen (as after the start-up or a restart), in either
// language and layout direction, and returns whether it reached its end (a message on the way,
// on a store with faults, ends it early).

#include "ListDriver.h"
#include "Shop.h"
#include "base/HomeLayout.h"
#include "catalogue/ProductPaging.h"
#include "catalogue/ui/CategoryHeaderView.h"
#include "catalogue/ui/CategorySortView.h"
#include "catalogue/ui/SearchVC.h"
#include "catalogue/ui/SortSelectionVC.h"
#include "catalogue/ui/SubCategoryCVCell.h"
#include "catalogue/ui/SubCategoryVC.h"
#include "catalogue/ui/VendorVC.h"
#include "catalogue/ui/VendorView.h"
#include "details/DescriptionBlocks.h"
#include "details/ui/DescriptionTVCells.h"
#include "details/ui/ProductDescVC.h"
#include "details/ui/ProductInfoVC.h"
#include "details/ui/SingleCommentVC.h"
#include "home/ui/HomeVC.h"
#include "product/ProductPage.h"
#include "product/ui/ProductTVCommentInfoCell.h"
#include "product/ui/ProductTVDescCell.h"
#include "product/ui/ProductTVNameCell.h"
#include "product/ui/ProductTVSellerCell.h"
#include "product/ui/ProductVC.h"
#include "toolkit/Button.h"
#include "toolkit/CollectionView.h"
#include "toolkit/Label.h"
#include "toolkit/MediaEngine.h"
#include "toolkit/MediaPlayer.h"
#include "toolkit/NavigationBar.h"
#include "toolkit/ShareSheet.h"
#include "toolkit/TableView.h"
#include "toolkit/TextField.h"
#include "ui/Overlays.h"
#include "ui/rows/HomeTVCategoryCell.h"

#include <QPointer>

namespace korvana::test {

namespace browse {

// The demo store's product with buyers' comments, opened from the category list when the list
// shows it (another product's comments page would only say there are none).
constexpr quint64 kProductWithComments = 2001;

// How often the store carried out an action between two readings of its records.
inline qint64 carriedOut(const QJsonObject& before, const QJsonObject& after, const char* action) {
    auto count = [action](const QJsonObject& records) {
        return records.value(QLatin1String("actions"))
            .toObject()
            .value(QLatin1String(action))
            .toInteger();
    };
    return count(after) - count(before);
}

// Fails the test with what was missing when `held` is false; the walk then stops.
inline bool need(bool held, const char* what) {
    if (!held)
        ADD_FAILURE() << "not on screen: " << what;
    return held;
}

// Taps the back button of the bar over the screen the person sees.
inline bool tapBack(Shop& shop) {
    return need(shop.tapBack(), "the back button");
}

// Opens the home tab and waits for its blocks; the home page, or null when the road ended.
inline QPointer<HomeVC> homePage(Shop& shop) {
    QPointer<HomeVC> home;
    if (!need(shop.openTab(0), "the home tab"))
        return home;
    shop.step("the home page", [&] { return (home = shop.homeShown()) != nullptr; });
    return shop.completed() ? home : nullptr;
}

// Walks a road from the start-up on a store with faults, once per seed: it ends where the seed
// says (at the application's failure message, or at its end), and the store did nothing the road
// did not ask for.
inline void walkUnderFaults(std::initializer_list<FaultSeed> seeds,
                            const std::function<bool(Shop&, const QString&)>& walk) {
    for (const FaultSeed& s : seeds) {
        SCOPED_TRACE(s.seed);
        Shop shop(faultyStore(s.seed));
        if (shop.launch())
            walk(shop, QStringLiteral("fa"));
        shop.expectEnding(s.endsAt);
        expectStoreDidWhatWasAsked(shop);
    }
}

// Waits for the product page of `id` (any product when none) with its product loaded.
inline QPointer<ProductVC> productPage(Shop& shop, std::optional<quint64> id) {
    QPointer<ProductVC> page;
    shop.step("the product page", [&] {
        auto* vc = shop.topAs<ProductVC>();
        if (!vc || !vc->item || (id && vc->id != id))
            return false;
        page = vc;
        return true;
    });
    return page;
}

// From the product page to its comments, its attributes and its introduction, where a video
// is played; back on the product page at the end.
inline bool walkProductDetails(Shop& shop, const QString& language, const char* road) {
    QPointer<ProductVC> page = shop.topAs<ProductVC>();
    if (!need(page && page->item, "the product page"))
        return false;
    auto backToProduct = [&] {
        return tapBack(shop) &&
               shop.step("the product page again", [&] { return page && shop.top() == page; });
    };

    // The share sheet, closed by Escape: the product page stays where it was.
    auto* names = rowOnScreen<ProductTVNameCell>(page->tableView, {ProductPage::Names, 0});
    if (!need(names, "the share button"))
        return false;
    const QPointF offset = page->tableView->contentOffset();
    auto shareSheetShown = [&] {
        for (auto* sheet : shop.window()->findChildren<toolkit::ShareSheet*>())
            if (Driver::isShown(sheet))
                return true;
        return false;
    };
    Driver::tap(names->shareButton);
    if (!shop.step("the share sheet", [&] { return shop.top() && shareSheetShown(); }))
        return false;
    shop.shoot(road, language, "share");
    if (!shop.pressEscape() || !shop.step("the product page with the share sheet closed", [&] {
            return page && !shareSheetShown() && shop.top() == page;
        }))
        return false;
    EXPECT_EQ(page->tableView->contentOffset(), offset);

    // The comments.
    auto* buttons =
        rowOnScreen<ProductTVCommentInfoCell>(page->tableView, {ProductPage::CommentInfo, 0});
    if (!need(buttons, "the comment and attribute buttons"))
        return false;
    Driver::tap(buttons->commentButton);
    if (!shop.step("the comments", [&] {
            auto* vc = shop.topAs<SingleCommentVC>();
            return vc && vc->comments && vc->tableView->numberOfSections() > 1;
        }))
        return false;
    EXPECT_EQ(shop.topAs<SingleCommentVC>()->id, page->id);
    shop.shoot(road, language, "comments");
    if (!backToProduct())
        return false;

    // The attributes, from the page's own record.
    buttons = rowOnScreen<ProductTVCommentInfoCell>(page->tableView, {ProductPage::CommentInfo, 0});
    if (!need(buttons, "the attribute button"))
        return false;
    Driver::tap(buttons->infoButton);
    if (!shop.step("the attributes", [&] {
            auto* vc = shop.topAs<ProductInfoVC>();
            return vc && vc->tableView->numberOfSections() > 0;
        }))
        return false;
    shop.shoot(road, language, "attributes");
    if (!backToProduct())
        return false;

    // The introduction, and its video played.
    auto* intro = rowOnScreen<ProductTVDescCell>(page->tableView, {ProductPage::Description, 0});
    if (!need(intro && Driver::isShown(intro->moreButton), "the introduction button"))
        return false;
    Driver::tap(intro->moreButton);
    QPointer<ProductDescVC> desc;
    if (!shop.step("the introduction", [&] {
            desc = shop.topAs<ProductDescVC>();
            return desc && !desc->items.isEmpty();
        }))
        return false;
    EXPECT_EQ(desc->id, page->id);
    shop.shoot(road, language, "introduction");
    int video = -1;
    for (int s = 0; s < desc->items.size() && video < 0; ++s)
        if (DescriptionBlocks::kind(desc->items.at(s).type) == DescriptionBlocks::Kind::Video)
            video = s;
    auto* media =
        video < 0 ? nullptr : rowOnScreen<DescriptionTVMediaCell>(desc->tableView, {video, 0});
    if (!need(media, "the introduction's video"))
        return false;
    Driver::tap(media->playButton);
    // Playback runs in real time; the step waits for the player's own progress.
    if (!shop.step("the video playing", [&] {
            shop.top();
            toolkit::MediaPlayer* player = desc ? desc->player.data() : nullptr;
            return player && player->engine() && player->engine()->isPlaying() &&
                   player->engine()->position() > 0 && !player->currentFrame().isNull();
        }))
        return false;
    shop.shoot(road, language, "video");
    Driver::tap(desc->player->closeButton);
    if (!shop.step("the introduction again",
                   [&] { return desc && shop.top() == desc && !desc->presentedViewController(); }))
        return false;
    return backToProduct();
}

} // namespace browse

// Start-up is done: home page → a category chip → the sort sheet, "most viewed" → a product →
// its comments, attributes and introduction (the video plays) → back to the category list, which
// keeps its new order. Screens are shot as browse_<language>_<screen>.
inline bool walkBrowse(Shop& shop, const QString& language) {
    using namespace browse;
    QPointer<HomeVC> home = homePage(shop);
    if (!home)
        return false;
    shop.shoot("browse", language, "home");

    // The first chip of the home page's row of category chips.
    int chips = -1;
    for (int s = 0; s < home->items.size() && chips < 0; ++s)
        if (HomeLayout::kind(home->items.at(s)) == HomeLayout::Kind::CategoryButtons)
            chips = s;
    auto* row = chips < 0 ? nullptr : rowOnScreen<HomeTVCategoryCell>(home->tableView, {chips, 0});
    if (!need(row && row->collectionView->numberOfItems(0) > 0, "the category chips"))
        return false;
    const QString chosen = home->items.at(chips).data->first().title.value_or(QString());
    if (!need(ListDriver::tapItem(row->collectionView, {0, 0}), "the first category chip"))
        return false;

    QPointer<SubCategoryVC> list;
    if (!shop.step("the category's products", [&] {
            list = shop.topAs<SubCategoryVC>();
            return list && !list->isLoading() && !list->items().isEmpty();
        }))
        return false;
    EXPECT_EQ(list->title(), chosen);
    shop.shoot("browse", language, "category");

    // Another order from the sort sheet.
    auto order = [&] {
        QList<quint64> ids;
        for (const SubCategoryData& p : list->items())
            ids.append(p.id);
        return ids;
    };
    const QList<quint64> before = order();
    QPointer<SortSelectionVC> sheet;
    auto openSortSheet = [&](const char* what) {
        Driver::tap(list->headerView->sortButton);
        if (!shop.step(what, [&] {
                shop.top();
                sheet = qobject_cast<SortSelectionVC*>(list->presentedViewController());
                return sheet != nullptr;
            }))
            return false;
        Driver::finishTransitions(sheet);
        return true;
    };
    if (!openSortSheet("the sort choice"))
        return false;
    shop.shoot("browse", language, "sort");
    // Escape closes the sheet and no more: the list stays as it was, and the sheet opens again.
    if (!shop.pressEscape() || !shop.step("the list with the sort sheet closed", [&] {
            return list && shop.top() == list && !list->presentedViewController();
        }))
        return false;
    EXPECT_EQ(order(), before) << "Escape on the sort sheet changed the list";
    if (!openSortSheet("the sort choice again"))
        return false;
    const int mostViewed = 0;
    auto* choice = qobject_cast<SortTVCell*>(sheet->sortView->tableView->cellForRow({0, 0}));
    if (!need(choice &&
                  choice->titleView->text() == localizedText(SortChoice::titleKey(mostViewed)),
              "the most-viewed order"))
        return false;
    if (!need(ListDriver::tapRow(sheet->sortView->tableView, {0, mostViewed}), "the sort row"))
        return false;
    Driver::tap(sheet->sortView->acceptButton);
    if (!shop.step("the list in its new order", [&] {
            shop.top();
            return list && !list->presentedViewController() && !list->isLoading() &&
                   !list->items().isEmpty() && list->index == mostViewed;
        }))
        return false;
    const QList<quint64> sorted = order();
    EXPECT_NE(sorted, before) << "the list kept its order";
    // The cards show the new order from the top.
    list->collectionView->scrollToItem({0, 0}, false);
    processEvents();
    auto* firstCard = qobject_cast<SubCategoryCVCell*>(list->collectionView->cellForItem({0, 0}));
    if (!need(firstCard && firstCard->item, "the first card"))
        return false;
    EXPECT_EQ(firstCard->item->id, sorted.first());
    EXPECT_EQ(firstCard->faName->text(), list->items().first().title);
    shop.shoot("browse", language, "sorted");

    // A product of the list: the one with comments when it shows.
    const int at = std::max(0, int(sorted.indexOf(kProductWithComments)));
    const quint64 productId = sorted.at(at);
    if (!need(ListDriver::tapItem(list->collectionView, {0, at}), "the product card"))
        return false;
    QPointer<ProductVC> page = productPage(shop, productId);
    if (!page)
        return false;
    shop.shoot("browse", language, "product");
    if (!walkProductDetails(shop, language, "browse"))
        return false;

    // Back on the category list, as it was left.
    if (!tapBack(shop) || !shop.step("the category list again", [&] {
            return list && shop.top() == list && !list->isLoading();
        }))
        return false;
    EXPECT_EQ(order(), sorted);
    EXPECT_EQ(list->index, mostViewed);
    shop.shoot("browse", language, "back");
    return true;
}

namespace browse {

// Replaces the search field's text, key by key, and presses Enter.
inline void searchFor(SearchVC* search, const QString& text) {
    Driver::tap(search->searchBar);
    Driver::key(search->searchBar, Qt::Key_A, Qt::ControlModifier);
    Driver::key(search->searchBar, Qt::Key_Backspace);
    Driver::type(search->searchBar, text);
    Driver::key(search->searchBar, Qt::Key_Return);
}

// Searches for `text` and waits for the products found: true when some show.
inline bool searchFinds(Shop& shop, SearchVC* search, const QString& text) {
    searchFor(search, text);
    return shop.step("the products found", [&] {
        return shop.top() == search && search->query == text && !search->products.isEmpty() &&
               !toolkit::viewWithTag(search, loadingViewTag);
    });
}

// The words the road searches for in the demo store: a Persian and an English word that find
// products, and one that finds nothing.
inline const QString kPersianWord = QStringLiteral("گوشی");
inline const QString kEnglishWord = QStringLiteral("watch");
inline const QString kNothingWord = QStringLiteral("qqzx");

} // namespace browse

// The search from the home page's bar button: a Persian word, a word that finds nothing (the
// "nothing found" message), an English word → a product found that a vendor sells → the vendor's
// store → another product of that vendor. Screens are shot as search_<language>_<screen>.
inline bool walkSearch(Shop& shop, const QString& language) {
    using namespace browse;
    QPointer<HomeVC> home = homePage(shop);
    if (!home)
        return false;
    shop.top();
    QWidget* searchButton = shop.stack()->navigationBar()->leftButton();
    if (!need(searchButton != nullptr, "the search button"))
        return false;
    Driver::tap(searchButton);
    QPointer<SearchVC> search;
    if (!shop.step("the search screen", [&] { return (search = shop.topAs<SearchVC>()); }))
        return false;
    shop.shoot("search", language, "empty");

    if (!searchFinds(shop, search, kPersianWord))
        return false;
    for (const SubCategoryData& p : search->products)
        EXPECT_TRUE(p.title.contains(kPersianWord) || p.EN_title.contains(kPersianWord)) << p.id;
    shop.shoot("search", language, "persian");

    searchFor(search, kNothingWord);
    const QString nothing = localizedText(QStringLiteral("nosearchresult"));
    if (!shop.step("the nothing-found message", [&] {
            QWidget* box = toolkit::viewWithTag(search, messageViewTag);
            return search->query == kNothingWord && box && Driver::isShown(box) &&
                   Driver::findByText(box, nothing);
        }))
        return false;
    EXPECT_EQ(search->collectionView->numberOfItems(0), 0);
    shop.shoot("search", language, "nothing");

    if (!searchFinds(shop, search, kEnglishWord))
        return false;
    EXPECT_FALSE(toolkit::viewWithTag(search, messageViewTag)) << "the message stayed";
    for (const SubCategoryData& p : search->products)
        EXPECT_TRUE(p.EN_title.contains(kEnglishWord, Qt::CaseInsensitive)) << p.id;
    shop.shoot("search", language, "english");

    // A product found that a vendor sells.
    int at = -1;
    for (int i = 0; i < search->products.size() && at < 0; ++i)
        if (search->products.at(i).vendor && search->products.at(i).vendor->isValue())
            at = i;
    if (!need(at >= 0 && ListDriver::tapItem(search->collectionView, {0, at}),
              "a vendor's product"))
        return false;
    const quint64 firstId = search->products.at(at).id;
    QPointer<ProductVC> page = productPage(shop, firstId);
    if (!page)
        return false;
    shop.shoot("search", language, "product");

    auto* seller = rowOnScreen<ProductTVSellerCell>(page->tableView, {ProductPage::Seller, 0});
    if (!need(seller && page->item->vendor, "the seller row"))
        return false;
    const quint64 vendorId = page->item->vendor->vendorId;
    Driver::tap(seller->bgView);
    QPointer<VendorVC> store;
    if (!shop.step("the vendor's store", [&] {
            store = shop.topAs<VendorVC>();
            return store && !store->isLoading() && !store->products().isEmpty();
        }))
        return false;
    EXPECT_EQ(store->vendor->vendorId, vendorId);
    EXPECT_TRUE(store->vendorView->nameLabel->text().endsWith(page->item->vendor->storeName));
    shop.shoot("search", language, "vendor");

    // Another product of the vendor.
    at = -1;
    for (int i = 0; i < store->products().size() && at < 0; ++i)
        if (store->products().at(i).id != firstId)
            at = i;
    if (!need(at >= 0 && ListDriver::tapItem(store->collectionView, {0, at}), "another product"))
        return false;
    const quint64 secondId = store->products().at(at).id;
    QPointer<ProductVC> other = productPage(shop, secondId);
    if (!other)
        return false;
    EXPECT_NE(other, page);
    shop.shoot("search", language, "other_product");
    return true;
}

} // namespace korvana::test
