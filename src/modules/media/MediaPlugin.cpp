#include "modules/media/MediaPlugin.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QVideoFrame>
#include <QVideoSink>

namespace korvana::modules {

namespace {

void prepareBackend() {
    // Qt picks its ffmpeg backend first, and that one crashed here on a machine without an audio
    // device. The gstreamer backend plays headless: with no sound server its automatic audio
    // sink falls back to a silent one that still keeps time. The backend is read once, when the
    // first player is made, so this has to come before that.
    qputenv("QT_MEDIA_BACKEND", "gstreamer");
}

class QtMediaEngine final : public toolkit::MediaEngine {
public:
    QtMediaEngine() {
        m_player.setAudioOutput(&m_audio);
        m_player.setVideoSink(&m_sink);
        QObject::connect(&m_sink, &QVideoSink::videoFrameChanged, &m_context,
                         [this](const QVideoFrame& frame) {
                             // The empty frame that comes when playback stops is not converted:
                             // turning it into a picture corrupted the heap now and then.
                             if (!frame.isValid() || !m_frame)
                                 return;
                             m_frame(frame.toImage());
                         });
        auto changed = [this] {
            if (m_changed)
                m_changed();
        };
        QObject::connect(&m_player, &QMediaPlayer::positionChanged, &m_context, changed);
        QObject::connect(&m_player, &QMediaPlayer::durationChanged, &m_context, changed);
        QObject::connect(&m_player, &QMediaPlayer::playbackStateChanged, &m_context, changed);
    }
    ~QtMediaEngine() override {
        // Nothing may keep sounding after the player is gone, and nobody hears of the stop.
        m_changed = nullptr;
        m_frame = nullptr;
        m_player.stop();
    }

    void setSource(const QUrl& url) override { m_player.setSource(url); }
    void play() override { m_player.play(); }
    void pause() override { m_player.pause(); }
    void stop() override { m_player.stop(); }
    bool isPlaying() const override {
        return m_player.playbackState() == QMediaPlayer::PlayingState;
    }
    bool isStopped() const override {
        return m_player.playbackState() == QMediaPlayer::StoppedState;
    }
    qint64 position() const override { return m_player.position(); }
    qint64 duration() const override { return m_player.duration(); }
    QString errorString() const override { return m_player.errorString(); }
    void onChange(std::function<void()> changed) override { m_changed = std::move(changed); }
    void onFrame(std::function<void(const QImage&)> frame) override { m_frame = std::move(frame); }

private:
    std::function<void()> m_changed;
    std::function<void(const QImage&)> m_frame;
    // Destroyed in reverse: the player first, before the outputs it plays into; the connections'
    // context before all.
    QAudioOutput m_audio;
    QVideoSink m_sink;
    QMediaPlayer m_player;
    QObject m_context;
};

} // namespace

std::unique_ptr<toolkit::MediaEngine> MediaPlugin::createEngine() {
    prepareBackend();
    return std::make_unique<QtMediaEngine>();
}

} // namespace korvana::modules
