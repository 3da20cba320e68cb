#pragma once

#include "platform/Result.h"
#include "platform/VirtualClock.h"

#include <functional>
#include <memory>
#include <optional>

namespace korvana::test {

// Runs the Qt event loop until pred holds or realTimeoutMs of real time pass. Returns pred's
// last value.
bool waitUntil(const std::function<bool()>& pred, int realTimeoutMs = 5000);

// The same, and whenever the event loop has been idle for a moment with pred still false, moves
// the virtual clock to its next pending callback, so waits that go through the clock (retry
// delays, timers) pass without real time passing. While a request is on the wire
// (RequestManager::attemptsInFlight()) it leaps only to callbacks due within ten seconds, never
// straight to the request's deadline: a test that means a stalled request to reach its deadline
// advances the clock itself.
bool waitUntil(platform::VirtualClock& clock, const std::function<bool()>& pred,
               int realTimeoutMs = 5000);

// Runs whatever the event loop has ready now (posted events and queued calls), without waiting.
void processEvents();

// For checks that something did not happen: passes `spanMs` of virtual time in steps, from one
// pending callback to the next, running the event loop after each so that whatever a callback
// starts (a retry, a resend, a timer's request) gets under way, then waits until no request is
// on the wire (RequestManager::attemptsInFlight()), so that a request sent in the span has
// reached the server before the test counts. No fixed real time passes; false when a request is
// still on the wire after realTimeoutMs (a request the span started and that never ends).
bool passVirtualTime(platform::VirtualClock& clock, qint64 spanMs, int realTimeoutMs = 5000);

// Catches what a completion delivers. The state is shared with the completion, so a call that
// comes after the test has moved on does no harm.
template <class T> class Capture {
public:
    std::function<void(Result<T>)> completion() {
        auto state = m_state;
        return [state](Result<T> result) {
            ++state->calls;
            state->result.emplace(std::move(result));
        };
    }
    // Waits for the first call.
    bool wait(int realTimeoutMs = 5000) {
        auto state = m_state;
        return waitUntil([state] { return state->calls > 0; }, realTimeoutMs);
    }
    bool wait(platform::VirtualClock& clock, int realTimeoutMs = 5000) {
        auto state = m_state;
        return waitUntil(
            clock, [state] { return state->calls > 0; }, realTimeoutMs);
    }
    int calls() const { return m_state->calls; }
    bool done() const { return m_state->calls > 0; }
    // The last delivered outcome; only after done().
    const Result<T>& result() const { return *m_state->result; }
    bool ok() const { return done() && m_state->result->ok(); }
    const T& value() const { return m_state->result->value(); }
    const Failure& failure() const { return m_state->result->failure(); }

private:
    struct State {
        int calls = 0;
        std::optional<Result<T>> result;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace korvana::test
