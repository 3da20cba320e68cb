#pragma once

#include "toolkit/ViewController.h"

#include <QImage>
#include <QPointer>
#include <QUrl>

#include <memory>

namespace korvana::toolkit {

class Button;
class Label;
class MediaEngine;

// A full-window player for one audio or video address, presented modally over the screen that
// plays it. It shows the video (or a dark screen for audio), a close button, a play and pause
// button and the time played. Playback starts with play() (the presenter calls it once the
// presentation has finished); closing the player, by its button or Escape, stops playback before
// the player goes. The playing itself comes from the media module, loaded with the first player;
// without it the player shows the failure text and plays nothing.
class MediaPlayer : public ViewController {
    Q_OBJECT
public:
    explicit MediaPlayer(const QUrl& url, QWidget* parent = nullptr);
    ~MediaPlayer() override;

    QUrl url() const { return m_url; }
    // The media backend; null when the media module could not be loaded.
    MediaEngine* engine() const { return m_engine.get(); }
    // The last video frame shown; null for audio or before the first frame.
    QImage currentFrame() const { return m_frame; }

    // "0:02 / 0:03": the time played and the length, as the player shows them.
    static QString timeText(qint64 position, qint64 duration);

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
    std::unique_ptr<MediaEngine> m_engine;
    QImage m_frame;
};

} // namespace korvana::toolkit
