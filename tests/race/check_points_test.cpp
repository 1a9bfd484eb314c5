// The checkpoint ring on the player's bike.

#include <gtest/gtest.h>

#include "race/check_points.h"
#include "support/test_world.h"

using testing_support::TestWorld;
using Lines = std::vector<std::string>;

namespace {

class Checkpoints : public ::testing::Test {
protected:
    void SetUp() override { t.load("Checkpoints"); }
    engine::GameObject& obj(const char* path) { return *t.world.find(path); }
    bool on(const char* path) { return obj(path).active_self(); }
    // Queues the player's entry into the object's trigger and runs one frame, which covers both
    // the physics step that handles it and the update that switches checkpoints. Callers can check
    // the result at once.
    void pass(const char* path) {
        t.world.queue_trigger(obj("Player"), obj(path));
        t.frames(1);
    }
    race::CheckPoints& points() { return *t.world.find_component<race::CheckPoints>(); }
    TestWorld t{"decor"};
};

TEST_F(Checkpoints, OnlyTheCurrentOneIsOnAndTheRingWrapsAfterTheLast) {
    t.frames(1);
    EXPECT_TRUE(on("Track/CP0"));
    EXPECT_FALSE(on("Track/CP1"));
    // Empties the log, so the next comparison sees just the lines from the first pass.
    t.log();

    pass("Track/CP0");
    EXPECT_EQ(t.log(), (Lines{"Collider trigered", "Player pass checkPoint", "Count:1"}));
    // Switched off in the physics step, the next one switched on by the same frame's update.
    EXPECT_FALSE(on("Track/CP0"));
    EXPECT_TRUE(on("Track/CP1"));

    pass("Track/CP1");
    pass("Track/CP2");
    // The index wraps at the ring's size while the count runs on: three passes take the index 0,
    // 1, 2 and back to 0 with a count of 3. A fourth gives index 1 and count 4.
    EXPECT_EQ(points().index, 0);
    EXPECT_EQ(points().count, 3);
    EXPECT_TRUE(on("Track/CP0"));
    EXPECT_FALSE(on("Track/CP2"));

    pass("Track/CP0");  // a second lap keeps counting
    EXPECT_EQ(points().count, 4);
    EXPECT_EQ(points().index, 1);
}

TEST_F(Checkpoints, SomethingElseEnteredOnlyLogsTheFirstLine) {
    t.frames(1);
    t.log();
    // The first line is logged whatever was entered; the count, the index and the switching depend
    // on it being a checkpoint.
    pass("Cone");
    EXPECT_EQ(t.log(), (Lines{"Collider trigered"}));
    EXPECT_EQ(points().count, 0);
    EXPECT_EQ(points().index, 0);
    EXPECT_TRUE(on("Track/CP0"));
}

TEST_F(Checkpoints, AnEmptyRingIsReportedNotACrash) {
    // Emptied before the first frame, so the very first update meets a ring with nothing to index.
    points().check_points_array.clear();
    t.frames(1);
    Lines lines = t.log();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].rfind("error: CheckPoints.Update: ", 0), 0u) << lines[0];
}

}  // namespace
