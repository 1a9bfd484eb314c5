// Trigger boxes: a collider moving into one tells both objects once per entry.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/collider.h"
#include "race/check_points.h"
#include "support/test_world.h"

using testing_support::TestWorld;

namespace {

class Triggers : public ::testing::Test {
protected:
    void SetUp() override { t.load("Checkpoints"); }
    engine::GameObject& player() { return *t.world.find("Player"); }
    // Counts the passes since the log was last read, because reading it empties it. A test can
    // therefore expect 0 right after a 1 without subtracting.
    int passes() {
        auto lines = t.log();
        return static_cast<int>(std::count(lines.begin(), lines.end(), "Player pass checkPoint"));
    }
    TestWorld t{"decor"};
};

TEST_F(Triggers, RidingThroughABoxEntersItOnce) {
    t.frames(1);  // the first checkpoint comes on
    player().set_position({0, 0, 0.5f});
    t.frames(1);
    EXPECT_EQ(passes(), 1);
    player().set_position({1, 0, -0.5f});  // still inside
    t.frames(3);
    EXPECT_EQ(passes(), 0);
    // Switched-off checkpoints cannot be entered.
    player().set_position({0, 0, 80});
    t.frames(1);
    EXPECT_EQ(passes(), 0);
    // The first pass switched on the checkpoint here, so this entry counts and the index ends at 2
    // after two passes.
    player().set_position({0, 0, 40});
    t.frames(1);
    EXPECT_EQ(passes(), 1);
    EXPECT_EQ(t.world.find_component<race::CheckPoints>()->index, 2);
}

TEST_F(Triggers, LeavingAndComingBackIsANewEntry) {
    auto entered = [&] {
        auto lines = t.log();
        return std::count(lines.begin(), lines.end(), "Collider trigered");
    };
    t.frames(1);
    // Discards what the first frame logged, so that the counts below cover the visits alone.
    t.log();
    for (int visit = 0; visit < 2; ++visit) {
        player().set_position({20, 0, 0});  // the cone, which stays on
        // Two frames inside must still give one entry; the second would expose a box that reports
        // again while occupied.
        t.frames(2);
        EXPECT_EQ(entered(), 1) << visit;
        player().set_position({20, 0, 5});
        t.frames(1);
        EXPECT_EQ(entered(), 0) << visit;
    }
}

TEST_F(Triggers, ABoxSwitchedOffFeelsNothing) {
    t.frames(1);
    player().get_component<engine::BoxCollider>()->set_enabled(false);
    player().set_position({0, 0, 0});
    t.frames(2);
    EXPECT_EQ(passes(), 0);
    // The player has not moved since being placed in the box, so switching its collider on is
    // enough to count as an entry.
    player().get_component<engine::BoxCollider>()->set_enabled(true);
    t.frames(1);
    EXPECT_EQ(passes(), 1);
}

}  // namespace
