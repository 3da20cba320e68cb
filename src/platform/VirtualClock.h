#pragma once

#include "platform/Clock.h"

#include <map>

namespace korvana::platform {

// A clock that moves only when told to. advance() runs every callback that falls due, in time
// order (callbacks scheduled while advancing run too when they fall inside the span).
class VirtualClock : public Clock {
public:
    explicit VirtualClock(QDateTime start = QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC));
    ~VirtualClock() override;

    QDateTime now() const override;
    qint64 elapsedMs() const override { return m_elapsed; }

    void advance(qint64 ms);
    // Runs everything due now without moving time.
    void runDue() { advance(0); }
    // Moves time to the next pending callback and runs it; false when nothing is pending.
    bool advanceToNext();
    int pendingCount() const;
    // Milliseconds until the next pending callback, or -1.
    qint64 nextDueIn() const;

protected:
    quint64 start(qint64 intervalMs, bool repeating, QObject* context,
                  std::function<void()> fn) override;
    void cancel(quint64 id) override;
    bool active(quint64 id) const override;

private:
    struct Entry {
        qint64 due;
        qint64 interval;
        bool repeating;
        QPointer<QObject> context;
        bool hasContext;
        std::function<void()> fn;
    };
    using Entries = std::map<quint64, Entry>;
    // Erases the entry; its callback goes only after, when the map is whole again, since the
    // callback may own a timer that cancels itself or another entry as it goes.
    Entries::iterator drop(Entries::iterator it);

    QDateTime m_start;
    qint64 m_elapsed = 0;
    quint64 m_nextId = 1;
    Entries m_entries;
};

// Installs a VirtualClock as the shared clock for the lifetime of the object (tests).
class ScopedVirtualClock {
public:
    ScopedVirtualClock() { Clock::setShared(&clock); }
    ~ScopedVirtualClock() { Clock::setShared(nullptr); }
    VirtualClock clock;
    VirtualClock* operator->() { return &clock; }
};

} // namespace korvana::platform
