#include "DetailsFixture.h"
#include "toolkit/Button.h"
#include "toolkit/MediaPlayer.h"
#include "toolkit/Window.h"

#include <QAudioOutput>
#include <QMediaPlayer>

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
    QPointer<toolkit::MediaPlayer> guard(player);
    root->present(player, false);
    player->play();
    QMediaPlayer* media = player->player();
    ASSERT_TRUE(waitUntil(
        [&] {
            return media->playbackState() == QMediaPlayer::PlayingState && media->position() > 0;
        },
        15000))
        << "state " << int(media->playbackState()) << " error "
        << media->errorString().toStdString();
    const qint64 first = media->position();
    ASSERT_TRUE(waitUntil([&] { return media->position() > first; }, 10000));
    if (QString::fromLatin1(GetParam()).endsWith(QLatin1String(".avi"))) {
        EXPECT_TRUE(waitUntil([&] { return !player->currentFrame().isNull(); }, 5000));
    }

    Driver::tap(player->closeButton);
    EXPECT_EQ(media->playbackState(), QMediaPlayer::StoppedState);
    root->completeTransition();
    Driver::flush();
    EXPECT_TRUE(waitUntil([&] { return guard.isNull(); }));
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Media, MediaPlayerTest, testing::Values("tone.wav", "clip.avi"),
                         [](const testing::TestParamInfo<const char*>& p) {
                             return std::string(p.param).substr(0, 4) == "tone"
                                        ? std::string("Audio")
                                        : std::string("Video");
                         });

} // namespace
