#include "client/NetworkRetrier.h"

#include <QNetworkReply>

namespace korvana {

bool NetworkRetrier::neverReachedServer(const platform::FailedAttempt& request,
                                        const Failure& error) {
    if (request.hasResponse || request.requestSent)
        return false;
    switch (error.networkError) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    // Qt reports an unreachable network or host ("no route") only under this general code; the
    // request not having gone out keeps it on the safe side.
    case QNetworkReply::UnknownNetworkError:
        return true;
    default:
        return false;
    }
}

void NetworkRetrier::should(platform::RequestManager&, const platform::FailedAttempt& request,
                            const Failure& error, const Decision& completion) {
    const bool hasAddress = !request.url.isEmpty() && request.url.isValid();
    const QString key = hasAddress ? request.url.toString(QUrl::FullyEncoded) : QString();

    if (request.hasResponse) {
        if (hasAddress)
            m_retriedRequests.remove(key);
        completion(false, 0.0);
        return;
    }
    if (!hasAddress) {
        completion(false, 0.0);
        return;
    }
    // Handed on as it is; the count is left alone, since this failure used no retry.
    if (request.changesState && !neverReachedServer(request, error)) {
        completion(false, 0.0);
        return;
    }
    auto it = m_retriedRequests.find(key);
    if (it == m_retriedRequests.end()) {
        m_retriedRequests.insert(key, 1);
        completion(true, retryDelaySeconds);
    } else if (it.value() < maxRetries) {
        ++it.value();
        completion(true, retryDelaySeconds);
    } else {
        m_retriedRequests.erase(it);
        completion(false, 0.0);
    }
}

} // namespace korvana
