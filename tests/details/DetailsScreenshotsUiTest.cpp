// The product detail screens against the demo store, saved in Persian right to left and English
// left to right.
#include "DetailsFixture.h"
#include "ListDriver.h"
#include "details/ui/BackOrderVC.h"
#include "details/ui/DescriptionTVCells.h"
#include "details/ui/ProductDescVC.h"
#include "details/ui/ProductInfoVC.h"
#include "details/ui/SingleCommentVC.h"
#include "details/ui/VariationAddVC.h"
#include "records/JsonReader.h"
#include "records/product/ProductItem.h"
#include "toolkit/Button.h"
#include "toolkit/ImageView.h"
#include "toolkit/MediaEngine.h"
#include "toolkit/MediaPlayer.h"
#include "ui/AnimatedTextField.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace korvana;
using namespace korvana::test;
using toolkit::IndexPath;

namespace {

// One run of the suite. The code goes into the Language setting, the kva_lang field, the
// screenshot's file name and the test's name, and gtest accepts only letters, digits and
// underscores in that last place.
struct Language {
    const char* code;
    Qt::LayoutDirection direction;
};

// Test names show the language, never the bytes of the parameter.
void PrintTo(const Language& language, std::ostream* os) {
    *os << language.code;
}

class DetailsScreenshotsTest : public testing::TestWithParam<Language>, public DetailsScreen {
protected:
    // One demo store serves the whole suite, both languages, so the tests share it; what depends
    // on the language is set in SetUp before each test.
    static void SetUpTestSuite() { DemoStoreSuite::start(); }
    static void TearDownTestSuite() { DemoStoreSuite::stop(); }
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so no screen is built without a
        // store to talk to.
        ASSERT_GT(DemoStoreSuite::port, 0);
        const QString lang = QString::fromLatin1(GetParam().code);
        env.defaults.setValue(QStringLiteral("Language"), lang);
        const bool ltr = GetParam().direction == Qt::LeftToRight;
        // Only the left to right run writes this key; for Persian it keeps whatever the fixture
        // left there.
        if (ltr)
            env.defaults.setValue(QStringLiteral("Direction"), QStringLiteral("ltr"));
        QGuiApplication::setLayoutDirection(GetParam().direction);
        // The answer is read as a JSON array and its order is kept. An entry that is not a string
        // is appended as an empty text rather than skipped, so those after it keep their
        // positions.
        QStringList texts;
        for (const QJsonValue& v :
             QJsonDocument::fromJson(DemoStoreSuite::store->languageTexts(lang)).array())
            texts.append(v.toString());
        Setting::shared().texts = texts;
        Service::setBaseURLForTesting(DemoStoreSuite::base());
    }
    // Goes by the direction, not the code, so a further left to right language would also get the
    // English texts from tr().
    bool en() const { return GetParam().direction == Qt::LeftToRight; }
    QString tr(const char* fa, const char* english) const {
        return en() ? QString::fromUtf8(english) : QString::fromUtf8(fa);
    }
    // For "intro" in Persian the file is details-intro-fa, so the two runs do not overwrite each
    // other. A failed save is recorded but does not end the test, which goes on to its later
    // pictures.
    void save(const char* name) {
        Driver::flush();
        const QString file =
            QStringLiteral("details-%1-%2")
                .arg(QString::fromLatin1(name), QString::fromLatin1(GetParam().code));
        EXPECT_FALSE(Driver::saveScreenshot(&window, file).isEmpty()) << name;
    }
    // Waits for the pictures on screen to arrive (the demo store draws them).
    void waitForPictures(QWidget* view) {
        // Hidden image views do not hold up the wait. Its result is dropped, so a picture that is
        // still loading when the wait ends does not fail the test.
        waitUntil([&] {
            for (auto* image : view->findChildren<toolkit::ImageView*>())
                if (image->isVisible() && image->isLoading())
                    return false;
            return true;
        });
    }
    // A product as the demo store's product answer gives it: its page hands the details screens
    // their inputs from this.
    ProductItemData product(quint64 id) const {
        // Asks the store object directly instead of sending a request, then decodes the answer
        // into the record type. If decoding fails, the failure is recorded and an empty item
        // returned, since gtest's fatal checks cannot be used in a function that returns a value.
        const QByteArray body = DemoStoreSuite::store->answer(
            {{"action", "single"}, {"id", std::to_string(id)}, {"kva_lang", GetParam().code}},
            DemoStoreSuite::base());
        const auto decoded = decodeAnswer<ProductItem>(body);
        EXPECT_TRUE(decoded.ok()) << (decoded.ok() ? "" : decoded.failure().message.toStdString());
        return decoded.ok() ? decoded.value().data : ProductItemData();
    }
    // The first variable product's in-stock variations, as the product page keeps them.
    QList<ProductItemDataVariation> variations() const {
        for (const demo::DemoProduct& p : DemoStoreSuite::store->catalog().products()) {
            if (p.type != QLatin1String("variable"))
                continue;
            QList<ProductItemDataVariation> inStock;
            // value_or gives a list of its own, so appending to inStock does not disturb the loop.
            // A product without variations falls back to the still empty inStock, and the loop
            // body does not run.
            for (const ProductItemDataVariation& v : product(p.id).variations.value_or(inStock))
                if (v.inStock)
                    inStock.append(v);
            return inStock;
        }
        return {};
    }
};

TEST_P(DetailsScreenshotsTest, Introduction) {
    auto* vc = new ProductDescVC();
    vc->id = 2001;
    vc->setTitle(localizedText("productIntro"));
    push(vc);
    ASSERT_TRUE(waitFor([&] { return vc->tableView->numberOfSections() > 0; }));
    waitForPictures(vc);
    save("intro");
    vc->tableView->scrollToRow(IndexPath{2, 0}, toolkit::TableView::ScrollPosition::Top, false);
    processEvents();
    waitForPictures(vc);
    save("intro-media");

    // The video block plays in the full-window player.
    vc->tableView->scrollToRow(IndexPath{4, 0}, toolkit::TableView::ScrollPosition::Top, false);
    processEvents();
    auto* cell = qobject_cast<DescriptionTVMediaCell*>(vc->tableView->cellForRow(IndexPath{4, 0}));
    ASSERT_TRUE(cell);
    Driver::tap(cell->playButton);
    vc->completeTransition();
    auto* player = qobject_cast<toolkit::MediaPlayer*>(vc->presentedViewController());
    ASSERT_TRUE(player);
    // The presentation ends on the virtual clock; playback then runs in real time.
    ASSERT_TRUE(waitFor([&] { return player->engine() && player->engine()->position() > 500; }));
    save("player");
    player->close();
}

TEST_P(DetailsScreenshotsTest, EmptyIntroduction) {
    auto* vc = new ProductDescVC();
    vc->id = 2008;
    vc->setTitle(localizedText("productIntro"));
    push(vc);
    // An empty introduction has no sections to wait for, so the end of the spinner marks the
    // answer.
    ASSERT_TRUE(waitFor([&] { return !spinning(vc); }));
    save("intro-empty");
}

TEST_P(DetailsScreenshotsTest, Attributes) {
    auto* vc = new ProductInfoVC();
    vc->name =
        DemoStoreSuite::store->catalog().product(2001)->name(QString::fromLatin1(GetParam().code));
    // The groups are handed over before the push, so the picture needs no wait.
    vc->items = product(2001).attributes;
    push(vc);
    save("attributes");
}

TEST_P(DetailsScreenshotsTest, Comments) {
    auto* vc = new SingleCommentVC();
    vc->id = 2001;
    vc->rate = QStringLiteral("4.5");
    vc->rateCount = 12;
    vc->name = tr("چراغ مطالعهٔ رومیزی با دیمر", "Desk lamp with a dimmer");
    push(vc);
    ASSERT_TRUE(waitFor([&] { return vc->tableView->numberOfSections() > 0; }));
    save("comments");
    // Switching the order uses the lists already loaded, so the second picture can follow at once.
    vc->sortButtonTapped();
    save("comments-liked");
}

TEST_P(DetailsScreenshotsTest, VariationPicker) {
    auto* vc = new VariationAddVC();
    vc->id = 2003;
    // The id is fixed, while the list comes from the first variable product in the catalogue. The
    // two belong together only as long as that product is 2003.
    vc->items = variations();
    ASSERT_EQ(vc->items.size(), 2);
    push(vc);
    ASSERT_TRUE(ListDriver::tapRow(vc->tableView, IndexPath{1, 0}));
    save("variations");
    Driver::tap(vc->acceptButton);
    ASSERT_TRUE(waitFor([&] { return !GlobalLoading::shared().isShown(); }));
    save("variations-added");
}

TEST_P(DetailsScreenshotsTest, NoVariations) {
    auto* vc = new VariationAddVC();
    vc->id = 2003;
    // The items are left untouched, so the picker opens with nothing to choose from.
    push(vc);
    save("variations-none");
}

TEST_P(DetailsScreenshotsTest, BackOrderForm) {
    auto* vc = new BackOrderVC();
    vc->id = 2005;
    present(vc);
    // The first picture shows the form after accept is tapped with a four-digit mobile number and
    // the name not filled in.
    Driver::type(vc->mobileTextField, "0912");
    Driver::tap(vc->acceptButton);
    save("backorder");
    // setText replaces the whole content, so the 0912 typed before does not stay in front of the
    // full number.
    vc->nameTextField->setText(tr("سارا رضایی", "Sara Rezaei"));
    vc->mobileTextField->setText("09123456789");
    vc->countTextField->setText("2");
    Driver::tap(vc->acceptButton);
    // Whatever text the alert has ends the wait; its words are saved in the picture, not compared.
    ASSERT_TRUE(waitFor([&] { return !alertText().isEmpty(); }));
    save("backorder-sent");
}

INSTANTIATE_TEST_SUITE_P(Languages, DetailsScreenshotsTest,
                         testing::Values(Language{"fa", Qt::RightToLeft},
                                         Language{"en", Qt::LeftToRight}),
                         [](const testing::TestParamInfo<Language>& p) {
                             // The code becomes the last part of the test's name, as in
                             // DetailsScreenshotsTest.Introduction/fa.
                             return std::string(p.param.code);
                         });

} // namespace
