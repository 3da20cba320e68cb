#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

namespace korvana::platform {

class Clock;

// An owning handle to a scheduled callback. Destroying or stopping it cancels the callback, so a
// screen that keeps its timers as members never hears from them after it is gone.
class Timer {
public:
    Timer() = default;
    Timer(Timer&& other) noexcept;
    Timer& operator=(Timer&& other) noexcept;
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    ~Timer();

    void stop();
    bool isActive() const;

private:
    friend class Clock;
    Timer(Clock* clock, std::weak_ptr<int> alive, quint64 id)
        : m_clock(clock)
        , m_alive(std::move(alive))
        , m_id(id) {}
    Clock* m_clock = nullptr;
    std::weak_ptr<int> m_alive; // a timer may outlive a test's virtual clock
    quint64 m_id = 0;
};

// Every wait of the program goes through the shared clock: delays, repeating timers, animations
// and "now". The real clock runs on QTimer; tests install a VirtualClock and advance it by hand.
class Clock {
public:
    virtual ~Clock() = default;

    static Clock& shared();
    // Installs a clock for the whole process (tests); nullptr goes back to the real clock.
    static void setShared(Clock* clock);

    virtual QDateTime now() const = 0;
    // Milliseconds on a monotonic scale, for measuring spans.
    virtual qint64 elapsedMs() const = 0;

    // Runs fn once after delayMs, unless context is destroyed first or the Timer is stopped.
    [[nodiscard]] Timer after(qint64 delayMs, QObject* context, std::function<void()> fn);
    // Runs fn every intervalMs until stopped or until context is destroyed.
    [[nodiscard]] Timer every(qint64 intervalMs, QObject* context, std::function<void()> fn);
    // Fire-and-forget form of after(): cancelled only by the destruction of context.
    void schedule(qint64 delayMs, QObject* context, std::function<void()> fn);

    // Drives progress from 0 to 1 over durationMs (about 60 steps a second), then calls finished.
    // Both callbacks are dropped when context is destroyed or the Timer is stopped.
    [[nodiscard]] Timer animate(qint64 durationMs, QObject* context,
                                std::function<void(double progress)> step,
                                std::function<void()> finished = {});

protected:
    friend class Timer;
    virtual quint64 start(qint64 intervalMs, bool repeating, QObject* context,
                          std::function<void()> fn) = 0;
    virtual void cancel(quint64 id) = 0;
    virtual bool active(quint64 id) const = 0;
    Timer makeTimer(quint64 id) { return Timer(this, m_alive, id); }

private:
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

// The clock of a running application.
class RealClock : public Clock {
public:
    RealClock();
    ~RealClock() override;
    QDateTime now() const override;
    qint64 elapsedMs() const override;

protected:
    quint64 start(qint64 intervalMs, bool repeating, QObject* context,
                  std::function<void()> fn) override;
    void cancel(quint64 id) override;
    bool active(quint64 id) const override;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace korvana::platform
