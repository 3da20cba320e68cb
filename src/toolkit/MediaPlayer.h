#pragma once

#include "toolkit/ViewController.h"

#include <QImage>
#include <QPointer>
#include <QUrl>

class QAudioOutput;
class QMediaPlayer;
class QVideoSink;

namespace korvana::toolkit {

class Button;
class Label;

// A full-window player for one audio or video address, presented modally over the screen that
// plays it. It shows the video (or a dark screen for audio), a close button, a play and pause
// button and the time played. Playback starts with play() (the presenter calls it once the
// presentation has finished); closing the player, by its button or Escape, stops playback before
// the player goes.
class MediaPlayer : public ViewController {
    Q_OBJECT
public:
    explicit MediaPlayer(const QUrl& url, QWidget* parent = nullptr);
    ~MediaPlayer() override;

    // Chooses the platform's media backend; runs before the first player exists (the
    // constructor calls it too).
    static void prepareBackend();

    QUrl url() const { return m_url; }
    QMediaPlayer* player() const { return m_player; }
    QAudioOutput* audioOutput() const { return m_audio; }
    // The last video frame shown; null for audio or before the first frame.
    QImage currentFrame() const { return m_frame; }

    void play();
    void pause();
    void stop();
    // Stops playback and dismisses the player (animated).
    void close();

    Button* closeButton = nullptr;
    Button* playButton = nullptr;
    Label* timeLabel = nullptr;

protected:
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    bool escape() override;
    // Space plays or pauses, once per press.
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutControls();
    void updateControls();

    QUrl m_url;
    QMediaPlayer* m_player = nullptr;
    QAudioOutput* m_audio = nullptr;
    QVideoSink* m_sink = nullptr;
    QImage m_frame;
};

} // namespace korvana::toolkit
