#include "toolkit/ImageLoader.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRunnable>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <limits>

namespace korvana::toolkit {

struct ImageLoader::Waiter {
    QUrl url;
    QString urlKey;
    QString key; // address + size + scaling
    QSize size;
    ImageScaling scaling = ImageScaling::Stretch;
    QPointer<QObject> context;
    bool hasContext = false;
    Callback callback;
};

struct ImageLoader::Fetch {
    QPointer<QNetworkReply> reply;
    QSet<Ticket> tickets;
};

struct ImageLoader::Cached {
    QPixmap pixmap;
    QByteArray animatedData;
    QSize sourceSize;
};

namespace {

// The size to decode to: what the view needs, never more than the source has.
QSize decodeSize(QSize source, QSize target, ImageScaling scaling) {
    if (!source.isValid() || source.isEmpty())
        return {};
    if (!target.isValid() || target.isEmpty()) {
        const int side = ImageLoader::maxUnsizedSide;
        if (source.width() <= side && source.height() <= side)
            return source;
        return source.scaled(side, side, Qt::KeepAspectRatio);
    }
    QSize wanted;
    switch (scaling) {
    case ImageScaling::Stretch:
        wanted = target;
        break;
    case ImageScaling::AspectFit:
        wanted = source.scaled(target, Qt::KeepAspectRatio);
        break;
    case ImageScaling::AspectFill:
        wanted = source.scaled(target, Qt::KeepAspectRatioByExpanding);
        break;
    }
    wanted = wanted.expandedTo(QSize(1, 1));
    if (wanted.width() >= source.width() && wanted.height() >= source.height())
        return source;
    // A stretched picture may grow on one side and shrink on the other; keep the smaller of each.
    return wanted.boundedTo(source);
}

QString tooLarge() {
    return QStringLiteral("network: answer too large");
}

// Decodes one downloaded picture on a worker thread and hands the result to the loader's thread.
class DecodeJob : public QRunnable {
public:
    using Done = std::function<void(const QImage&, const QByteArray&, QSize)>;
    DecodeJob(QByteArray bytes, QSize target, ImageScaling scaling, QObject* receiver, Done done)
        : m_bytes(std::move(bytes))
        , m_target(target)
        , m_scaling(scaling)
        , m_receiver(receiver)
        , m_done(std::move(done)) {}

    void run() override {
        QBuffer buffer(&m_bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        reader.setAutoTransform(true);
        QByteArray animated;
        if (reader.supportsAnimation() && reader.imageCount() > 1)
            animated = m_bytes;
        const QSize scaled = decodeSize(reader.size(), m_target, m_scaling);
        if (scaled.isValid() && scaled != reader.size())
            reader.setScaledSize(scaled);
        // The stored size turned the way the picture is shown, to compare with decoded pixmaps.
        QSize source = reader.size();
        if (reader.transformation() & QImageIOHandler::TransformationRotate90)
            source.transpose();
        QImage image = reader.read();
        if (image.isNull())
            animated.clear();
        QMetaObject::invokeMethod(
            m_receiver,
            [done = std::move(m_done), image = std::move(image), animated = std::move(animated),
             source] { done(image, animated, source); },
            Qt::QueuedConnection);
    }

private:
    QByteArray m_bytes;
    QSize m_target;
    ImageScaling m_scaling;
    QObject* m_receiver;
    Done m_done;
};

} // namespace

ImageLoader& ImageLoader::shared() {
    static QPointer<ImageLoader> instance;
    if (!instance)
        instance = new ImageLoader(QCoreApplication::instance());
    return *instance;
}

ImageLoader::ImageLoader(QObject* parent)
    : QObject(parent)
    , m_network(new QNetworkAccessManager(this)) {
    m_memory.setMaxCost(defaultMemoryLimit);
    m_workers.setMaxThreadCount(std::max(1, std::min(4, QThread::idealThreadCount() - 1)));
    m_network->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    m_network->setTransferTimeout(30000);
    const QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (!base.isEmpty())
        setDiskCacheDirectory(QDir(base).filePath(QStringLiteral("images")));
}

ImageLoader::~ImageLoader() {
    // Nobody hears from a loader that is going away; its fetches end before the manager goes.
    m_waiters.clear();
    for (const auto& fetch : std::as_const(m_fetches)) {
        if (fetch->reply) {
            fetch->reply->disconnect(this);
            delete fetch->reply.data();
        }
    }
    m_fetches.clear();
    m_workers.waitForDone();
}

bool ImageLoader::isLoadable(const QUrl& url) {
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

QString ImageLoader::decodeKey(const QString& urlKey, QSize size, ImageScaling scaling) {
    return urlKey + QLatin1Char('|') + QString::number(size.width()) + QLatin1Char('x') +
           QString::number(size.height()) + QLatin1Char('|') + QString::number(int(scaling));
}

ImageLoader::Ticket ImageLoader::load(const QUrl& url, QSize targetSize, ImageScaling scaling,
                                      QObject* context, Callback callback) {
    const Ticket ticket = m_nextTicket++;
    if (!targetSize.isValid() || targetSize.isEmpty())
        targetSize = QSize();
    if (!isLoadable(url)) {
        if (callback)
            callback(ImageResult{url, {}, {}, QStringLiteral("scheme"), {}});
        return ticket;
    }
    const QString urlKey = url.toString(QUrl::FullyEncoded);
    const QString key = decodeKey(urlKey, targetSize, scaling);
    if (const Cached* cached = m_memory.object(key)) {
        if (callback)
            callback(
                ImageResult{url, cached->pixmap, cached->animatedData, {}, cached->sourceSize});
        return ticket;
    }

    auto waiter = std::make_shared<Waiter>();
    waiter->url = url;
    waiter->urlKey = urlKey;
    waiter->key = key;
    waiter->size = targetSize;
    waiter->scaling = scaling;
    waiter->context = context;
    waiter->hasContext = context != nullptr;
    waiter->callback = std::move(callback);
    m_waiters.insert(ticket, waiter);

    // Another ask of the same picture at the same size is being decoded: wait for it.
    if (auto it = m_decodes.find(key); it != m_decodes.end()) {
        it->insert(ticket);
        return ticket;
    }
    if (auto it = m_fetches.find(urlKey); it != m_fetches.end()) {
        (*it)->tickets.insert(ticket);
        return ticket;
    }
    // A picture at an address does not change, so bytes kept from an earlier fetch (this run or
    // a past one) are used whatever their age; only a miss goes to the network.
    if (m_diskCache) {
        const std::unique_ptr<QIODevice> kept(m_diskCache->data(url));
        const QByteArray bytes = kept ? kept->readAll() : QByteArray();
        if (!bytes.isEmpty()) {
            m_decodes.insert(key, {ticket});
            startDecode(key, url, bytes, targetSize, scaling);
            return ticket;
        }
    }
    auto fetch = std::make_shared<Fetch>();
    fetch->tickets.insert(ticket);
    m_fetches.insert(urlKey, fetch);
    startFetch(urlKey, url);
    return ticket;
}

void ImageLoader::startFetch(const QString& urlKey, const QUrl& url) {
    QNetworkRequest request(url);
    QNetworkReply* reply = m_network->get(request);
    m_fetches.value(urlKey)->reply = reply;
    connect(reply, &QNetworkReply::downloadProgress, this,
            [this, urlKey, reply](qint64 received, qint64) {
                if (received > maxDownloadBytes)
                    fetchTooLarge(urlKey, reply);
            });
    connect(reply, &QNetworkReply::finished, this,
            [this, urlKey, reply] { fetchFinished(urlKey, reply); });
}

void ImageLoader::fetchFinished(const QString& urlKey, QNetworkReply* reply) {
    reply->deleteLater();
    auto it = m_fetches.find(urlKey);
    if (it == m_fetches.end() || (*it)->reply != reply)
        return;
    const std::shared_ptr<Fetch> fetch = *it;
    m_fetches.erase(it);

    if (reply->error() != QNetworkReply::NoError) {
        failWaiters(fetch->tickets, QStringLiteral("network: ") + reply->errorString());
        return;
    }
    // Progress is reported only now and then, so a fast answer can arrive whole past the limit.
    if (reply->bytesAvailable() > maxDownloadBytes) {
        forgetKeptBytes(reply);
        failWaiters(fetch->tickets, tooLarge());
        return;
    }
    const QByteArray bytes = reply->readAll();
    if (bytes.isEmpty()) {
        failWaiters(fetch->tickets, QStringLiteral("decode"));
        return;
    }
    // One decode per size asked for; asks of the same size share it.
    for (Ticket ticket : std::as_const(fetch->tickets)) {
        const auto waiter = m_waiters.value(ticket);
        if (!waiter)
            continue;
        auto decode = m_decodes.find(waiter->key);
        if (decode != m_decodes.end()) {
            decode->insert(ticket);
            continue;
        }
        m_decodes.insert(waiter->key, {ticket});
        startDecode(waiter->key, waiter->url, bytes, waiter->size, waiter->scaling);
    }
}

void ImageLoader::fetchTooLarge(const QString& urlKey, QNetworkReply* reply) {
    auto it = m_fetches.find(urlKey);
    if (it == m_fetches.end() || (*it)->reply != reply)
        return;
    const std::shared_ptr<Fetch> fetch = *it;
    m_fetches.erase(it);
    dropReply(reply);
    forgetKeptBytes(reply);
    failWaiters(fetch->tickets, tooLarge());
}

void ImageLoader::dropReply(QNetworkReply* reply) {
    // Deleting a reply ends its transfer without a second error on it. abort() would set one,
    // and Qt warns when the network thread has already posted an error of its own (a refused
    // connection, say) that then arrives on the aborted reply.
    reply->disconnect(this);
    reply->deleteLater();
}

void ImageLoader::forgetKeptBytes(QNetworkReply* reply) {
    // A reply given up on may still finish, and be written to the disk cache, before it is
    // deleted; by the time it is gone, whatever it wrote is there to be removed.
    connect(reply, &QObject::destroyed, this, [this, url = reply->url()] {
        if (m_diskCache)
            m_diskCache->remove(url);
    });
}

void ImageLoader::startDecode(const QString& key, const QUrl& url, const QByteArray& bytes,
                              QSize size, ImageScaling scaling) {
    QPointer<ImageLoader> self(this);
    auto* job = new DecodeJob(
        bytes, size, scaling, this,
        [self, key, url](const QImage& image, const QByteArray& animated, QSize source) {
            if (self)
                self->decodeFinished(key, url, image, animated, source);
        });
    job->setAutoDelete(true);
    m_workers.start(job);
}

void ImageLoader::decodeFinished(const QString& key, const QUrl& url, const QImage& image,
                                 const QByteArray& animatedData, QSize sourceSize) {
    const QSet<Ticket> tickets = m_decodes.take(key);
    if (image.isNull()) {
        // Bytes that are no picture are not kept for the next run either.
        if (m_diskCache)
            m_diskCache->remove(url);
        failWaiters(tickets, QStringLiteral("decode"));
        return;
    }
    auto cached = std::make_unique<Cached>();
    cached->pixmap = QPixmap::fromImage(image);
    cached->animatedData = animatedData;
    cached->sourceSize = sourceSize;
    const QPixmap pixmap = cached->pixmap;
    // Checked: a sum past the range counts as the costliest entry there can be.
    qint64 cost = 0;
    if (qAddOverflow(qint64(image.sizeInBytes()), qint64(animatedData.size()), &cost))
        cost = std::numeric_limits<qint64>::max();
    // QCache drops (and deletes) an entry costlier than the whole cache; it is still delivered.
    m_memory.insert(key, cached.release(), std::max<qint64>(1, cost));
    for (Ticket ticket : tickets) {
        const auto waiter = m_waiters.value(ticket);
        if (!waiter)
            continue;
        deliver(ticket, ImageResult{waiter->url, pixmap, animatedData, {}, sourceSize});
    }
}

void ImageLoader::failWaiters(const QSet<Ticket>& tickets, const QString& error) {
    for (Ticket ticket : tickets) {
        const auto waiter = m_waiters.value(ticket);
        if (waiter)
            deliver(ticket, ImageResult{waiter->url, {}, {}, error, {}});
    }
}

void ImageLoader::deliver(Ticket ticket, const ImageResult& result) {
    const std::shared_ptr<Waiter> waiter = m_waiters.take(ticket);
    if (!waiter || !waiter->callback)
        return;
    if (waiter->hasContext && !waiter->context)
        return;
    waiter->callback(result);
}

void ImageLoader::cancel(Ticket ticket) {
    const std::shared_ptr<Waiter> waiter = m_waiters.take(ticket);
    if (!waiter)
        return;
    if (auto decode = m_decodes.find(waiter->key); decode != m_decodes.end()) {
        // The decode runs on; its picture lands in the memory cache for the next ask.
        decode->remove(ticket);
        return;
    }
    auto it = m_fetches.find(waiter->urlKey);
    if (it == m_fetches.end())
        return;
    (*it)->tickets.remove(ticket);
    if (!(*it)->tickets.isEmpty())
        return;
    QPointer<QNetworkReply> reply = (*it)->reply;
    m_fetches.erase(it);
    if (reply)
        dropReply(reply);
}

void ImageLoader::setDiskCacheDirectory(const QString& directory) {
    m_diskDirectory = directory;
    if (directory.isEmpty()) {
        // The manager owns and deletes its previous cache.
        m_network->setCache(nullptr);
        m_diskCache = nullptr;
        return;
    }
    auto* cache = new QNetworkDiskCache(m_network);
    cache->setCacheDirectory(directory);
    cache->setMaximumCacheSize(defaultDiskLimit);
    m_network->setCache(cache);
    m_diskCache = cache;
}

QString ImageLoader::diskCacheDirectory() const {
    return m_diskDirectory;
}

void ImageLoader::setMemoryCacheLimit(qint64 bytes) {
    m_memory.setMaxCost(std::max<qint64>(0, bytes));
}

qint64 ImageLoader::memoryCacheLimit() const {
    return m_memory.maxCost();
}

qint64 ImageLoader::memoryCacheUsed() const {
    return m_memory.totalCost();
}

void ImageLoader::clearMemoryCache() {
    m_memory.clear();
}

int ImageLoader::pendingCount() const {
    return int(m_waiters.size());
}

} // namespace korvana::toolkit
