#include "toolkit/MediaPlayer.h"

#include "base/TextTable.h"
#include "toolkit/Button.h"
#include "toolkit/Label.h"
#include "toolkit/MediaEngine.h"
#include "toolkit/ModuleLoader.h"

#include <QKeyEvent>
#include <QPainter>

namespace korvana::toolkit {

namespace {

QString clockText(qint64 ms) {
    const qint64 seconds = qMax<qint64>(0, ms) / 1000;
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

QString MediaPlayer::timeText(qint64 position, qint64 duration) {
    // A stream that tells no length shows the time played alone. The backend's last position
    // can land past the length it told (its clock runs on past the last sample), and the time
    // shown never passes the length.
    if (duration <= 0)
        return clockText(position);
    return clockText(qMin(position, duration)) + QStringLiteral(" / ") + clockText(duration);
}

MediaPlayer::MediaPlayer(const QUrl& url, QWidget* parent)
    : ViewController(parent)
    , m_url(url) {
    setBackgroundColor(Qt::black);
    QString why;
    if (auto* module = ModuleLoader::load<MediaModule>(QStringLiteral("media"), &why))
        m_engine = module->createEngine();
    else
        qWarning("media player: %s", qPrintable(why));
    if (m_engine) {
        // Frames are painted by the player itself rather than by a native video window, so video
        // shows the same way on every platform plugin, offscreen included. The last picture
        // stays until the player goes.
        m_engine->onFrame([this](const QImage& frame) {
            m_frame = frame;
            update();
        });
        m_engine->onChange([this] { updateControls(); });
    }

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
        if (m_engine && m_engine->isPlaying())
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
    // Nothing may keep sounding after the player is gone; the engine stops as it goes, before the
    // controls its callbacks update.
    m_engine.reset();
}

void MediaPlayer::viewDidLoad() {
    ViewController::viewDidLoad();
    if (m_engine)
        m_engine->setSource(m_url);
    layoutControls();
}

void MediaPlayer::play() {
    loadViewIfNeeded();
    if (m_engine)
        m_engine->play();
}

void MediaPlayer::pause() {
    if (m_engine)
        m_engine->pause();
}

void MediaPlayer::stop() {
    if (m_engine)
        m_engine->stop();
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
    const bool playing = m_engine && m_engine->isPlaying();
    playButton->setTitle(playing ? QStringLiteral("❚❚") : QStringLiteral("▶"));
    playButton->setAccessibleName(playing ? QStringLiteral("pause") : QStringLiteral("play"));
    if (!m_engine) {
        playButton->setEnabled(false);
        timeLabel->setText(localizedText(QStringLiteral("error")));
        return;
    }
    timeLabel->setText(timeText(m_engine->position(), m_engine->duration()));
}

} // namespace korvana::toolkit
