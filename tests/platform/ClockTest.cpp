/*
 * Steps a VirtualClock by hand with advance and then checks what the callbacks left in local
 * variables. A callback is tied to a context object, to a Timer handle, or to both, and losing
 * either one cancels it. The later tests cover callbacks that own timers or schedule more work,
 * swapping the shared clock, and a handle that outlives its clock.
 */
#include "platform/VirtualClock.h"

#include <QObject>

#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace korvana::platform;

TEST(VirtualClock, RunsCallbacksInTimeOrderAndOnlyWhenDue) {
    VirtualClock clock;
    std::vector<int> order;
    QObject context;
    clock.schedule(300, &context, [&] { order.push_back(3); });
    clock.schedule(100, &context, [&] { order.push_back(1); });
    clock.schedule(200, &context, [&] { order.push_back(2); });
    // 150 lies between the first two due times, so one callback runs; the second advance ends
    // exactly on 300, and a callback due at the very end of the span still runs.
    clock.advance(150);
    EXPECT_EQ(order, (std::vector<int>{1}));
    clock.advance(150);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(clock.elapsedMs(), 300);
}

TEST(VirtualClock, RepeatingTimerTicksUntilStoppedOrDestroyed) {
    VirtualClock clock;
    QObject context;
    int ticks = 0;
    {
        Timer t = clock.every(1000, &context, [&] { ++ticks; });
        // Ticks fall at 1000, 2000 and 3000. The one at 4000 lies inside the later advance, so it
        // would be counted if the handle had not cancelled it.
        clock.advance(3500);
        EXPECT_EQ(ticks, 3);
        EXPECT_TRUE(t.isActive());
    } // the handle going away cancels
    clock.advance(5000);
    EXPECT_EQ(ticks, 3);
}

TEST(VirtualClock, DestroyedContextDropsItsCallbacks) {
    VirtualClock clock;
    bool ran = false;
    auto context = std::make_unique<QObject>();
    clock.schedule(10, context.get(), [&] { ran = true; });
    context.reset();
    clock.advance(100);
    EXPECT_FALSE(ran);
    EXPECT_EQ(clock.pendingCount(), 0);
}

// A callback may own timers of its clock (a request's retry owns the request, whose deadline is
// a timer): however the callback goes, the timers it owns cancel themselves cleanly, before and
// after it in the clock's order.
TEST(VirtualClock, CallbacksOwningTimersOfTheirClockGoCleanly) {
    struct Owner {
        Timer before, after;
    };
    bool ran = false;
    // The owning callback comes between the two it owns; without a timer of its own when
    // owning is null.
    const auto schedule = [&ran](VirtualClock& clock, QObject* context, Timer* owning) {
        // The callback's copy of this pointer keeps both timers alive after the lambda returns, so
        // dropping the callback destroys them while the clock is still removing it.
        auto owner = std::make_shared<Owner>();
        owner->before = clock.after(50, nullptr, [&ran] { ran = true; });
        const auto fn = [owner, &ran] { ran = true; };
        if (owning)
            *owning = clock.after(10, context, fn);
        else
            clock.schedule(10, context, fn);
        owner->after = clock.after(50, nullptr, [&ran] { ran = true; });
    };
    {
        SCOPED_TRACE("the clock goes");
        VirtualClock clock;
        schedule(clock, nullptr, nullptr);
    }
    {
        SCOPED_TRACE("the owning timer is stopped");
        VirtualClock clock;
        Timer owning;
        schedule(clock, nullptr, &owning);
        // One stop has to clear three entries: the owning callback and the two timers it holds.
        owning.stop();
        EXPECT_EQ(clock.pendingCount(), 0);
    }
    {
        SCOPED_TRACE("the owning callback's context goes");
        VirtualClock clock;
        auto context = std::make_unique<QObject>();
        schedule(clock, context.get(), nullptr);
        context.reset();
        clock.advance(100);
        EXPECT_EQ(clock.pendingCount(), 0);
    }
    EXPECT_FALSE(ran);
}

TEST(VirtualClock, CallbackScheduledWhileAdvancingRunsWhenItFallsInTheSpan) {
    VirtualClock clock;
    QObject context;
    std::vector<qint64> at;
    clock.schedule(100, &context, [&] {
        at.push_back(clock.elapsedMs());
        clock.schedule(100, &context, [&] { at.push_back(clock.elapsedMs()); });
    });
    // The inner delay counts from 100, when the outer callback runs, so it is due at 200 and not
    // at 350. Inside a callback the clock reads that callback's due time, not the end of the span.
    clock.advance(250);
    EXPECT_EQ(at, (std::vector<qint64>{100, 200}));
}

TEST(VirtualClock, AnimationReachesOneAndFinishesOnce) {
    VirtualClock clock;
    QObject context;
    double last = -1;
    int finished = 0;
    Timer t = clock.animate(
        200, &context, [&](double p) { last = p; }, [&] { ++finished; });
    clock.advance(100);
    EXPECT_GT(last, 0.3);
    EXPECT_LT(last, 0.7);
    // Goes far past the end at 200, so a second finish or an overshoot beyond 1.0 would show.
    clock.advance(1000);
    EXPECT_DOUBLE_EQ(last, 1.0);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(t.isActive());
}

TEST(VirtualClock, ScopedClockIsTheSharedClockWhileItLives) {
    Clock* real = &Clock::shared();
    {
        ScopedVirtualClock scoped;
        EXPECT_EQ(&Clock::shared(), &scoped.clock);
    }
    EXPECT_EQ(&Clock::shared(), real);
}

TEST(VirtualClock, TimerThatOutlivesItsClockIsHarmless) {
    QObject context;
    Timer t;
    {
        VirtualClock clock;
        // Assigning to the outer handle lets it outlive the clock, so the later stop has no clock
        // to reach.
        t = clock.every(100, &context, [] {});
    }
    EXPECT_FALSE(t.isActive());
    t.stop();
}
