#include "platform/RequestManager.h"

#include "platform/Clock.h"

#include <QAbstractNetworkCache>
#include <QCoreApplication>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace korvana::platform {

namespace {

// A request body that can be read once and never rewound. QNetworkAccessManager re-sends a
// request by itself when a connection closes before any answer, which for a POST the server may
// already have carried out. Given a body it cannot rewind, it reports ContentReSendError instead,
// and every decision to send again stays with the retrier.
class OneShotBody : public QIODevice {
public:
    OneShotBody(QByteArray data, QObject* parent)
        : QIODevice(parent)
        , m_data(std::move(data)) {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    qint64 bytesAvailable() const override {
        return (m_data.size() - m_pos) + QIODevice::bytesAvailable();
    }
    bool atEnd() const override { return m_pos >= m_data.size() && QIODevice::atEnd(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 n = std::min<qint64>(maxSize, m_data.size() - m_pos);
        if (n <= 0)
            return m_pos >= m_data.size() ? -1 : 0;
        std::memcpy(data, m_data.constData() + m_pos, size_t(n));
        m_pos += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_data;
    qint64 m_pos = 0;
};

// QNetworkReply reports an HTTP error status as an error, yet the body came in whole; those
// answers are answers like any other.
bool isStatusError(QNetworkReply::NetworkError error) {
    switch (error) {
    case QNetworkReply::ContentAccessDenied:
    case QNetworkReply::ContentOperationNotPermittedError:
    case QNetworkReply::ContentNotFoundError:
    case QNetworkReply::AuthenticationRequiredError:
    case QNetworkReply::ContentConflictError:
    case QNetworkReply::ContentGoneError:
    case QNetworkReply::UnknownContentError:
    case QNetworkReply::ProtocolInvalidOperationError:
    case QNetworkReply::InternalServerError:
    case QNetworkReply::OperationNotImplementedError:
    case QNetworkReply::ServiceUnavailableError:
    case QNetworkReply::UnknownServerError:
        return true;
    default:
        return false;
    }
}

bool isUsableAddress(const QUrl& url) {
    const QString scheme = url.scheme();
    return url.isValid() && !url.isRelative() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

} // namespace

struct RequestManager::Pending {
    QUrl url;
    QByteArray body;
    RequestOptions options;
    Completion completion;
};

RequestManager::RequestManager(QObject* parent)
    : QObject(parent)
    , m_network(new QNetworkAccessManager(this)) {}

RequestManager::~RequestManager() = default;

namespace {
QPointer<RequestManager> g_shared;
void deleteShared() {
    delete g_shared.data();
}
} // namespace

RequestManager& RequestManager::shared() {
    // Made under the application object and removed while it still fully exists (its network
    // machinery goes with it); a new application object, as in tests, gets a new manager.
    if (!g_shared) {
        g_shared = new RequestManager(QCoreApplication::instance());
        qAddPostRoutine(deleteShared);
    }
    return *g_shared;
}

void RequestManager::clearCache() {
    if (QAbstractNetworkCache* cache = m_network->cache())
        cache->clear();
}

void RequestManager::post(const QUrl& url, const Form& form, RequestOptions options,
                          Completion completion) {
    auto pending = std::make_shared<Pending>(
        Pending{url, FormEncoder::encode(form), options, std::move(completion)});
    if (!isUsableAddress(url)) {
        QMetaObject::invokeMethod(
            this,
            [pending] {
                if (pending->completion)
                    pending->completion(
                        Failure{Failure::Kind::BadAddress,
                                QStringLiteral("not a usable address: ") + pending->url.toString(),
                                0, false});
            },
            Qt::QueuedConnection);
        return;
    }
    send(pending);
}

void RequestManager::send(const std::shared_ptr<Pending>& pending) {
    QNetworkRequest request(pending->url);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded; charset=utf-8"));
    request.setHeader(QNetworkRequest::ContentLengthHeader, pending->body.size());
    // Stream the body from the one-shot device instead of a rewindable copy (see OneShotBody).
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // HTTP/2 has replay rules of its own; plain HTTP/1.1 exchanges keep "every further send is
    // the retrier's" true for every request.
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setTransferTimeout(m_transferTimeoutMs);

    auto* body = new OneShotBody(pending->body, nullptr);
    QNetworkReply* reply = m_network->post(request, body);
    body->setParent(reply);

    auto sent = std::make_shared<bool>(false);
    connect(reply, &QNetworkReply::requestSent, reply, [sent] { *sent = true; });
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, pending, sent] { finished(reply, pending, *sent); });
}

void RequestManager::finished(QNetworkReply* reply, const std::shared_ptr<Pending>& pending,
                              bool requestSent) {
    reply->deleteLater();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const bool hasResponse = status.isValid();
    const QNetworkReply::NetworkError error = reply->error();

    if (error == QNetworkReply::NoError || (hasResponse && isStatusError(error))) {
        HttpResponse response;
        response.statusCode = status.toInt();
        response.body = reply->readAll();
        response.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
        if (pending->completion)
            pending->completion(std::move(response));
        return;
    }

    FailedAttempt attempt;
    attempt.url = pending->url;
    attempt.hasResponse = hasResponse;
    attempt.requestSent = requestSent;
    attempt.changesState = pending->options.changesState;
    fail(pending, attempt, Failure::transfer(reply->errorString(), int(error), hasResponse));
}

void RequestManager::fail(const std::shared_ptr<Pending>& pending, const FailedAttempt& attempt,
                          const Failure& failure) {
    // Keep the retrier alive through its own decision even if it is replaced meanwhile.
    const std::shared_ptr<RequestRetrier> retrier = m_retrier;
    bool answered = false;
    bool retry = false;
    double delaySeconds = 0.0;
    if (retrier) {
        retrier->should(*this, attempt, failure, [&](bool r, double d) {
            if (answered)
                return;
            answered = true;
            retry = r;
            delaySeconds = d;
        });
    }
    if (answered && retry) {
        const qint64 delayMs = std::isfinite(delaySeconds) && delaySeconds > 0
                                   ? qint64(std::llround(std::min(delaySeconds, 3600.0) * 1000.0))
                                   : 0;
        Clock::shared().schedule(delayMs, this, [this, pending] { send(pending); });
        return;
    }
    if (pending->completion)
        pending->completion(failure);
}

} // namespace korvana::platform
