/*
 * Plays media through the real player in a window and checks that it advances, stops when closed
 * and is deleted afterwards. The playing test presents a player over a plain root controller,
 * follows progress through the player's engine, which it asks for after play(), then taps close
 * and completes the root's transition before waiting for the deletion. The remaining tests need no
 * demo store: one checks the time text alone, the other hides the media module from the loader.
 */
#include "DetailsFixture.h"
#include "base/TextTable.h"
#include "toolkit/Button.h"
#include "toolkit/Label.h"
#include "toolkit/MediaEngine.h"
#include "toolkit/MediaPlayer.h"
#include "toolkit/ModuleLoader.h"
#include "toolkit/Window.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace korvana;
using namespace korvana::test;

namespace {

// The demo store serves the generated media; playback runs in real time, so these waits are for
// the player's own progress, each bounded.
class MediaPlayerTest : public testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite() { DemoStoreSuite::start(); }
    static void TearDownTestSuite() { DemoStoreSuite::stop(); }
    QUrl address(const char* file) const {
        return QUrl(DemoStoreSuite::base() + QStringLiteral("/demo/media/") +
                    QString::fromLatin1(file));
    }

    toolkit::Window window;
};

TEST_P(MediaPlayerTest, PlaysTheDemoMediaAndStopsWhenClosed) {
    ASSERT_GT(DemoStoreSuite::port, 0);
    auto* root = new toolkit::ViewController();
    window.setRootViewController(root);
    Driver::show(&window);

    auto* player = new toolkit::MediaPlayer(address(GetParam()));
    // A QPointer turns null when its object is destroyed, so the deletion can be seen without
    // touching a dangling pointer.
    QPointer<toolkit::MediaPlayer> guard(player);
    root->present(player, false);
    player->play();
    toolkit::MediaEngine* media = player->engine();
    ASSERT_TRUE(media) << "the media module did not load";
    ASSERT_TRUE(waitUntil([&] { return media->isPlaying() && media->position() > 0; }, 15000))
        << "error " << media->errorString().toStdString();
    // A position above zero could still be stuck, so playback has to move on from this one as
    // well.
    const qint64 first = media->position();
    ASSERT_TRUE(waitUntil([&] { return media->position() > first; }, 10000));
    // Only the clip has pictures; the tone would never deliver a frame.
    if (QString::fromLatin1(GetParam()).endsWith(QLatin1String(".avi"))) {
        EXPECT_TRUE(waitUntil([&] { return !player->currentFrame().isNull(); }, 5000));
    }

    Driver::tap(player->closeButton);
    // Playback must stop with the tap itself, not with the end of the closing transition. The
    // engine is not touched after that, as the player may be gone by then.
    EXPECT_TRUE(media->isStopped());
    root->completeTransition();
    Driver::flush();
    EXPECT_TRUE(waitUntil([&] { return guard.isNull(); }));
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Media, MediaPlayerTest, testing::Values("tone.wav", "clip.avi"),
                         [](const testing::TestParamInfo<const char*>& p) {
                             // "tone.wav" gives Audio and "clip.avi" gives Video. The file names
                             // themselves would not do, because gtest allows no dot in a test
                             // name.
                             return std::string(p.param).substr(0, 4) == "tone"
                                        ? std::string("Audio")
                                        : std::string("Video");
                         });

TEST(MediaPlayerTimeTest, NeverPassesTheLength) {
    // Times are in milliseconds and cut to whole seconds, so 2990 shows as 0:02. A position of
    // 3010 is held to that length, -5 is raised to 0:00, and a length of 0 leaves only the
    // position, as in 1:05.
    const struct {
        qint64 position, duration;
        const char* shown;
    } cases[] = {
        {0, 2990, "0:00 / 0:02"},    {1500, 2990, "0:01 / 0:02"}, {2990, 2990, "0:02 / 0:02"},
        {3010, 2990, "0:02 / 0:02"}, {65000, 0, "1:05"},          {-5, 1000, "0:00 / 0:01"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(toolkit::MediaPlayer::timeText(c.position, c.duration),
                  QString::fromLatin1(c.shown))
            << c.position << " of " << c.duration;
}

// Without the media module the player says so and plays nothing; closing it still works.
TEST(MediaPlayerModuleTest, WithoutTheModuleShowsTheFailureText) {
    QTemporaryDir empty;
    toolkit::ModuleLoader::setDirectoryForTesting(empty.path());
    toolkit::Window window;
    auto* root = new toolkit::ViewController();
    window.setRootViewController(root);
    Driver::show(&window);
    auto* player = new toolkit::MediaPlayer(QUrl(QStringLiteral("http://127.0.0.1:9/tone.wav")));
    QPointer<toolkit::MediaPlayer> guard(player);
    root->present(player, false);
    player->play();
    // Set again right after play(), so the temporary directory, which is deleted at the end of the
    // test, does not stay configured.
    toolkit::ModuleLoader::setDirectoryForTesting(QString());
    EXPECT_EQ(player->engine(), nullptr);
    EXPECT_EQ(player->timeLabel->text(), localizedText(QStringLiteral("error")));
    EXPECT_FALSE(player->playButton->isEnabled());
    Driver::tap(player->closeButton);
    root->completeTransition();
    Driver::flush();
    EXPECT_TRUE(waitUntil([&] { return guard.isNull(); }));
}

} // namespace
