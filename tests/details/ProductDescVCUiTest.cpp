/*
 * Drives the product introduction screen with canned answers from the fake store and checks its
 * table, cells, player and message boxes. open() sets the answer before it builds and pushes the
 * screen, and loaded() then waits for the spinner to go; vc points at the screen opened last. The
 * blocks become one table section each, and the tests address them by section number, so adding or
 * reordering entries in blocks() moves the expected rows, heights, button tags and addresses.
 */
#include "DetailsFixture.h"
#include "base/AppValues.h"
#include "base/TextTable.h"
#include "details/ui/DescriptionTVCells.h"
#include "details/ui/ProductDescVC.h"
#include "toolkit/Button.h"
#include "toolkit/ImageView.h"
#include "toolkit/Label.h"
#include "toolkit/MediaPlayer.h"
#include "ui/Fonts.h"
#include "ui/TextHeight.h"

#include <gtest/gtest.h>

using namespace korvana;
using namespace korvana::test;
using toolkit::IndexPath;

namespace {

const QString kAction = QStringLiteral("getContent");

class ProductDescVCTest : public testing::Test, public DetailsScreen {
protected:
    void open(const QByteArray& answer) {
        env.store.setAnswer(kAction, answer);
        vc = new ProductDescVC();
        vc->id = 42;
        push(vc);
    }
    // The spinner also goes away after a failure, so this says that loading is over, not that
    // content arrived.
    bool loaded() {
        return waitFor([&] { return !spinning(vc); });
    }
    // Every kind of block: sections 2 and 5 are media.
    QByteArray blocks() const {
        // The %1 becomes the fake store's own address, so the picture is asked for there. Sections
        // 6 and 7 are media blocks too, with addresses that must not open the player.
        return QStringLiteral(R"([{"type":"text","value":"Hello there, a paragraph."},)"
                              R"({"type":"img","value":"%1/images/a b.png"},)"
                              R"({"type":"mp3","value":"http://media.example/a.mp3"},)"
                              R"({"type":"TEXT","value":"shown as nothing"},)"
                              R"({"type":"text","value":""},)"
                              R"({"type":"mp4","value":"https://media.example/v.mp4"},)"
                              R"({"type":"mp3","value":"http://media.example/my song.mp3"},)"
                              R"({"type":"mp4","value":"ftp://media.example/v.mp4"}])")
            .arg(env.store.url())
            .toUtf8();
    }
    ProductDescVC* vc = nullptr;
};

TEST_F(ProductDescVCTest, ShowsEveryBlockKindAtItsHeight) {
    open(blocks());
    ASSERT_TRUE(loaded());
    const auto request = env.store.last(kAction);
    ASSERT_TRUE(request);
    // The whole list is compared, so an extra field fails the test just as a missing one does.
    EXPECT_EQ(request->fieldNames(), QStringList({"action", "id", "kva_lang"}));
    EXPECT_EQ(request->field("id"), QString("42"));

    toolkit::TableView* table = vc->tableView;
    ASSERT_EQ(table->numberOfSections(), 8);
    // The empty text in section 4 has no row at all. The unknown type "TEXT" in section 3 does
    // keep its row, which is given a height of 0 instead.
    const int rows[] = {1, 1, 1, 1, 0, 1, 1, 1};
    for (int s = 0; s < 8; ++s)
        EXPECT_EQ(table->numberOfRows(s), rows[s]) << s;
    const qreal w = 390;
    // The text is measured 30 narrower than the list, at 360 of 390, and 30 is added to the height
    // it needs. The picture below is as high as the list is wide.
    EXPECT_DOUBLE_EQ(table->rectForRow(IndexPath{0, 0}).height(),
                     textHeight("Hello there, a paragraph.", Fonts::bold(13), w - 30) + 30);
    EXPECT_DOUBLE_EQ(table->rectForRow(IndexPath{1, 0}).height(), w);
    EXPECT_DOUBLE_EQ(table->rectForRow(IndexPath{2, 0}).height(), 50);
    EXPECT_DOUBLE_EQ(table->rectForRow(IndexPath{3, 0}).height(), 0);
    EXPECT_DOUBLE_EQ(table->rectForRow(IndexPath{5, 0}).height(), 50);
    EXPECT_EQ(table->contentInset().bottom(), 7.5);
    // A right inset of 382 in a list 390 wide leaves 8 at the left edge for the scroll indicator.
    EXPECT_EQ(table->scrollIndicatorInsets().right(), w - 8);

    auto* text = qobject_cast<DescriptionTVTextCell*>(table->cellForRow(IndexPath{0, 0}));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->descLabel->text(), "Hello there, a paragraph.");
    auto* picture = qobject_cast<DescriptionTVImgCell*>(table->cellForRow(IndexPath{1, 0}));
    ASSERT_TRUE(picture);
    // Blanks are encoded before the picture is asked for.
    EXPECT_TRUE(picture->descImage->imageUrl().toString(QUrl::FullyEncoded).endsWith("a%20b.png"));
    auto* audio = qobject_cast<DescriptionTVMp3Cell*>(table->cellForRow(IndexPath{2, 0}));
    ASSERT_TRUE(audio);
    EXPECT_EQ(audio->titleLabel->text(), localizedText("voicefile"));
    // The tag holds the block's section, 2 here and 5 for the video below, which ties a button to
    // its own block.
    EXPECT_EQ(toolkit::tag(audio->playButton), 2);
    table->scrollToRow(IndexPath{5, 0}, toolkit::TableView::ScrollPosition::Top, false);
    processEvents();
    auto* video = qobject_cast<DescriptionTVMp4Cell*>(table->cellForRow(IndexPath{5, 0}));
    ASSERT_TRUE(video);
    EXPECT_EQ(video->titleLabel->text(), localizedText("videofile"));
    EXPECT_EQ(toolkit::tag(video->playButton), 5);
}

TEST_F(ProductDescVCTest, PlayOpensThePlayerOnlyForWebAddresses) {
    open(blocks());
    ASSERT_TRUE(loaded());
    // Unlike a picture's address, a media address does not get its blanks encoded, so section 6
    // opens nothing. The ftp address in section 7 is well formed but has the wrong scheme.
    const struct {
        int section;
        const char* url; // "" when nothing may open
    } cases[] = {
        {2, "http://media.example/a.mp3"},
        {5, "https://media.example/v.mp4"},
        {6, ""}, // a blank makes it no address
        {7, ""}, // not http or https
    };
    for (const auto& c : cases) {
        vc->tableView->scrollToRow(IndexPath{c.section, 0}, toolkit::TableView::ScrollPosition::Top,
                                   false);
        processEvents();
        auto* cell = qobject_cast<DescriptionTVMediaCell*>(
            vc->tableView->cellForRow(IndexPath{c.section, 0}));
        ASSERT_TRUE(cell) << c.section;
        Driver::tap(cell->playButton);
        // Also done when nothing should open, so that a player presented by mistake would be there
        // for the check to find.
        vc->completeTransition();
        Driver::flush();
        // True for the empty string, whose first character is the terminator. There is no player
        // to close then, so the rest of the pass is skipped.
        if (!*c.url) {
            EXPECT_EQ(vc->presentedViewController(), nullptr) << c.section;
            continue;
        }
        auto* player = qobject_cast<toolkit::MediaPlayer*>(vc->presentedViewController());
        ASSERT_TRUE(player) << c.section;
        EXPECT_EQ(player->url().toString(), QString::fromLatin1(c.url));
        // The player covers the whole window, not just the area of the screen that presented it.
        EXPECT_EQ(player->geometry(), window.rect());
        Driver::tap(player->closeButton);
        // The old player must be gone before the next pass, or a section that may open nothing
        // would seem to have opened one.
        EXPECT_TRUE(waitFor([&] { return !vc->presentedViewController(); })) << c.section;
    }
}

TEST_F(ProductDescVCTest, AnEmptyListShowsTheEmptyMessage) {
    open("[]");
    ASSERT_TRUE(loaded());
    // An empty list counts as a successful load: it shows its own message and not the error box.
    EXPECT_EQ(boxText(vc), localizedText("productIntroEmpty"));
    EXPECT_EQ(vc->tableView->numberOfSections(), 0);
}

TEST_F(ProductDescVCTest, FailuresShowTheErrorBoxAndRetryLoadsAgain) {
    // Each fault is a name for the failure messages and a function that puts the store into that
    // state.
    std::vector<std::pair<const char*, std::function<void()>>> faults;
    // The mode is copied under a new name because a structured binding cannot be captured directly
    // before C++20.
    for (const auto& [name, mode] : wireFaults())
        faults.emplace_back(name, [this, m = mode] { env.store.setMode(kAction, m); });
    faults.emplace_back("value not a text",
                        [this] { env.store.setAnswer(kAction, R"([{"type":"text","value":5}])"); });
    // Valid JSON, but an object where the screen expects a bare list, so it has to fail like a
    // broken answer.
    faults.emplace_back("a status envelope",
                        [this] { env.store.setAnswer(kAction, R"({"status":true,"data":[]})"); });
    for (const auto& [name, arrange] : faults) {
        open(blocks());
        ASSERT_TRUE(loaded()) << name;
        ASSERT_EQ(vc->tableView->numberOfSections(), 8) << name;
        // Loaded once; now the same screen loads again into the fault.
        arrange();
        vc->loadContent();
        ASSERT_TRUE(loaded()) << name;
        EXPECT_TRUE(showsErrorBox(vc)) << name;
        // What was shown stays.
        EXPECT_EQ(vc->items.size(), 8) << name;
        env.store.releaseStalls();

        // Some faults change the mode and others replace the answer, so both are put back. This
        // also lets the first load of the next pass succeed.
        env.store.setMode(kAction, FakeStore::Mode::Answer);
        env.store.setAnswer(kAction, R"([{"type":"text","value":"again"}])");
        // Forgets the earlier loads, so the count of 1 below is the retry alone.
        env.store.clearRequests();
        ASSERT_TRUE(Driver::tapText(vc, localizedText("retry"))) << name;
        ASSERT_TRUE(loaded()) << name;
        EXPECT_EQ(env.store.count(kAction), 1) << name;
        // One section instead of eight shows that the retry's answer replaced the old blocks.
        EXPECT_EQ(vc->tableView->numberOfSections(), 1) << name;
        EXPECT_TRUE(boxText(vc).isEmpty()) << name;
    }
}

} // namespace
