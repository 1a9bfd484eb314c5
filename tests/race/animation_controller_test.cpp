// The crowd's figures moving one after another: 5 s apart at first, then 2 s.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/animator.h"
#include "race/animation_controller.h"
#include "support/test_world.h"

using testing_support::TestWorld;

namespace {

// A snapshot of the crowd at the end of the frame in which one log line appeared. Two lines in the
// same frame would share the same time and figures.
struct CrowdRun {
    double time;             // game seconds when the run happened
    std::string line;        // its log line
    std::vector<bool> on;    // which figures are enabled after it
    std::vector<int> state;  // the state each figure was last asked to play (-1: none)
};

class Crowd : public ::testing::Test {
protected:
    void SetUp() override {
        t.load("Riders");
        t.world.find("Bike")->set_active(false);  // no outfit line in the log
    }
    race::AnimationController& crowd() { return *t.world.find_component<race::AnimationController>(); }
    // Steps one frame at a time and turns each new log line into a run, so an unrelated line would
    // be counted as one too. The limit is absolute game time, not a duration from the call.
    std::vector<CrowdRun> runs_until(double seconds) {
        std::vector<CrowdRun> out;
        while (t.world.game_time() < seconds) {
            t.frames(1);
            for (const std::string& line : t.log()) {
                CrowdRun r{t.world.game_time(), line, {}, {}};
                for (auto& a : crowd().my_animator) {
                    r.on.push_back(a->enabled());
                    r.state.push_back(a->state().value_or(-1));
                }
                out.push_back(r);
            }
        }
        return out;
    }
    TestWorld t{"decor"};
};

TEST_F(Crowd, ThreeFiguresStartFiveSecondsApartThenCycleEveryTwo) {
    t.frames(1);  // start: every figure stopped, runs scheduled
    for (auto& a : crowd().my_animator) EXPECT_FALSE(a->enabled());

    const double frame = 1.0 / 60;
    // The first number in a line is the index that comes next, the second the number of figures:
    // "1  3" is logged when figure 0 starts, and "0  3" when figure 2 starts and the index wraps.
    // A wrap is followed one frame later by the next round's first run. That is why figure 2 is
    // still on beside figure 0 at 10 s plus two frames, and it stays on from there.
    struct Expected {
        double time;
        const char* line;
        std::vector<bool> on;
    } expected[] = {
        {2 * frame, "1  3", {true, false, false}},
        {5 + frame, "2  3", {false, true, false}},
        {10 + frame, "0  3", {false, false, true}},
        {10 + 2 * frame, "1  3", {true, false, true}},  // the last of a round keeps moving
        {12 + frame, "2  3", {false, true, true}},
        {14 + frame, "0  3", {false, false, true}},
        {14 + 2 * frame, "1  3", {true, false, true}},
        {16 + frame, "2  3", {false, true, true}},
        {18 + frame, "0  3", {false, false, true}},
        {18 + 2 * frame, "1  3", {true, false, true}},
    };
    // 18.5 s lies after the last expected run, at about 18.03 s, and before the one due around 20
    // s, so the count below is exact.
    std::vector<CrowdRun> runs = runs_until(18.5);
    ASSERT_EQ(runs.size(), std::size(expected));
    for (size_t i = 0; i < runs.size(); ++i) {
        // One and a half frames is 25 ms, enough to absorb a run landing a frame early or late
        // through rounding.
        EXPECT_NEAR(runs[i].time, expected[i].time, 1.5 * frame) << i;
        EXPECT_EQ(runs[i].line, expected[i].line) << i;
        EXPECT_EQ(runs[i].on, expected[i].on) << i;
    }
    // By the third run the whole first round has started, and each figure was asked to play the
    // state equal to its own index.
    EXPECT_EQ(runs[2].state, (std::vector<int>{0, 1, 2}));
}

TEST_F(Crowd, OneFigureRunsEveryFrameAndStaysEnabled) {
    // Done before the first frame, so the controller starts with a single figure. Its index wraps
    // on each run, and the one-frame gap after a wrap then becomes the whole interval.
    crowd().my_animator.resize(1);
    std::vector<CrowdRun> runs = runs_until(0.5);
    // Half a second is about 30 frames at 60 per second; 25 leaves room for the start-up frames.
    ASSERT_GE(runs.size(), 25u);
    for (const CrowdRun& r : runs) {
        EXPECT_EQ(r.line, "0  1");
        EXPECT_EQ(r.on, std::vector<bool>{true});
        EXPECT_EQ(r.state, std::vector<int>{0});
    }
    for (size_t i = 1; i < runs.size(); ++i) EXPECT_NEAR(runs[i].time - runs[i - 1].time, 1.0 / 60, 1e-9);
}

TEST_F(Crowd, RoundsFollowGameTime) {
    // At half speed, 5.1 game seconds take 10.2 real ones. Just two runs fit, near 0 and 5 s; a
    // schedule on real time would have fitted a third.
    t.world.set_time_scale(0.5f);
    std::vector<CrowdRun> runs = runs_until(5.1);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_NEAR(runs[1].time, 5, 0.05);
    EXPECT_NEAR(t.world.real_time(), 10.2, 0.1);
}

}  // namespace
