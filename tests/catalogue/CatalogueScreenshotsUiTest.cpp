// Screenshots of the catalogue's screens with the demo store's shop, in Persian right to left
// and English left to right.
#include "CatalogueFixture.h"
#include "DemoStore.h"
#include "ListDriver.h"
#include "base/Setting.h"
#include "catalogue/ui/CategoryHeaderView.h"
#include "catalogue/ui/CategoryVC.h"
#include "catalogue/ui/ParentCategoryVC.h"
#include "catalogue/ui/SearchVC.h"
#include "catalogue/ui/SortSelectionVC.h"
#include "catalogue/ui/SubCategoryVC.h"
#include "catalogue/ui/VendorVC.h"
#include "catalogue/ui/VendorView.h"
#include "records/JsonReader.h"
#include "records/catalogue/VendorStoreItem.h"
#include "toolkit/Button.h"
#include "toolkit/ImageLoader.h"
#include "toolkit/TextField.h"
#include "toolkit/View.h"
#include "ui/Overlays.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace korvana;
using namespace korvana::test;

namespace {

// One run of the whole suite. The suffix ends up in both the picture's file name and the test's
// name, the language goes to the settings and the store, and rtl selects the layout direction, the
// currency and the sample texts.
struct Direction {
    const char* suffix;
    const char* language;
    bool rtl;
};

// Serves the demo shop through the fake store, so the screens load over their normal request path.
// Tests show a screen, wait for a state that proves the answer arrived, and then call save.
class CatalogueScreenshots : public testing::TestWithParam<Direction>, public CatalogueScreen {
protected:
    // Handlers, settings and texts have to be in place before a test creates its screen, as the
    // screen may read them while it is being built.
    void SetUp() override {
        const QString base = env.store.url();
        demo::DemoStore* shop = &m_shop;
        for (const char* action : {"layeredCategories", "archive", "search", "vendorStore"}) {
            env.store.setHandler(QLatin1String(action), [shop, base](const FakeStore::Request& r) {
                std::map<std::string, std::string> form;
                // The demo shop takes its form as a map, so a field sent twice would keep its last
                // value.
                for (const auto& f : r.fields)
                    form[f.first.toStdString()] = f.second.toStdString();
                return FakeStore::Answer{shop->answer(form, base)};
            });
        }
        env.store.setHandler(QString(), [shop](const FakeStore::Request& r) {
            QString type;
            // Pictures are looked up by the last part of the path, so /a/b.png asks for b.png. No
            // bytes means the shop has no such picture and becomes a 404.
            const QByteArray bytes =
                shop->pictures().file(r.path.section(QLatin1Char('/'), -1), &type);
            return bytes.isEmpty() ? FakeStore::Answer{QByteArray(), 404, "text/plain"}
                                   : FakeStore::Answer{bytes, 200, type.toUtf8()};
        });
        const QString language = QLatin1String(GetParam().language);
        env.defaults.setValue(QStringLiteral("Language"), language);
        env.defaults.setValue(QStringLiteral("Direction"),
                              GetParam().rtl ? QStringLiteral("rtl") : QStringLiteral("ltr"));
        env.defaults.setValue(QStringLiteral("Currency"),
                              GetParam().rtl ? QStringLiteral("تومان") : QStringLiteral("Toman"));
        // The texts belong to a shared object that outlives one test. Without the clear, the
        // second language would be appended behind the first and lookups by position would still
        // find the first.
        Setting::shared().texts.clear();
        for (const QJsonValue& v : QJsonDocument::fromJson(m_shop.languageTexts(language)).array())
            Setting::shared().texts.append(v.toString());
        // The direction is set on the whole application, so it holds until another test sets it.
        QGuiApplication::setLayoutDirection(GetParam().rtl ? Qt::RightToLeft : Qt::LeftToRight);
    }
    // Pictures load separately from the lists, so this gives them up to five seconds before the
    // shot. Running out of time is not a failure here: the screenshot is taken with what has
    // arrived. The names come out like catalogue_tab_fa_rtl.
    void save(const char* what) {
        waitUntil([] { return toolkit::ImageLoader::shared().pendingCount() == 0; }, 5000);
        processEvents();
        const QString path = Driver::saveScreenshot(
            window.get(), QStringLiteral("catalogue_%1_%2")
                              .arg(QLatin1String(what), QLatin1String(GetParam().suffix)));
        EXPECT_FALSE(path.isEmpty()) << what;
    }
    // The id and name are set before show, so they are there when the screen builds its title and
    // its request.
    template <class VC> VC* list(quint64 id, const QString& name) {
        auto* vc = new VC();
        vc->id = id;
        vc->name = name;
        return show(vc);
    }
    // The demo store's vendor 1, as the product page hands it over.
    VendorItem demoVendor() {
        // Asks the demo shop directly, without a request through the fake store, so it also works
        // while vendorStore is set to fail. An answer that does not decode gives an empty vendor.
        const QByteArray body = m_shop.answer({{"action", "vendorStore"},
                                               {"vendor_id", "1"},
                                               {"page", "1"},
                                               {"kva_lang", GetParam().language}},
                                              env.store.url());
        const auto decoded = decodeAnswer<VendorStoreItem>(body);
        return decoded ? decoded->data.vendor : VendorItem{};
    }
    bool rtl() const { return GetParam().rtl; }

    // Both arguments go through QStringLiteral, so the build must define KORVANA_DEMO_DATA as a
    // string literal.
    demo::DemoStore m_shop{QStringLiteral(KORVANA_DEMO_DATA),
                           QStringLiteral(":/fonts/Vazirmatn-FD-Bold.ttf")};
};

TEST_P(CatalogueScreenshots, CategoryTab) {
    CategoryVC* vc = show(new CategoryVC());
    ASSERT_TRUE(wait([&] { return vc->tableView->numberOfSections() > 0; }));
    save("tab");
    // The first screen already has its answer, so the new mode meets the second one. show() also
    // replaces the window and the navigation stack, so the old pointer must not be used
    // afterwards.
    env.store.setMode(QStringLiteral("layeredCategories"), FakeStore::Mode::Html500);
    vc = show(new CategoryVC());
    ASSERT_TRUE(wait([&] { return toolkit::viewWithTag(vc, messageViewTag) != nullptr; }));
    save("tab_error");
}

TEST_P(CatalogueScreenshots, CategoryList) {
    SubCategoryVC* vc = list<SubCategoryVC>(101, rtl() ? QStringLiteral("موبایل") : "Phones");
    // Eight items are one full page, which shows that the first answer has been taken in.
    ASSERT_TRUE(wait([&] { return vc->items().size() == 8; }));
    save("list");
    Driver::tap(vc->headerView->sortButton);
    ASSERT_TRUE(vc->presentedViewController());
    // Ends the presentation at once, so the sheet is drawn in its final place and not halfway.
    vc->presentedViewController()->completeTransition();
    save("sort_sheet");
    // An empty category and a failed one.
    vc = list<SubCategoryVC>(999, QString());
    // The empty and the failed list use the same view tag, so this wait cannot tell them apart. It
    // is the order that does: archive still answers normally here and is switched to fail
    // afterwards.
    ASSERT_TRUE(wait([&] { return toolkit::viewWithTag(vc, messageViewTag) != nullptr; }));
    save("list_empty");
    env.store.setMode(QStringLiteral("archive"), FakeStore::Mode::Html500);
    vc = list<SubCategoryVC>(101, QString());
    ASSERT_TRUE(wait([&] { return toolkit::viewWithTag(vc, messageViewTag) != nullptr; }));
    save("list_error");
}

TEST_P(CatalogueScreenshots, ParentPage) {
    ParentCategoryVC* vc =
        list<ParentCategoryVC>(103, rtl() ? QStringLiteral("کتاب و لوازم تحریر") : "Books");
    ASSERT_TRUE(wait([&] { return vc->tableView->numberOfSections() > 0; }));
    save("parent");
    // Open the category that has children.
    ASSERT_TRUE(ListDriver::tapRow(vc->tableView, {1, 0}));
    save("parent_accordion");
    ListDriver::scroll(vc->tableView, QPointF(0, 500));
    save("parent_boxes");
}

TEST_P(CatalogueScreenshots, SearchAndVendor) {
    SearchVC* search = show(new SearchVC());
    search->searchBar->setText(rtl() ? QStringLiteral("گوشی") : QStringLiteral("phone"));
    Driver::key(search->searchBar, Qt::Key_Return);
    ASSERT_TRUE(wait([&] { return !search->products.isEmpty(); }));
    save("search");
    // A text that matches nothing in the demo shop, which replaces the products with the message.
    search->searchBar->setText(QStringLiteral("zzzz"));
    Driver::key(search->searchBar, Qt::Key_Return);
    ASSERT_TRUE(wait([&] { return toolkit::viewWithTag(search, messageViewTag) != nullptr; }));
    save("search_empty");

    auto* vendor = new VendorVC();
    vendor->vendor = demoVendor();
    // The header view is filled by hand from the vendor before the screen is shown, so it does not
    // depend on the answer.
    vendor->vendorView->item = vendor->vendor;
    vendor->vendorView->configure();
    show(vendor);
    ASSERT_TRUE(wait([&] { return !vendor->products().isEmpty(); }));
    save("vendor");
    env.store.setMode(QStringLiteral("vendorStore"), FakeStore::Mode::Html500);
    vendor = new VendorVC();
    vendor->vendor = demoVendor();
    show(vendor);
    ASSERT_TRUE(wait([&] { return toolkit::viewWithTag(vendor, messageViewTag) != nullptr; }));
    save("vendor_error");
}

// Runs the four tests once per direction. The last argument names the runs by suffix, and
// GoogleTest accepts just letters, digits and underscores there, so a new suffix must not contain
// a hyphen.
INSTANTIATE_TEST_SUITE_P(Directions, CatalogueScreenshots,
                         testing::Values(Direction{"fa_rtl", "fa", true},
                                         Direction{"en_ltr", "en", false}),
                         [](const auto& p) { return std::string(p.param.suffix); });

} // namespace
