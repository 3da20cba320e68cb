#include "toolkit/MediaPlayer.h"

#include "toolkit/Button.h"
#include "toolkit/Label.h"

#include <QAudioOutput>
#include <QKeyEvent>
#include <QMediaPlayer>
#include <QPainter>
#include <QVideoFrame>
#include <QVideoSink>

namespace korvana::toolkit {

namespace {

QString clockText(qint64 ms) {
    const qint64 seconds = qMax<qint64>(0, ms) / 1000;
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

void MediaPlayer::prepareBackend() {
    // Qt picks its ffmpeg backend first, and that one crashed here on a machine without an audio
    // device. The gstreamer backend plays headless: with no sound server its automatic audio
    // sink falls back to a silent one that still keeps time. The backend is read once, when the
    // first player is made, so this has to come before that.
    qputenv("QT_MEDIA_BACKEND", "gstreamer");
}

MediaPlayer::MediaPlayer(const QUrl& url, QWidget* parent)
    : ViewController(parent)
    , m_url(url) {
    prepareBackend();
    setBackgroundColor(Qt::black);
    m_player = new QMediaPlayer(this);
    m_audio = new QAudioOutput(this);
    m_sink = new QVideoSink(this);
    m_player->setAudioOutput(m_audio);
    m_player->setVideoSink(m_sink);
    // Frames are painted by the player itself rather than by a native video window, so video
    // shows the same way on every platform plugin, offscreen included.
    connect(m_sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
        // The empty frame that comes when playback stops is not converted: turning it into a
        // picture corrupted the heap now and then. The last picture stays until the player goes.
        if (!frame.isValid())
            return;
        m_frame = frame.toImage();
        update();
    });
    connect(m_player, &QMediaPlayer::positionChanged, this, [this] { updateControls(); });
    connect(m_player, &QMediaPlayer::playbackStateChanged, this, [this] { updateControls(); });

    closeButton = new Button(this);
    closeButton->setTitle(QStringLiteral("✕"));
    closeButton->setTitleColor(Qt::white);
    QFont closeFont = closeButton->font();
    closeFont.setPixelSize(22);
    closeButton->setFont(closeFont);
    closeButton->setAccessibleName(QStringLiteral("close"));
    closeButton->onTap([this] { close(); });

    playButton = new Button(this);
    playButton->setTitleColor(Qt::white);
    playButton->setBorder(1, Qt::white);
    playButton->setCornerRadius(22);
    playButton->onTap([this] {
        if (m_player->playbackState() == QMediaPlayer::PlayingState)
            pause();
        else
            play();
    });

    timeLabel = new Label(this);
    timeLabel->setTextColor(Qt::white);
    timeLabel->setTextAlignment(TextAlignment::Center);
    setFocusPolicy(Qt::StrongFocus);
    updateControls();
}

MediaPlayer::~MediaPlayer() {
    // Nothing may keep sounding after the player is gone.
    if (m_player)
        m_player->stop();
}

void MediaPlayer::viewDidLoad() {
    ViewController::viewDidLoad();
    m_player->setSource(m_url);
    layoutControls();
}

void MediaPlayer::play() {
    loadViewIfNeeded();
    m_player->play();
}

void MediaPlayer::pause() {
    m_player->pause();
}

void MediaPlayer::stop() {
    m_player->stop();
}

void MediaPlayer::close() {
    stop();
    dismiss(true);
}

void MediaPlayer::viewWillDisappear(bool animated) {
    ViewController::viewWillDisappear(animated);
    stop();
}

bool MediaPlayer::escape() {
    close();
    return true;
}

void MediaPlayer::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space) {
        if (!event->isAutoRepeat())
            playButton->click();
        return;
    }
    ViewController::keyPressEvent(event);
}

void MediaPlayer::paintEvent(QPaintEvent* event) {
    ViewController::paintEvent(event);
    if (m_frame.isNull())
        return;
    QPainter painter(this);
    const QSize fitted = m_frame.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2),
                       fitted);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_frame);
}

void MediaPlayer::resizeEvent(QResizeEvent* event) {
    ViewController::resizeEvent(event);
    layoutControls();
}

void MediaPlayer::layoutControls() {
    if (!closeButton)
        return;
    const Qt::LayoutDirection dir = layoutDirection();
    closeButton->setGeometry(Layout::directional(QRect(12, 40, 44, 44), width(), dir));
    playButton->setGeometry((width() - 44) / 2, height() - 110, 44, 44);
    timeLabel->setGeometry(0, height() - 56, width(), 24);
}

void MediaPlayer::updateControls() {
    const bool playing = m_player->playbackState() == QMediaPlayer::PlayingState;
    playButton->setTitle(playing ? QStringLiteral("❚❚") : QStringLiteral("▶"));
    playButton->setAccessibleName(playing ? QStringLiteral("pause") : QStringLiteral("play"));
    // A stream that tells no length shows the time played alone.
    const qint64 duration = m_player->duration();
    timeLabel->setText(duration > 0 ? clockText(m_player->position()) + QStringLiteral(" / ") +
                                          clockText(duration)
                                    : clockText(m_player->position()));
}

} // namespace korvana::toolkit
