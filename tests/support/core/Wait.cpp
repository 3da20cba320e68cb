#include "Wait.h"

#include "platform/RequestManager.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>

namespace korvana::test {

namespace {

// How far virtual time may leap at once while a request is on the wire.
constexpr qint64 nearMs = 10'000;

void pump() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// With a clock: whenever the event loop has been idle for a moment with pred still false, virtual
// time jumps to the next pending callback.
bool waitLoop(platform::VirtualClock* clock, const std::function<bool()>& pred, int realTimeoutMs) {
    QDeadlineTimer deadline(realTimeoutMs);
    QElapsedTimer idle;
    idle.start();
    for (;;) {
        pump();
        if (pred())
            return true;
        if (deadline.hasExpired())
            return false;
        // Give real work (sockets, the server thread) a moment before jumping virtual time. While a
        // request is on the wire, jump only to what is due soon (animations, ticks, retries): a
        // leap to its deadline would end a request that is merely waiting for real work.
        const qint64 next = clock ? clock->nextDueIn() : -1;
        if (clock && idle.elapsed() >= 20 && next >= 0 &&
            (platform::RequestManager::attemptsInFlight() == 0 || next <= nearMs)) {
            clock->advanceToNext();
            idle.restart();
            continue;
        }
        // Sockets and other threads wake us through the event loop; a short pause keeps this
        // from spinning a core while they work.
        QThread::usleep(200);
    }
}

} // namespace

void processEvents() {
    pump();
}

bool passVirtualTime(platform::VirtualClock& clock, qint64 spanMs, int realTimeoutMs) {
    const qint64 end = clock.elapsedMs() + std::max<qint64>(0, spanMs);
    auto quiet = [] { return platform::RequestManager::attemptsInFlight() == 0; };
    for (;;) {
        pump();
        const qint64 next = clock.nextDueIn();
        if (next < 0 || clock.elapsedMs() + next > end)
            break;
        clock.advanceToNext();
    }
    clock.advance(end - clock.elapsedMs());
    return waitLoop(nullptr, quiet, realTimeoutMs);
}

bool waitUntil(const std::function<bool()>& pred, int realTimeoutMs) {
    return waitLoop(nullptr, pred, realTimeoutMs);
}

bool waitUntil(platform::VirtualClock& clock, const std::function<bool()>& pred,
               int realTimeoutMs) {
    return waitLoop(&clock, pred, realTimeoutMs);
}

} // namespace korvana::test
