/*
 * Simulates time for timers: m_elapsed counts the milliseconds since m_start and moves only in
 * advance(). start() files an entry under a growing id, and advance() searches the map afresh
 * after each callback, so a callback may start or cancel timers while the loop runs. Entries whose
 * context object has died are skipped by the queries and dropped by the next advance().
 */
#include "platform/VirtualClock.h"

#include <iterator>
#include <limits>

namespace korvana::platform {

VirtualClock::VirtualClock(QDateTime start)
    : m_start(std::move(start)) {}

VirtualClock::~VirtualClock() {
    while (!m_entries.empty())
        drop(m_entries.begin());
}

VirtualClock::Entries::iterator VirtualClock::drop(Entries::iterator it) {
    std::function<void()> fn;
    fn.swap(it->second.fn);
    // The next id is remembered rather than an iterator, which the callback's destruction could
    // invalidate. With ids 3, 4 and 5, dropping 3 whose callback cancels 4 returns 5. Zero can
    // mean none because ids start at 1.
    const quint64 next = std::next(it) == m_entries.end() ? 0 : std::next(it)->first;
    m_entries.erase(it);
    fn = nullptr;
    // The callback's going may have cancelled the entry after it as well.
    return next ? m_entries.lower_bound(next) : m_entries.end();
}

QDateTime VirtualClock::now() const {
    return m_start.addMSecs(m_elapsed);
}

quint64 VirtualClock::start(qint64 intervalMs, bool repeating, QObject* context,
                            std::function<void()> fn) {
    const quint64 id = m_nextId++;
    const qint64 interval = std::max<qint64>(0, intervalMs);
    m_entries.emplace(id, Entry{m_elapsed + interval, interval, repeating,
                                QPointer<QObject>(context), context != nullptr, std::move(fn)});
    return id;
}

void VirtualClock::cancel(quint64 id) {
    const auto it = m_entries.find(id);
    if (it != m_entries.end())
        drop(it);
}

bool VirtualClock::active(quint64 id) const {
    return m_entries.count(id) != 0;
}

int VirtualClock::pendingCount() const {
    int n = 0;
    for (const auto& [id, e] : m_entries)
        if (!e.hasContext || e.context)
            ++n;
    return n;
}

qint64 VirtualClock::nextDueIn() const {
    qint64 best = -1;
    for (const auto& [id, e] : m_entries) {
        if (e.hasContext && !e.context)
            continue;
        if (best < 0 || e.due < best)
            best = e.due;
    }
    return best < 0 ? -1 : std::max<qint64>(0, best - m_elapsed);
}

void VirtualClock::advance(qint64 ms) {
    const qint64 target = m_elapsed + std::max<qint64>(0, ms);
    for (;;) {
        // The earliest due entry; ties keep the order of scheduling (ids grow).
        quint64 bestId = 0;
        qint64 bestDue = std::numeric_limits<qint64>::max();
        // Entries whose context is gone go first: dropping one may cancel others.
        for (auto it = m_entries.begin(); it != m_entries.end();)
            it = it->second.hasContext && !it->second.context ? drop(it) : std::next(it);
        for (const auto& [id, entry] : m_entries) {
            if (entry.due < bestDue) {
                bestDue = entry.due;
                bestId = id;
            }
        }
        if (!bestId || bestDue > target)
            break;
        // Time moves before the callback runs, so now() read inside it shows the due moment and
        // not the end of the span.
        m_elapsed = std::max(m_elapsed, bestDue);
        auto it = m_entries.find(bestId);
        std::function<void()> fn;
        if (it->second.repeating) {
            // Copied, since the callback may cancel its own timer and so destroy the stored
            // function while it is running.
            fn = it->second.fn;
            // The step counts from the due time: an interval of 100 started at 0 runs at 100 and
            // 200 during advance(250) and is next due at 300. At least 1 ms is added, or a zero
            // interval would keep this loop going forever.
            it->second.due += std::max<qint64>(1, it->second.interval);
        } else {
            fn.swap(it->second.fn);
            m_entries.erase(it);
        }
        fn();
    }
    m_elapsed = target;
}

bool VirtualClock::advanceToNext() {
    const qint64 in = nextDueIn();
    if (in < 0)
        return false;
    advance(in);
    return true;
}

} // namespace korvana::platform
