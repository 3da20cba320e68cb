#pragma once

#include "Wait.h"
#include "platform/RequestManager.h"
#include "toolkit/ImageLoader.h"

#include <QNetworkAccessManager>

namespace korvana::test {

// Ends a test's network traffic before its store goes: pictures still on their way arrive, and
// kept-alive connections close now rather than at some later moment on Qt's network thread,
// which may be after the application has gone (the leak checker then finds its half of them).
inline void endConnections() {
    waitUntil([] { return toolkit::ImageLoader::shared().pendingCount() == 0; }, 2000);
    for (QObject* owner : {static_cast<QObject*>(&toolkit::ImageLoader::shared()),
                           static_cast<QObject*>(&platform::RequestManager::shared())})
        for (auto* network : owner->findChildren<QNetworkAccessManager*>())
            network->clearConnectionCache();
}

} // namespace korvana::test
