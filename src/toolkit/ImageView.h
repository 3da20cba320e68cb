#pragma once

#include "platform/Clock.h"
#include "toolkit/ImageLoader.h"

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QUrl>
#include <QWidget>

#include <memory>

class QBuffer;
class QMovie;

namespace korvana::toolkit {

// A view showing one picture: a still, a picture loaded by address through the shared
// ImageLoader, or an animated GIF played in place. Frames of an animation advance through the
// shared Clock, so tests step them on virtual time.
class ImageView : public QWidget {
    Q_OBJECT
public:
    enum class ContentMode {
        ScaleToFill,     // stretched to the bounds, aspect not kept
        ScaleAspectFit,  // whole picture inside the bounds, centred
        ScaleAspectFill, // bounds covered, centred, the overflow cut off
    };

    explicit ImageView(QWidget* parent = nullptr);
    ~ImageView() override;

    // Shows a picture at once; a pending load is cancelled and an animation stops.
    void setImage(const QPixmap& image);
    void setImage(const QImage& image);
    // The picture shown now (the current frame of an animation); null when empty.
    QPixmap image() const;

    // Shows placeholder at once (or nothing when it is null) and asks the shared loader for
    // url. The answer shows unless this view was given another address, a picture, or
    // cancelImageLoad() in the meantime. An address the loader refuses, and a failed load,
    // leave the placeholder. When the view later grows past the picture it got, it asks again
    // for a sharper one at its new size (kept bytes serve that ask) and keeps showing the
    // current picture until the sharper one arrives; it never asks again on shrinking.
    void setImageUrl(const QUrl& url, const QPixmap& placeholder = {});
    // Drops the pending load, if any, and asks for no sharper picture later; what is shown stays.
    void cancelImageLoad();
    // The address of the last setImageUrl() (empty after setImage()).
    QUrl imageUrl() const { return m_url; }
    bool isLoading() const { return m_ticket != ImageLoader::noTicket; }

    // Plays animated picture data (GIF) in place; still data is shown as a still. Returns
    // false when the data is no picture, leaving what was shown.
    bool setAnimatedImageData(const QByteArray& data);
    bool isAnimating() const;
    // The running animation, if any (owned by the view).
    QMovie* movie() const;

    void setContentMode(ContentMode mode);
    ContentMode contentMode() const { return m_mode; }
    void setCornerRadius(qreal radius);
    qreal cornerRadius() const { return m_cornerRadius; }
    // Whether the picture is cut to the (rounded) bounds; the background is always rounded.
    void setClipsToBounds(bool clips);
    bool clipsToBounds() const { return m_clips; }
    // Painted under the picture; transparent by default.
    void setBackgroundColor(const QColor& color);
    QColor backgroundColor() const { return m_background; }

    QSize sizeHint() const override;

Q_SIGNALS:
    // The shown picture changed (a new still, a loaded picture, a new animation frame).
    void imageChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void display(const QPixmap& image);
    bool startMovie(const QByteArray& data);
    void stopMovie();
    void scheduleNextFrame();
    void nextFrame();
    void ask(QSize size);
    void sharpenIfNeeded();
    QSize targetPixelSize() const;
    ImageScaling scaling() const;

    QPixmap m_image;
    QPixmap m_scaled; // m_image fitted to the current bounds, painted as is
    QSize m_scaledFor;
    qint64 m_scaledKey = 0;

    QUrl m_url;
    ImageLoader::Ticket m_ticket = ImageLoader::noTicket;
    quint64 m_generation = 0;
    quint64 m_answered = 0; // generation whose answer came back inside load()
    // What the latest ask for m_url was for, so growing asks again only past it.
    QSize m_askedSize;
    ImageScaling m_askedScaling = ImageScaling::Stretch;
    QSize m_sourceSize;      // of the picture at m_url, once known
    bool m_sharpens = false; // a larger view may ask m_url again

    std::unique_ptr<QBuffer> m_movieBuffer;
    std::unique_ptr<QMovie> m_movie;
    platform::Timer m_frameTimer;

    ContentMode m_mode = ContentMode::ScaleToFill;
    qreal m_cornerRadius = 0;
    bool m_clips = false;
    QColor m_background = Qt::transparent;
};

} // namespace korvana::toolkit
