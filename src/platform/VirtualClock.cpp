#include "platform/VirtualClock.h"

#include <limits>

namespace korvana::platform {

VirtualClock::VirtualClock(QDateTime start)
    : m_start(std::move(start)) {}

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
    m_entries.erase(id);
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
        for (auto it = m_entries.begin(); it != m_entries.end();) {
            if (it->second.hasContext && !it->second.context) {
                it = m_entries.erase(it);
                continue;
            }
            if (it->second.due < bestDue) {
                bestDue = it->second.due;
                bestId = it->first;
            }
            ++it;
        }
        if (!bestId || bestDue > target)
            break;
        m_elapsed = std::max(m_elapsed, bestDue);
        auto it = m_entries.find(bestId);
        std::function<void()> fn = it->second.fn;
        if (it->second.repeating)
            it->second.due += std::max<qint64>(1, it->second.interval);
        else
            m_entries.erase(it);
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
