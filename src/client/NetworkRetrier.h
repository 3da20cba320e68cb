#pragma once

#include "platform/RequestManager.h"

#include <QHash>
#include <QString>

namespace korvana {

// The store client's retry policy. A request that failed before any HTTP response arrived is
// sent again after 1.0 second, at most four times for one request address while this retrier
// stays installed; one that got a response, whatever its status, is never sent again. Every
// server action posts to the same address, so they all share one count. However many it grants,
// the request manager sends none at or after the request's deadline.
//
// A request that changes something on the server (cart, payment, wallet, sign-in, addresses,
// wishlist, pre-order) is sent again only when the failure shows it never reached the server:
// sending again one the server may already have carried out could add a second cart line, order
// or charge.
class NetworkRetrier : public platform::RequestRetrier {
public:
    static constexpr int maxRetries = 4;
    static constexpr double retryDelaySeconds = 1.0;

    NetworkRetrier() = default;

    void should(platform::RequestManager& manager, const platform::FailedAttempt& request,
                const Failure& error, const Decision& completion) override;

    // For each request address, the retries granted so far (1 to 4); absent when none.
    const QHash<QString, int>& retriedRequests() const { return m_retriedRequests; }

    // True when the failure shows the request cannot have reached the server: the connection
    // was refused, the host was not found or not reachable, before any of the request went out.
    static bool neverReachedServer(const platform::FailedAttempt& request, const Failure& error);

private:
    QHash<QString, int> m_retriedRequests;
};

} // namespace korvana
