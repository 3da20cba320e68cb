#pragma once

#include <QByteArray>
#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QSet>
#include <QSize>
#include <QString>
#include <QThreadPool>
#include <QUrl>

#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkDiskCache;
class QNetworkReply;

namespace korvana::toolkit {

// How a decoded picture is fitted to the size it was asked for. The loader decodes no larger
// than needed: a stretched picture at the target size, a fitted one inside it, a filled one
// covering it; never larger than the source.
enum class ImageScaling { Stretch, AspectFit, AspectFill };

struct ImageResult {
    QUrl url;
    // The picture, decoded at the asked size (the first frame of an animation).
    QPixmap pixmap;
    // The raw bytes of an animated picture (GIF and the like), for QMovie; empty for stills.
    QByteArray animatedData;
    // Empty on success; a short reason otherwise ("scheme", "network: ...", "decode").
    QString error;
    // The size of the whole picture as stored, upright; empty on failure. A pixmap of this size
    // is as sharp as the picture gets.
    QSize sourceSize;

    bool ok() const { return error.isEmpty() && !pixmap.isNull(); }
    bool isAnimated() const { return !animatedData.isEmpty(); }
};

// The one shared picture loader of the application. Main thread only.
//
// Fetches over http and https only, through its own network manager whose disk cache keeps the
// raw bytes (so a later run loads without the network), decodes on worker threads at the size
// the view needs, and keeps decoded pictures in a memory cache bounded by bytes. Concurrent asks
// for one address share one fetch. A cancelled ask never calls back; its fetch goes on only
// while someone else still waits for it.
//
// Callbacks run on the main thread. A memory-cache hit and an address that is refused call back
// before load() returns, so a reused cell shows a cached picture without a blank frame; every
// other answer arrives later from the event loop.
class ImageLoader : public QObject {
    Q_OBJECT
public:
    using Ticket = quint64;
    static constexpr Ticket noTicket = 0;
    using Callback = std::function<void(const ImageResult&)>;

    static constexpr qint64 defaultMemoryLimit = 64LL * 1024 * 1024;
    static constexpr qint64 defaultDiskLimit = 100LL * 1024 * 1024;
    // Larger answers are abandoned: no picture of a shop needs more.
    static constexpr qint64 maxDownloadBytes = 32LL * 1024 * 1024;
    // Longest side, in device pixels, of a picture asked for without a size.
    static constexpr int maxUnsizedSide = 2048;

    // Created on first use, owned by the application object.
    static ImageLoader& shared();

    explicit ImageLoader(QObject* parent = nullptr);
    ~ImageLoader() override;

    // Asks for the picture at url, decoded for targetSize device pixels (an empty size decodes
    // the whole picture, bounded by maxUnsizedSide). callback runs once, unless the ticket is
    // cancelled first or context (when given) is destroyed first. Returns the ticket of the
    // ask; an ask answered before returning still gets a ticket, and cancelling it does nothing.
    Ticket load(const QUrl& url, QSize targetSize, ImageScaling scaling, QObject* context,
                Callback callback);
    void cancel(Ticket ticket);

    // Whether the loader would fetch this address at all.
    static bool isLoadable(const QUrl& url);

    // Where the raw bytes are kept between runs; empty turns the disk cache off. The default is
    // "images" under the application's cache location.
    void setDiskCacheDirectory(const QString& directory);
    QString diskCacheDirectory() const;
    void setMemoryCacheLimit(qint64 bytes);
    qint64 memoryCacheLimit() const;
    qint64 memoryCacheUsed() const;
    void clearMemoryCache();
    // Pending asks (not yet answered, not cancelled).
    int pendingCount() const;

private:
    struct Waiter;
    struct Fetch;
    struct Cached;

    static QString decodeKey(const QString& urlKey, QSize size, ImageScaling scaling);
    void startFetch(const QString& urlKey, const QUrl& url);
    void fetchFinished(const QString& urlKey, QNetworkReply* reply);
    void fetchTooLarge(const QString& urlKey, QNetworkReply* reply);
    void dropReply(QNetworkReply* reply);
    void forgetKeptBytes(QNetworkReply* reply);
    void startDecode(const QString& key, const QUrl& url, const QByteArray& bytes, QSize size,
                     ImageScaling scaling);
    void decodeFinished(const QString& key, const QUrl& url, const QImage& image,
                        const QByteArray& animatedData, QSize sourceSize);
    void failWaiters(const QSet<Ticket>& tickets, const QString& error);
    void deliver(Ticket ticket, const ImageResult& result);

    QNetworkAccessManager* m_network = nullptr;
    QNetworkDiskCache* m_diskCache = nullptr;
    QString m_diskDirectory;
    QCache<QString, Cached> m_memory;
    QThreadPool m_workers;
    Ticket m_nextTicket = 1;
    QHash<Ticket, std::shared_ptr<Waiter>> m_waiters;
    QHash<QString, std::shared_ptr<Fetch>> m_fetches; // by address
    QHash<QString, QSet<Ticket>> m_decodes;           // by address + size + scaling
};

} // namespace korvana::toolkit
