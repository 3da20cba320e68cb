#include "base/GatewayAddress.h"

#include <QHostAddress>

namespace korvana {

std::optional<QUrl> gatewayAddress(const QString& text) {
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return url;
    if (scheme == QLatin1String("http")) {
        const QString host = url.host();
        if (host == QLatin1String("localhost") || QHostAddress(host).isLoopback())
            return url;
    }
    return std::nullopt;
}

} // namespace korvana
