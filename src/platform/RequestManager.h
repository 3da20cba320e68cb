#pragma once

#include "platform/FormEncoder.h"
#include "platform/Result.h"

#include <QByteArray>
#include <QObject>
#include <QUrl>

#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

namespace korvana::platform {

class RequestManager;

// What a retrier may know of an attempt that failed.
struct FailedAttempt {
    QUrl url;                  // empty when the request has no address
    bool hasResponse = false;  // a response head had arrived when the attempt failed
    bool requestSent = false;  // the whole request had been written to the connection
    bool changesState = false; // the caller marked the request as changing state on the server
};

// The request-retrier hook of the request manager. The manager consults the retrier installed
// at the moment a request fails, one failure at a time; should() must call completion exactly
// once, before it returns, with whether to send the same request again and after how many
// seconds.
class RequestRetrier {
public:
    virtual ~RequestRetrier() = default;
    using Decision = std::function<void(bool retry, double delaySeconds)>;
    virtual void should(RequestManager& manager, const FailedAttempt& request, const Failure& error,
                        const Decision& completion) = 0;
};

// Any HTTP answer that arrived whole, whatever its status.
struct HttpResponse {
    int statusCode = 0;
    QByteArray body;
    QByteArray contentType;
};

struct RequestOptions {
    // Cart, payment, sign-in and the like: the retrier re-sends these only when the failure shows
    // the server cannot have received them.
    bool changesState = false;
};

// The one HTTP client of the application: form-encoded POSTs over one QNetworkAccessManager on
// the main thread, with a replaceable retrier. Statuses are not validated: every answer that
// arrives whole goes to the caller, and only transfer failures are failures here.
class RequestManager : public QObject {
    Q_OBJECT
public:
    using Completion = std::function<void(Result<HttpResponse>)>;

    static constexpr int defaultTransferTimeoutMs = 60'000;
    static constexpr qint64 defaultDeadlineMs = 120'000;
    // No store answer is near this; one that is would hold its size again in decoded records.
    static constexpr qint64 defaultMaxAnswerBytes = qint64(32) * 1024 * 1024;
    // What Qt may hold of an answer that was not read yet.
    static constexpr qint64 readBufferBytes = qint64(256) * 1024;
    // Room an answer's body keeps free after its end, within its allocation: the JSON parser
    // reads that far past the end, and with the room there it reads the body where it is instead
    // of a padded copy.
    static constexpr qsizetype spareBytesAfterAnswer = 64;

    explicit RequestManager(QObject* parent = nullptr);
    ~RequestManager() override;

    // The application's shared manager, made on first use (after the application object).
    static RequestManager& shared();

    void setRetrier(std::shared_ptr<RequestRetrier> retrier) { m_retrier = std::move(retrier); }
    const std::shared_ptr<RequestRetrier>& retrier() const { return m_retrier; }

    // Drops every stored response, so no answer is ever taken from a cache.
    void clearCache();

    // An attempt fails when no byte moves for this long. Applies to attempts started afterwards.
    void setTransferTimeout(int ms) { m_transferTimeoutMs = ms; }
    int transferTimeout() const { return m_transferTimeoutMs; }
    // A request fails when it has not ended this long after its first attempt was sent, however
    // the bytes trickle in and however many attempts the retrier asks for; no attempt is sent at
    // or after it. Measured on the shared Clock. Applies to requests posted afterwards.
    void setDeadline(qint64 ms) { m_deadlineMs = ms; }
    qint64 deadline() const { return m_deadlineMs; }
    // An attempt fails as soon as its answer declares or reaches more bytes than this, however it
    // is framed; no more than this and readBufferBytes of it are ever held.
    void setMaxAnswerBytes(qint64 bytes) { m_maxAnswerBytes = bytes; }
    qint64 maxAnswerBytes() const { return m_maxAnswerBytes; }

    // Sends form to url as one POST. completion runs exactly once, on the main thread and never
    // inside this call: with the answer, or with the failure of the last attempt the retrier
    // allowed. An address that is not an absolute http or https URL fails with BadAddress.
    void post(const QUrl& url, const Form& form, RequestOptions options, Completion completion);

    QNetworkAccessManager& network() { return *m_network; }

    // Attempts of every manager that are on the wire now, waiting for the network or the server.
    // Tests that move virtual time by themselves leave it alone while one is.
    static int attemptsInFlight();

private:
    struct Pending;
    struct AttemptState;
    void send(const std::shared_ptr<Pending>& pending);
    void finished(QNetworkReply* reply, const std::shared_ptr<Pending>& pending,
                  AttemptState& state);
    void fail(const std::shared_ptr<Pending>& pending, const FailedAttempt& attempt,
              const Failure& failure);
    void finish(const std::shared_ptr<Pending>& pending, const Failure& failure);

    QNetworkAccessManager* m_network;
    std::shared_ptr<RequestRetrier> m_retrier;
    int m_transferTimeoutMs = defaultTransferTimeoutMs;
    qint64 m_deadlineMs = defaultDeadlineMs;
    qint64 m_maxAnswerBytes = defaultMaxAnswerBytes;
};

} // namespace korvana::platform
