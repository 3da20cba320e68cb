#include "toolkit/ImageView.h"

#include "toolkit/Accessibility.h"

#include <QBuffer>
#include <QMovie>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <cmath>

namespace korvana::toolkit {

namespace {
// Browsers play frames that ask for no delay at this pace; so do we.
constexpr int zeroDelayFrameMs = 100;
// A picture drawn up to this much larger than it was decoded still looks sharp enough; past it
// the view asks for a larger decode. The step also bounds how often a growing view asks.
constexpr qreal sharpenMargin = 1.2;

bool exceeds(QSizeF needed, QSizeF have) {
    return needed.width() > have.width() * sharpenMargin ||
           needed.height() > have.height() * sharpenMargin;
}
} // namespace

ImageView::ImageView(QWidget* parent)
    : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    accessibility::ensureInstalled();
}

ImageView::~ImageView() {
    cancelImageLoad();
    stopMovie();
}

void ImageView::setImage(const QPixmap& image) {
    cancelImageLoad();
    stopMovie();
    m_url = QUrl();
    display(image);
}

void ImageView::setImage(const QImage& image) {
    setImage(QPixmap::fromImage(image));
}

QPixmap ImageView::image() const {
    return m_image;
}

void ImageView::setImageUrl(const QUrl& url, const QPixmap& placeholder) {
    cancelImageLoad();
    stopMovie();
    m_url = url;
    m_sourceSize = QSize();
    display(placeholder);
    if (!ImageLoader::isLoadable(url))
        return;
    m_sharpens = true;
    ask(targetPixelSize());
}

void ImageView::ask(QSize size) {
    // The generation tells an answer to this ask from one to an earlier ask (of an address given
    // before, or a smaller decode of this one): a reused view shows only the picture it was last
    // asked for.
    const ImageLoader::Ticket previous = m_ticket;
    const quint64 generation = ++m_generation;
    m_askedSize = size;
    m_askedScaling = scaling();
    QPointer<ImageView> self(this);
    const ImageLoader::Ticket ticket = ImageLoader::shared().load(
        m_url, size, m_askedScaling, this, [self, generation](const ImageResult& result) {
            if (!self || self->m_generation != generation)
                return;
            self->m_answered = generation;
            self->m_ticket = ImageLoader::noTicket;
            if (!result.ok()) {
                self->m_sharpens = false; // what is shown stays; a failing address is not retried
                return;
            }
            if (result.isAnimated() && self->startMovie(result.animatedData)) {
                self->m_sharpens = false; // frames are played at their full size
                return;
            }
            self->m_sourceSize = result.sourceSize;
            self->display(result.pixmap);
            // The view may have grown while this answer was on its way.
            self->sharpenIfNeeded();
        });
    // An answer given inside load() (a memory-cache hit) leaves nothing pending.
    if (m_generation == generation)
        m_ticket = m_answered == generation ? ImageLoader::noTicket : ticket;
    // The earlier ask is dropped only now, after the new one joined its fetch, so the fetch goes
    // on instead of being abandoned and started again.
    if (previous != ImageLoader::noTicket)
        ImageLoader::shared().cancel(previous);
}

void ImageView::sharpenIfNeeded() {
    if (!m_sharpens || m_movie)
        return;
    const QSize needed = targetPixelSize();
    if (needed.isEmpty())
        return;
    // An ask without a size decodes the whole picture up to the loader's bound.
    const QSize asked = m_askedSize.isEmpty()
                            ? QSize(ImageLoader::maxUnsizedSide, ImageLoader::maxUnsizedSide)
                            : m_askedSize;
    if (m_askedScaling == scaling() && !exceeds(needed, asked))
        return; // never again for a size already asked, which also keeps a shrink from asking
    if (m_ticket == ImageLoader::noTicket) {
        // Shown: ask only when the picture is drawn noticeably larger than it was decoded and
        // the source has more to give.
        if (m_image.isNull())
            return;
        const QSize have = m_image.size();
        if (m_sourceSize.isValid() && have.width() >= m_sourceSize.width() &&
            have.height() >= m_sourceSize.height())
            return;
        QSizeF drawn = QSizeF(needed);
        if (m_mode == ContentMode::ScaleAspectFit)
            drawn = QSizeF(have).scaled(drawn, Qt::KeepAspectRatio);
        else if (m_mode == ContentMode::ScaleAspectFill)
            drawn = QSizeF(have).scaled(drawn, Qt::KeepAspectRatioByExpanding);
        if (!exceeds(drawn, QSizeF(have)))
            return;
    }
    ask(needed);
}

void ImageView::cancelImageLoad() {
    m_sharpens = false;
    ++m_generation;
    if (m_ticket != ImageLoader::noTicket) {
        const ImageLoader::Ticket ticket = m_ticket;
        m_ticket = ImageLoader::noTicket;
        ImageLoader::shared().cancel(ticket);
    }
}

bool ImageView::setAnimatedImageData(const QByteArray& bytes) {
    cancelImageLoad();
    m_url = QUrl();
    return startMovie(bytes);
}

namespace {
// A reader over data, at its first frame; null when the data is no picture.
std::unique_ptr<QMovie> openMovie(QBuffer& buffer) {
    auto movie = std::make_unique<QMovie>(&buffer, QByteArray());
    if (!movie->isValid() || !movie->jumpToFrame(0) || movie->currentPixmap().isNull())
        return nullptr;
    return movie;
}
} // namespace

bool ImageView::startMovie(const QByteArray& bytes) {
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    auto movie = openMovie(*buffer);
    if (!movie)
        return false;
    stopMovie();
    if (movie->frameCount() == 1) {
        display(movie->currentPixmap());
        return true;
    }
    m_movieBuffer = std::move(buffer);
    m_movie = std::move(movie);
    display(m_movie->currentPixmap());
    scheduleNextFrame();
    return true;
}

void ImageView::stopMovie() {
    m_frameTimer.stop();
    m_movie.reset();
    m_movieBuffer.reset();
}

bool ImageView::isAnimating() const {
    return m_movie != nullptr;
}

QMovie* ImageView::movie() const {
    return m_movie.get();
}

void ImageView::scheduleNextFrame() {
    int delay = m_movie->nextFrameDelay();
    if (delay <= 0)
        delay = zeroDelayFrameMs;
    m_frameTimer = platform::Clock::shared().after(delay, this, [this] { nextFrame(); });
}

void ImageView::nextFrame() {
    if (!m_movie)
        return;
    if (!m_movie->jumpToNextFrame()) {
        // Past the last frame: start over on a fresh reader, which QMovie does not do when it is
        // stepped by hand. Animations loop for as long as they are shown.
        m_movie.reset();
        m_movieBuffer->seek(0);
        m_movie = openMovie(*m_movieBuffer);
        if (!m_movie) {
            stopMovie(); // a broken stream: keep the last good frame
            return;
        }
    }
    display(m_movie->currentPixmap());
    scheduleNextFrame();
}

void ImageView::display(const QPixmap& image) {
    m_image = image;
    m_scaled = QPixmap();
    m_scaledKey = 0;
    updateGeometry();
    update();
    Q_EMIT imageChanged();
}

void ImageView::setContentMode(ContentMode mode) {
    if (m_mode == mode)
        return;
    m_mode = mode;
    m_scaled = QPixmap();
    update();
    sharpenIfNeeded();
}

void ImageView::setCornerRadius(qreal radius) {
    m_cornerRadius = std::max<qreal>(0, radius);
    update();
}

void ImageView::setClipsToBounds(bool clips) {
    m_clips = clips;
    update();
}

void ImageView::setBackgroundColor(const QColor& color) {
    m_background = color;
    update();
}

QSize ImageView::sizeHint() const {
    if (m_image.isNull())
        return QSize(0, 0);
    return m_image.deviceIndependentSize().toSize();
}

QSize ImageView::targetPixelSize() const {
    if (width() <= 0 || height() <= 0)
        return {};
    const qreal dpr = devicePixelRatioF();
    return QSize(int(std::ceil(width() * dpr)), int(std::ceil(height() * dpr)));
}

ImageScaling ImageView::scaling() const {
    switch (m_mode) {
    case ContentMode::ScaleAspectFit:
        return ImageScaling::AspectFit;
    case ContentMode::ScaleAspectFill:
        return ImageScaling::AspectFill;
    case ContentMode::ScaleToFill:
        break;
    }
    return ImageScaling::Stretch;
}

void ImageView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_scaled = QPixmap();
    sharpenIfNeeded();
}

void ImageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = rect();
    QPainterPath shape;
    if (m_cornerRadius > 0)
        shape.addRoundedRect(bounds, m_cornerRadius, m_cornerRadius);
    else
        shape.addRect(bounds);
    if (m_background.alpha() > 0)
        painter.fillPath(shape, m_background);
    if (m_image.isNull() || bounds.isEmpty())
        return;

    const QSizeF source = m_image.deviceIndependentSize();
    QSizeF drawn = bounds.size();
    if (m_mode == ContentMode::ScaleAspectFit)
        drawn = source.scaled(bounds.size(), Qt::KeepAspectRatio);
    else if (m_mode == ContentMode::ScaleAspectFill)
        drawn = source.scaled(bounds.size(), Qt::KeepAspectRatioByExpanding);
    const QRectF target(bounds.center() - QPointF(drawn.width() / 2, drawn.height() / 2), drawn);

    // The fitted picture is made once per size and picture, not at every paint.
    const qreal dpr = devicePixelRatioF();
    const QSize pixels(std::max(1, int(std::lround(drawn.width() * dpr))),
                       std::max(1, int(std::lround(drawn.height() * dpr))));
    if (m_scaled.isNull() || m_scaledFor != pixels || m_scaledKey != m_image.cacheKey()) {
        m_scaled = m_image.size() == pixels
                       ? m_image
                       : m_image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_scaled.setDevicePixelRatio(dpr);
        m_scaledFor = pixels;
        m_scaledKey = m_image.cacheKey();
    }
    if (m_clips && m_cornerRadius > 0)
        painter.setClipPath(shape);
    painter.drawPixmap(target.topLeft(), m_scaled);
}

} // namespace korvana::toolkit
