#pragma once

// What the home and start-up screen tests share: the fixture store index (every kind of home
// block, picture addresses on the fake store) and one environment that keeps every test apart
// from the machine and from the others (virtual clock, in-memory settings, fresh app values, a
// fake store that Service talks to, recorded outside addresses, no disk cache for pictures).

#include "Connections.h"
#include "FakeStore.h"
#include "Wait.h"
#include "base/AppValues.h"
#include "base/Setting.h"
#include "client/Service.h"
#include "platform/RequestManager.h"
#include "platform/SecureStore.h"
#include "platform/UserDefaults.h"
#include "platform/VirtualClock.h"
#include "records/JsonReader.h"
#include "records/home/IndexItem.h"
#include "toolkit/ImageLoader.h"
#include "toolkit/Outside.h"
#include "ui/GlobalLoading.h"

#include <QFile>
#include <QGuiApplication>

#include <memory>

namespace korvana::test {

inline QByteArray readHomeFixture(const QString& base) {
    QFile file(QStringLiteral(KORVANA_TEST_FIXTURES "/home/index.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray body = file.readAll();
    body.replace("{base}", base.toUtf8());
    return body;
}

inline IndexItem decodeHomeFixture(const QString& base) {
    Result<IndexItem> decoded = decodeAnswer<IndexItem>(readHomeFixture(base));
    return decoded.ok() ? decoded.value() : IndexItem{};
}

// Runs the event loop until pred holds, moving virtual time on by `stepMs` whenever real work
// has had a moment. A running spinner keeps a frame due every few milliseconds, so jumping from
// one due callback to the next would cross a one-second retry delay in sixty real pauses.
inline bool waitPassingTime(platform::VirtualClock& clock, const std::function<bool()>& pred,
                            qint64 stepMs = 250, int steps = 400) {
    for (int i = 0; i < steps; ++i) {
        if (waitUntil(pred, 20))
            return true;
        clock.advance(stepMs);
    }
    return pred();
}

// What lies between the two clicks of a quick double click when the store answers at once: every
// request sent so far has been answered and handled (the wait overlay is gone), then 50 ms pass.
inline bool answeredThen50Ms(platform::VirtualClock& clock) {
    const bool settled = waitUntil(clock, [] {
        return platform::RequestManager::attemptsInFlight() == 0 &&
               !GlobalLoading::shared().isShown();
    });
    clock.advance(50);
    return settled;
}

// Nothing more went out: no request is on the wire, none waits for a retry on the clock, and
// the store has had `count` of the action.
inline bool sentOnce(platform::VirtualClock& clock, const FakeStore& store, const QString& action,
                     int count = 1) {
    if (platform::RequestManager::attemptsInFlight() != 0)
        return false;
    // Past every retry delay: a retry would be on the wire now.
    clock.advance(5000);
    return platform::RequestManager::attemptsInFlight() == 0 && store.count(action) == count;
}

class ScreenEnvironment {
public:
    ScreenEnvironment() {
        platform::UserDefaults::setStandard(&defaults);
        platform::SecureStore::setShared(&secure);
        AppValues::resetForTesting();
        Setting::shared().texts.clear();
        Service::setBaseURLForTesting(store.url());
        toolkit::Outside::setHook(&outside);
        toolkit::ImageLoader::shared().setDiskCacheDirectory(QString());
        toolkit::ImageLoader::shared().clearMemoryCache();
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    }
    ~ScreenEnvironment() {
        endConnections();
        toolkit::Outside::setHook(nullptr);
        platform::SecureStore::setShared(nullptr);
        platform::UserDefaults::setStandard(nullptr);
        AppValues::resetForTesting();
        Setting::shared().texts.clear();
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    }

    // The fixture index answer for the fake store.
    QByteArray fixture() const { return readHomeFixture(store.url()); }

    platform::ScopedVirtualClock clock;
    platform::MemoryUserDefaults defaults;
    platform::MemorySecureStore secure;
    FakeStore store;
    toolkit::Outside::Hook outside;
};

} // namespace korvana::test
