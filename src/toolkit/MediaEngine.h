#pragma once

#include <QImage>
#include <QUrl>
#include <QtPlugin>

#include <functional>
#include <memory>

namespace korvana::toolkit {

// The playing half of the media player: a media backend for one address. The media module makes
// it, so the program links no media library until a player opens. Callbacks run on the main
// thread; none runs after the engine is gone.
class MediaEngine {
public:
    virtual ~MediaEngine() = default;

    virtual void setSource(const QUrl& url) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;

    virtual bool isPlaying() const = 0;
    virtual bool isStopped() const = 0;
    // Milliseconds; the duration is 0 for a stream that tells no length.
    virtual qint64 position() const = 0;
    virtual qint64 duration() const = 0;
    virtual QString errorString() const = 0;

    // Whenever the position, the length or the playing state changes.
    virtual void onChange(std::function<void()> changed) = 0;
    // Every new video picture.
    virtual void onFrame(std::function<void(const QImage&)> frame) = 0;
};

// The media module's root object.
class MediaModule {
public:
    virtual ~MediaModule() = default;
    virtual std::unique_ptr<MediaEngine> createEngine() = 0;
};

} // namespace korvana::toolkit

#define KORVANA_MEDIA_MODULE_IID "org.korvana.MediaModule/1"
Q_DECLARE_INTERFACE(korvana::toolkit::MediaModule, KORVANA_MEDIA_MODULE_IID)
