/*
 * Turns a server text into an address only if it passes the scheme and host rule below.
 */
#include "base/GatewayAddress.h"

#include <QHostAddress>

namespace korvana {

std::optional<QUrl> gatewayAddress(const QString& text) {
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!isHttpsOrLoopback(url))
        return std::nullopt;
    return url;
}

bool isHttpsOrLoopback(const QUrl& url) {
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    const QString host = url.host();
    return scheme == QLatin1String("http") &&
           (host == QLatin1String("localhost") || QHostAddress(host).isLoopback());
}

} // namespace korvana
