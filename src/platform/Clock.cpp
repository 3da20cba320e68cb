/*
 * Schedules callbacks and hands out owning handles to them. The Clock helpers turn each request
 * into a start() call of the concrete clock and, except for schedule(), wrap the returned id in a
 * Timer, which later goes back to that same clock to cancel or query it. RealClock keeps one
 * QTimer per id in a map, and presence in that map is what counts as active. Callbacks run from
 * the event loop.
 */
#include "platform/Clock.h"

#include <QElapsedTimer>
#include <QTimer>

#include <unordered_map>
#include <utility>

namespace korvana::platform {

namespace {
Clock* g_installed = nullptr;
} // namespace

Clock& Clock::shared() {
    if (g_installed)
        return *g_installed;
    static RealClock real;
    return real;
}

// The clock is not owned: the caller keeps it alive until another one, or nullptr, is installed.
void Clock::setShared(Clock* clock) {
    g_installed = clock;
}

Timer::Timer(Timer&& other) noexcept
    : m_clock(other.m_clock)
    , m_alive(std::move(other.m_alive))
    , m_id(other.m_id) {
    // The emptied source no longer refers to the callback, so its destructor cannot cancel what
    // has just moved here.
    other.m_clock = nullptr;
    other.m_id = 0;
}

Timer& Timer::operator=(Timer&& other) noexcept {
    if (this != &other) {
        // The callback held so far is cancelled first; otherwise it would run on with no handle
        // left to stop it.
        stop();
        m_clock = other.m_clock;
        m_alive = std::move(other.m_alive);
        m_id = other.m_id;
        other.m_clock = nullptr;
        other.m_id = 0;
    }
    return *this;
}

Timer::~Timer() {
    stop();
}

void Timer::stop() {
    // The weak pointer expires with the clock, so a handle that outlives its clock never touches
    // the dangling pointer. Id 0 means nothing is scheduled.
    if (m_clock && m_id && !m_alive.expired())
        m_clock->cancel(m_id);
    m_clock = nullptr;
    m_alive.reset();
    m_id = 0;
}

bool Timer::isActive() const {
    return m_clock && m_id && !m_alive.expired() && m_clock->active(m_id);
}

Timer Clock::after(qint64 delayMs, QObject* context, std::function<void()> fn) {
    return makeTimer(start(delayMs, false, context, std::move(fn)));
}

Timer Clock::every(qint64 intervalMs, QObject* context, std::function<void()> fn) {
    return makeTimer(start(intervalMs, true, context, std::move(fn)));
}

void Clock::schedule(qint64 delayMs, QObject* context, std::function<void()> fn) {
    start(delayMs, false, context, std::move(fn));
}

Timer Clock::animate(qint64 durationMs, QObject* context, std::function<void(double)> step,
                     std::function<void()> finished) {
    constexpr qint64 frameMs = 16;
    const qint64 begin = elapsedMs();
    if (durationMs <= 0) {
        // Still asynchronous, so callers see the same order of events for every duration.
        return after(0, context, [step = std::move(step), finished = std::move(finished)] {
            if (step)
                step(1.0);
            if (finished)
                finished();
        });
    }
    // The callback has to cancel itself, but its id is known only after start() returns, so both
    // share this box.
    auto id = std::make_shared<quint64>(0);
    *id = start(
        frameMs, true, context,
        [this, id, begin, durationMs, step = std::move(step), finished = std::move(finished)] {
            // Progress comes from elapsed time, not from counting frames, so late frames skip
            // ahead instead of stretching the animation: with 200 ms, a frame at 50 ms gives 0.25
            // and one at 208 ms is capped at 1.
            const double p = std::min(1.0, double(elapsedMs() - begin) / double(durationMs));
            if (step)
                step(p);
            if (p >= 1.0) {
                // Cancelled before finished() runs, so the handle already reads as inactive there
                // and no further frame follows.
                cancel(*id);
                if (finished)
                    finished();
            }
        });
    return makeTimer(*id);
}

struct RealClock::Impl {
    QElapsedTimer elapsed;
    quint64 nextId = 1;
    std::unordered_map<quint64, QTimer*> timers;
};

RealClock::RealClock()
    : d(std::make_unique<Impl>()) {
    d->elapsed.start();
}

RealClock::~RealClock() {
    // A timer's callback may own another timer that cancels itself as it goes: the bookkeeping is
    // emptied before any of them is deleted.
    const auto timers = std::exchange(d->timers, {});
    for (const auto& [id, t] : timers)
        delete t;
}

QDateTime RealClock::now() const {
    return QDateTime::currentDateTime();
}

qint64 RealClock::elapsedMs() const {
    return d->elapsed.elapsed();
}

quint64 RealClock::start(qint64 intervalMs, bool repeating, QObject* context,
                         std::function<void()> fn) {
    const quint64 id = d->nextId++;
    auto* timer = new QTimer;
    timer->setTimerType(Qt::PreciseTimer);
    timer->setSingleShot(!repeating);
    timer->setInterval(int(std::max<qint64>(0, intervalMs)));
    // Remembered apart from the guard, because a null guard alone cannot tell a context that was
    // destroyed from one that was never given.
    const bool hasContext = context != nullptr;
    QPointer<QObject> guard(context);
    QObject::connect(timer, &QTimer::timeout, timer, [this, id, repeating, hasContext, guard, fn] {
        if (hasContext && !guard) {
            cancel(id);
            return;
        }
        if (!repeating)
            cancel(id); // drop the bookkeeping before the callback can schedule anew
        fn();
    });
    // Drops the timer as soon as its context dies, so active() turns false at once rather than at
    // the next timeout.
    if (context)
        QObject::connect(context, &QObject::destroyed, timer, [this, id] { cancel(id); });
    d->timers.emplace(id, timer);
    timer->start();
    return id;
}

void RealClock::cancel(quint64 id) {
    // An unknown id is ignored, which makes cancelling a callback that has already run or been
    // cancelled harmless.
    auto it = d->timers.find(id);
    if (it == d->timers.end())
        return;
    QTimer* t = it->second;
    d->timers.erase(it);
    t->stop();
    t->deleteLater(); // may be inside its own timeout handler
}

bool RealClock::active(quint64 id) const {
    return d->timers.count(id) != 0;
}

} // namespace korvana::platform
