#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace korvana {

// The payment page the server sends after an order or a wallet top-up, as the address the
// browser may be given: read strictly, and only https, or http on a loopback host (a store
// served on this machine). Anything else (another scheme, a plain http host, a text that is no
// strict address) gives nothing, so a server text can never open a local file or run a script
// handler.
std::optional<QUrl> gatewayAddress(const QString& text);

// The rule every address the app hands to a browser or a web view keeps: https with a host, or
// http on a loopback host.
bool isHttpsOrLoopback(const QUrl& url);

} // namespace korvana
