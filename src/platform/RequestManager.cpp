#include "platform/RequestManager.h"

#include "platform/Clock.h"

#include <QAbstractNetworkCache>
#include <QCoreApplication>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace korvana::platform {

namespace {

// The request body, streamed to Qt instead of handed over as a rewindable copy.
//
// QNetworkAccessManager sends a request again by itself when a connection closes before it has
// read an answer, and for a POST the server may already have carried that request out. To do so
// it first rewinds the body, and this body refuses to rewind once any of it has gone out: Qt then
// fails the attempt (ContentReSendError) and every further send stays the retrier's decision.
//
// Qt also rewinds where it then sends nothing: while it finishes an answer whose end is the
// connection's close (no length, not chunked), and on every 307 or 308. The answer's head has
// arrived by then (the reply holds its status), so that rewind is granted; but the body is spent,
// so should Qt ever try to send it again it gets no byte of it and the server never receives a
// whole second request. A rewind before any byte was read changes nothing and is granted too.
class OneShotBody : public QIODevice {
public:
    OneShotBody(QByteArray data, QObject* parent)
        : QIODevice(parent)
        , m_data(std::move(data)) {
        open(QIODevice::ReadOnly);
    }
    void setReply(QNetworkReply* reply) { m_reply = reply; }

    bool isSequential() const override { return true; }
    bool reset() override {
        if (m_pos == 0 && !m_spent)
            return true;
        if (m_reply && m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) {
            m_spent = true;
            return true;
        }
        return false;
    }
    qint64 bytesAvailable() const override {
        return (m_spent ? 0 : m_data.size() - m_pos) + QIODevice::bytesAvailable();
    }
    bool atEnd() const override {
        return (m_spent || m_pos >= m_data.size()) && QIODevice::atEnd();
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        if (m_spent)
            return -1;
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
    bool m_spent = false;
    QPointer<QNetworkReply> m_reply;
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
    // A 407 from the store itself (no proxy is set): its body came in like any other.
    case QNetworkReply::ProxyAuthenticationRequiredError:
        return true;
    default:
        return false;
    }
}

int g_inFlight = 0;

// Appends what the reply has ready to body, read straight into it rather than through a copy of
// its own, and keeps RequestManager::spareBytesAfterAnswer free after its end. A body without
// that room doubles (a large one has had its room taken in one go before).
void readInto(QByteArray& body, QNetworkReply* reply) {
    const qint64 ready = reply->bytesAvailable();
    if (ready <= 0)
        return;
    const qsizetype at = body.size();
    const qsizetype wanted = at + qsizetype(ready) + RequestManager::spareBytesAfterAnswer;
    if (wanted > body.capacity())
        body.reserve(std::max(wanted, body.capacity() * 2));
    body.resize(at + qsizetype(ready));
    const qint64 got = reply->read(body.data() + at, ready);
    body.resize(at + qsizetype(std::max<qint64>(got, 0)));
}

bool isUsableAddress(const QUrl& url) {
    const QString scheme = url.scheme();
    return url.isValid() && !url.isRelative() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

} // namespace

struct RequestManager::AttemptState {
    bool sent = false;         // the whole request was written to the connection
    bool tooLarge = false;     // aborted: the answer is larger than the limit
    bool pastDeadline = false; // aborted: the action ran past its deadline
    QByteArray body;           // the answer as read so far, never more than the limit
};

struct RequestManager::Pending {
    QUrl url;
    QByteArray body;
    RequestOptions options;
    Completion completion;
    // When the action's time is up, on the Clock's scale: set at the first send and kept for
    // every further attempt.
    qint64 deadlineAt = 0;
    Timer deadline;
    // The attempt on the wire now, if any.
    QPointer<QNetworkReply> reply;
    std::shared_ptr<AttemptState> attempt;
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

int RequestManager::attemptsInFlight() {
    return g_inFlight;
}

void RequestManager::clearCache() {
    if (QAbstractNetworkCache* cache = m_network->cache())
        cache->clear();
}

void RequestManager::post(const QUrl& url, const Form& form, RequestOptions options,
                          Completion completion) {
    auto pending = std::make_shared<Pending>();
    pending->url = url;
    pending->body = FormEncoder::encode(form);
    pending->options = options;
    pending->completion = std::move(completion);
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
    // One bound for the whole action as the shopper sees it: every attempt and every wait
    // between attempts fall inside it, however the server trickles its head or body.
    pending->deadlineAt = Clock::shared().elapsedMs() + m_deadlineMs;
    std::weak_ptr<Pending> weak = pending;
    pending->deadline = Clock::shared().after(m_deadlineMs, this, [weak] {
        const std::shared_ptr<Pending> p = weak.lock();
        if (!p || !p->reply || p->reply->isFinished())
            return;
        p->attempt->pastDeadline = true;
        p->reply->abort();
    });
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
    // A redirect is an answer like any other. The form carries the user's token, and following
    // a redirect could hand it to another host or send it over plain http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(m_transferTimeoutMs);

    // A kept-alive connection may have been closed by the server just as a request goes out on
    // it; the request then fails unread. A read-only request is simply sent again by the
    // retrier, but a state-changing one would reach the screen as a failure. So each
    // state-changing request goes over a connection of its own, opened for it and closed after.
    QNetworkAccessManager* network = m_network;
    if (pending->options.changesState) {
        network = new QNetworkAccessManager(this);
        if (QNetworkCookieJar* jar = m_network->cookieJar()) {
            network->setCookieJar(jar);
            jar->setParent(m_network); // shared, still owned by the main manager
        }
        network->setProxy(m_network->proxy());
        request.setRawHeader(QByteArrayLiteral("Connection"), QByteArrayLiteral("close"));
    }

    auto* body = new OneShotBody(pending->body, nullptr);
    QNetworkReply* reply = network->post(request, body);
    body->setParent(reply);
    body->setReply(reply);
    if (network != m_network)
        connect(reply, &QObject::destroyed, network, &QObject::deleteLater);

    auto attempt = std::make_shared<AttemptState>();
    pending->reply = reply;
    pending->attempt = attempt;
    ++g_inFlight;
    connect(reply, &QNetworkReply::requestSent, reply, [attempt] { attempt->sent = true; });
    // Refuse an answer larger than the limit while it downloads: by its declared length as soon
    // as the head arrives, else by what has arrived so far, counted as it is read. The read buffer
    // bound asks Qt's network thread to hold back while this much waits unread, so that nothing
    // piles up behind the check on the main thread whatever the framing.
    //
    // Qt hands the bound to its network thread only once the request has started there, and it
    // starts on the next turn of the event loop: a bound set now alone is dropped, and that
    // thread then reads the whole answer as fast as the server sends it. Set again on the turn
    // after the start, it arrives there before any byte of the answer can.
    reply->setReadBufferSize(readBufferBytes);
    QMetaObject::invokeMethod(
        reply, [reply] { reply->setReadBufferSize(readBufferBytes); }, Qt::QueuedConnection);
    const qint64 limit = m_maxAnswerBytes;
    auto tooLarge = [reply, attempt, limit](qint64 bytes) {
        if (bytes > limit && !attempt->tooLarge) {
            attempt->tooLarge = true;
            reply->abort();
        }
    };
    connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, tooLarge] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid())
            tooLarge(length.toLongLong());
    });
    connect(reply, &QNetworkReply::readyRead, reply, [reply, attempt, tooLarge, limit] {
        if (attempt->tooLarge)
            return;
        const qint64 total = attempt->body.size() + reply->bytesAvailable();
        tooLarge(total);
        if (attempt->tooLarge)
            return;
        // Grown step by step, a large body is copied whole into a block twice its size, and the
        // old one is still resident while it is: the answer would take up to twice the limit.
        // Once it is past a few reads, its room is taken once, for all it may still become (its
        // declared length, unless a compressed answer outgrows that); pages that are never
        // written take no memory.
        if (total + spareBytesAfterAnswer > attempt->body.capacity() &&
            total > 4 * readBufferBytes) {
            const qint64 declared =
                reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
            attempt->body.reserve(qsizetype(declared >= total ? std::min(declared, limit) : limit) +
                                  spareBytesAfterAnswer);
        }
        readInto(attempt->body, reply);
    });
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, pending, attempt] { finished(reply, pending, *attempt); });
}

void RequestManager::finished(QNetworkReply* reply, const std::shared_ptr<Pending>& pending,
                              AttemptState& state) {
    --g_inFlight;
    reply->deleteLater();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const bool hasResponse = status.isValid();
    const QNetworkReply::NetworkError error = reply->error();

    if (!state.tooLarge && !state.pastDeadline &&
        (error == QNetworkReply::NoError || (hasResponse && isStatusError(error)))) {
        HttpResponse response;
        response.statusCode = status.toInt();
        response.body = std::move(state.body);
        readInto(response.body, reply);
        response.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
        pending->deadline.stop();
        if (pending->completion)
            pending->completion(std::move(response));
        return;
    }
    state.body.clear();

    FailedAttempt attempt;
    attempt.url = pending->url;
    attempt.hasResponse = hasResponse;
    attempt.requestSent = state.sent;
    attempt.changesState = pending->options.changesState;
    Failure failure = Failure::transfer(reply->errorString(), int(error), hasResponse);
    if (state.tooLarge) {
        failure.message = QStringLiteral("answer larger than %1 bytes").arg(m_maxAnswerBytes);
    } else if (state.pastDeadline) {
        failure.message = QStringLiteral("no whole answer within %1 ms").arg(m_deadlineMs);
        failure.networkError = int(QNetworkReply::TimeoutError);
        // The action's time is up: no attempt is left to ask for.
        finish(pending, failure);
        return;
    }
    fail(pending, attempt, failure);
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
        // A retry is sent only while the action still has time for it; one that would begin at
        // or after the deadline would only keep the shopper waiting for the same failure.
        if (Clock::shared().elapsedMs() + delayMs < pending->deadlineAt) {
            Clock::shared().schedule(delayMs, this, [this, pending] { send(pending); });
            return;
        }
    }
    finish(pending, failure);
}

void RequestManager::finish(const std::shared_ptr<Pending>& pending, const Failure& failure) {
    pending->deadline.stop();
    if (pending->completion)
        pending->completion(failure);
}

} // namespace korvana::platform
