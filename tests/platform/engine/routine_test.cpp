// Timed routines and delayed calls: exact game-time waits under time scales 1,
// 0.4 and 0; started and stopped by name; ended, frames freed once, with their owner.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/errors.h"
#include "support/test_world.h"

using testing_support::TestWorld;

namespace {

// Counts coroutine frames that are freed, so a frame freed twice or never shows.
struct FrameGuard {
    // The count is shared by all timers. A guard is a local of the coroutine body, so it counts
    // from the body's first step until the body ends, throws, or its suspended frame is destroyed.
    static inline int alive = 0;
    FrameGuard() { ++alive; }
    ~FrameGuard() { --alive; }
    // An implicit copy would skip the increment yet still decrement when destroyed, which would
    // upset the balance.
    FrameGuard(const FrameGuard&) = delete;
    FrameGuard& operator=(const FrameGuard&) = delete;
};

class Timer : public engine::Component {
    THROTTLE_CLASS(Timer)
public:
    static void describe(engine::ClassBuilder<Timer>& b) {
        // call_later names an operation and start_routine names a routine, so each is registered
        // here under the string the tests use.
        b.op("Fire", &Timer::Fire);
        b.routine("Wait", &Timer::Wait);
        b.routine("Ticker", &Timer::Ticker);
        b.routine("StopsItself", &Timer::StopsItself);
        b.routine("StopsTicker", &Timer::StopsTicker);
        b.routine("Spawner", &Timer::Spawner);
        b.routine("Boom", &Timer::Boom);
    }
    // Wait reads this as soon as it is started, because start_routine runs the body up to its
    // first wait. Set it before starting.
    float Seconds = 2;
    bool StartInUpdate = false;
    // -1 means it has not happened; otherwise this is the number of the frame it happened in,
    // where the first frame is 1.
    int64_t resumed_at = -1, fired_at = -1;
    int ticks = 0, steps = 0;

    void on_update() override {
        // The exchange clears the flag as it reads it, so the three starts below happen in one
        // update only.
        if (!std::exchange(StartInUpdate, false)) return;
        start_routine("Ticker");
        start_routine("Wait");
        call_later("Fire", 0);
    }

    void Fire() { fired_at = world().frame_count(); }
    engine::Routine Wait() {
        FrameGuard g;
        co_await engine::wait_seconds(Seconds);
        resumed_at = world().frame_count();
    }
    engine::Routine Ticker() {
        FrameGuard g;
        for (;;) {
            // Counting before the wait makes the start itself worth one tick: a ticker that has
            // lived through n frames shows n + 1.
            ++ticks;
            co_await engine::next_frame();
        }
    }
    engine::Routine StopsItself() {
        FrameGuard g;
        ++steps;
        // The body is still running here, so its frame has to outlive this call; the second
        // increment below must never be reached.
        stop_routine("StopsItself");
        co_await engine::next_frame();
        ++steps;
    }
    engine::Routine StopsTicker() {
        FrameGuard g;
        stop_routine("Ticker");
        co_await engine::next_frame();
        ++steps;
        co_await engine::next_frame();
        ++steps;
    }
    // Starts more routines than the engine keeps room for, from inside a routine.
    engine::Routine Spawner() {
        FrameGuard g;
        for (int i = 0; i < 300; ++i) start_routine("Ticker");
        co_await engine::next_frame();
        ++steps;
    }
    engine::Routine Boom() {
        FrameGuard g;
        // Waiting first makes the throw come out of a later frame's resume instead of out of
        // start_routine.
        co_await engine::next_frame();
        throw engine::ScriptError("the wheel came off");
    }
};
THROTTLE_COMPONENT(Timer)

class Routines : public ::testing::Test {
protected:
    // The count is static and outlives a test, so frames left over by a failed one would spoil the
    // next.
    void SetUp() override { FrameGuard::alive = 0; }
    Timer& add_timer(TestWorld& t, const char* name = "T") {
        return t.world.add_component<Timer>(t.world.create_object(name));
    }
};

// The expected frame is seconds * fps / scale, but at least 1: 2 s at scale 0.4 and 60 fps gives 2
// * 60 / 0.4 = 300. At scale 0 game time stands still, so even a tiny wait never ends.
struct WaitCase {
    float scale;
    float seconds;
    int fps;
    int64_t frames;  // -1: never
};

TEST_F(Routines, WaitsAndDelayedCallsResumeInTheFirstFrameTheGameTimeIsReached) {
    const WaitCase cases[] = {
        {1.0f, 1.0f, 60, 60},   {1.0f, 2.0f, 60, 120}, {0.4f, 2.0f, 60, 300}, {0.4f, 1.0f, 50, 125},
        {1.0f, 0.5f, 30, 15},   {1.0f, 0.1f, 60, 6},   {1.0f, 0.0f, 60, 1},   {0.0f, 2.0f, 60, -1},
        {0.0f, 0.0001f, 60, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("scale " + std::to_string(c.scale) + ", wait " + std::to_string(c.seconds) + " s at " +
                     std::to_string(c.fps) + " fps");
        // Each case gets a new world, so frame numbers count from its own start and compare
        // directly with the table.
        TestWorld t("engine", c.fps);
        Timer& timer = add_timer(t);
        t.world.set_time_scale(c.scale);
        timer.Seconds = c.seconds;
        timer.start_routine("Wait");
        timer.call_later("Fire", c.seconds);
        // Stops one frame short of the expected one, to catch a wait that ends early. A case that
        // never ends is watched for 20 real seconds, 1200 frames at 60 fps.
        int64_t until = c.frames < 0 ? 20 * c.fps : c.frames - 1;
        t.frames(until);
        EXPECT_EQ(timer.resumed_at, -1);
        EXPECT_EQ(timer.fired_at, -1);
        if (c.frames < 0) continue;
        t.frames(1);
        EXPECT_EQ(timer.resumed_at, c.frames);
        EXPECT_EQ(timer.fired_at, c.frames);
    }
}

TEST_F(Routines, WaitsAndCallsBegunInsideAFrameOutlastIt) {
    TestWorld t("engine");
    Timer& timer = add_timer(t);
    // With no time to wait, both are due at once by the clock; only the rule that they outlast the
    // current frame holds them back.
    timer.Seconds = 0;
    t.frames(1);  // started
    timer.StartInUpdate = true;
    t.frames(1);
    EXPECT_EQ(timer.ticks, 1);  // ran to its first wait, and no further in that frame
    EXPECT_EQ(timer.resumed_at, -1);
    EXPECT_EQ(timer.fired_at, -1);
    t.frames(1);
    EXPECT_EQ(timer.ticks, 2);
    // Begun in frame 2, so resumed in frame 3.
    EXPECT_EQ(timer.resumed_at, 3);
    EXPECT_EQ(timer.fired_at, 3);
}

TEST_F(Routines, AWaitFollowsTheScaleAsItChangesAndRealTimeDoesNot) {
    TestWorld t("engine");
    Timer& timer = add_timer(t);
    timer.Seconds = 1;
    timer.start_routine("Wait");
    t.frames(30);  // half a second at scale 1
    t.world.set_time_scale(0);
    t.frames(100);
    t.world.set_time_scale(0.5f);
    // Game time is now 0.5 + 59 * 0.5 / 60, about 0.992 s, one frame short of the second. The
    // frame that completes it is 30 + 100 + 60 = 190.
    t.frames(59);
    EXPECT_EQ(timer.resumed_at, -1);
    t.frames(1);
    EXPECT_EQ(timer.resumed_at, 190);
    EXPECT_DOUBLE_EQ(t.world.real_time(), 190.0 / 60);
    EXPECT_DOUBLE_EQ(t.world.game_time(), 1.0);
    EXPECT_FLOAT_EQ(t.world.delta_time(), 0.5f / 60);
    EXPECT_FLOAT_EQ(t.world.unscaled_delta_time(), 1.0f / 60);
}

TEST_F(Routines, DestroyingTheOwnerEndsItsRoutinesAndCallsAndFreesEachFrameOnce) {
    TestWorld t("engine");
    Timer& doomed = add_timer(t, "Doomed");
    Timer& other = add_timer(t, "Other");
    doomed.start_routine("Wait");
    doomed.start_routine("Ticker");
    doomed.call_later("Fire", 1);
    other.start_routine("Ticker");
    t.frames(10);
    // Two routines of the doomed timer and one of the other; the delayed call has no guard and is
    // not counted.
    EXPECT_EQ(FrameGuard::alive, 3);

    t.world.destroy(doomed.game_object());
    // No frame has run since the destroy, so the suspended frames must be freed by the destroy
    // itself.
    EXPECT_EQ(FrameGuard::alive, 1);
    t.frames(200);
    // One tick at the start, then one for each of the 10 + 200 frames.
    EXPECT_EQ(other.ticks, 211);
    t.world.destroy(other.game_object());
    EXPECT_EQ(FrameGuard::alive, 0);
}

// The waits of the many that went are dropped from the queue along the way;
// the waits of those that stay come due as they should.
TEST_F(Routines, WaitsOfTheDestroyedLeaveTheOthersOnTime) {
    TestWorld t("engine");
    std::vector<Timer*> timers;
    for (int i = 0; i < 300; ++i) {
        Timer& timer = add_timer(t, ("T" + std::to_string(i)).c_str());
        timer.Seconds = 1;
        timer.start_routine("Wait");
        timer.call_later("Fire", 1);
        timers.push_back(&timer);
    }
    t.frames(30);
    for (int i = 0; i < 300; ++i)
        if (i % 10 != 0) t.world.destroy(timers[i]->game_object());
    // Every tenth timer stays, and each has one suspended Wait.
    EXPECT_EQ(FrameGuard::alive, 30);
    t.frames(30);
    // Only the surviving timers are read; the other pointers in the list refer to components
    // already destroyed.
    for (int i = 0; i < 300; i += 10) {
        EXPECT_EQ(timers[i]->resumed_at, 60) << i;
        EXPECT_EQ(timers[i]->fired_at, 60) << i;
    }
}

TEST_F(Routines, StopByNameEndsEveryRoutineOfThatNameOnThatComponentOnly) {
    TestWorld t("engine");
    Timer& a = add_timer(t, "A");
    Timer& b = add_timer(t, "B");
    a.start_routine("Ticker");
    a.start_routine("Ticker");
    b.start_routine("Ticker");
    a.start_routine("Wait");
    t.frames(3);
    a.stop_routine("Ticker");
    EXPECT_FALSE(t.world.has_routine(a, "Ticker"));
    EXPECT_TRUE(t.world.has_routine(a, "Wait"));
    t.frames(3);
    // Two tickers give 2 ticks at the start and 2 in each of 3 frames, 8 in all, and none after
    // the stop. The single ticker of b goes on to 1 + 6 = 7.
    EXPECT_EQ(a.ticks, 8);
    EXPECT_EQ(b.ticks, 7);

    // A routine that stops itself runs on to its next wait, then never again.
    a.start_routine("StopsItself");
    t.frames(5);
    EXPECT_EQ(a.steps, 1);

    // Stopping a routine that started earlier, from a routine started between frames.
    int ticks_before = b.ticks;
    // StopsTicker runs to its first wait inside this call, so the ticker is stopped before the
    // next frame and gains no tick.
    b.start_routine("StopsTicker");
    t.frames(3);
    EXPECT_EQ(b.steps, 2);
    EXPECT_EQ(b.ticks, ticks_before);
    // Wait on this timer is only 14 frames into its 120, so the final count also covers a routine
    // freed while suspended.
    t.world.destroy(a.game_object());
    t.world.destroy(b.game_object());
    EXPECT_EQ(FrameGuard::alive, 0);
}

TEST_F(Routines, RoutinesStartedInsideRoutinesRunFromTheirStart) {
    TestWorld t("engine");
    Timer& timer = add_timer(t);
    timer.start_routine("Spawner");
    EXPECT_EQ(timer.ticks, 300);
    t.frames(2);
    EXPECT_EQ(timer.steps, 1);
    // 300 ticks from the starts, then 300 in each of two frames.
    EXPECT_EQ(timer.ticks, 900);
    t.world.destroy(timer.game_object());
    EXPECT_EQ(FrameGuard::alive, 0);
}

TEST_F(Routines, AFaultInsideARoutineIsLoggedAndEndsOnlyThatRoutine) {
    TestWorld t("engine");
    Timer& timer = add_timer(t);
    timer.start_routine("Boom");
    timer.start_routine("Ticker");
    t.frames(3);
    EXPECT_EQ(t.log(), (std::vector<std::string>{"error: Timer.Boom: the wheel came off"}));
    EXPECT_FALSE(t.world.has_routine(timer, "Boom"));
    // Boom throws in the first frame, yet the ticker gets its start tick and all three frames. The
    // one guard left is the ticker's, as unwinding released Boom's.
    EXPECT_EQ(timer.ticks, 4);
    EXPECT_EQ(FrameGuard::alive, 1);

    // Unknown names are faults of the caller.
    EXPECT_THROW(timer.start_routine("Nope"), engine::ScriptError);
    // The name is checked when the call is asked for, not when it comes due.
    EXPECT_THROW(timer.call_later("Nope", 1), engine::ScriptError);
}

TEST_F(Routines, CancelledDelayedCallsNeverRun) {
    TestWorld t("engine");
    Timer& timer = add_timer(t);
    timer.call_later("Fire", 1);
    t.frames(30);
    timer.cancel_call("Fire");
    // Runs to frame 90, well past frame 60 where the call would have been due.
    t.frames(60);
    EXPECT_EQ(timer.fired_at, -1);
}

}  // namespace
