// Holds on game time: front ends and overlays stop it without touching the
// game's own scale, which comes back as it then is when the last hold goes.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/test_world.h"

using testing_support::TestWorld;

namespace {

TEST(TimeHolds, StopGameTimeWhileAnyIsTakenAndGiveBackTheGamesOwnScale) {
    TestWorld t("engine");
    t.world.set_time_scale(0.4f);  // the finish shot
    std::optional<engine::TimeHold> quit_question = t.world.hold_time("quit question");
    engine::TimeHold ad = t.world.hold_time("ad");
    EXPECT_EQ(t.world.time_scale(), 0);
    EXPECT_EQ(t.world.delta_time(), 0);
    EXPECT_EQ(t.world.clock().hold_reasons(), (std::vector<std::string>{"quit question", "ad"}));

    double game = t.world.game_time(), real = t.world.real_time();
    t.frames(30);
    EXPECT_EQ(t.world.game_time(), game);
    EXPECT_DOUBLE_EQ(t.world.real_time(), real + 0.5);

    // The game changes its own scale under the holds: that is what comes back.
    t.world.set_time_scale(1);
    EXPECT_EQ(t.world.time_scale(), 0);
    quit_question.reset();
    EXPECT_EQ(t.world.time_scale(), 0);  // the ad still holds it

    engine::TimeHold moved = std::move(ad);
    EXPECT_FALSE(ad.held());
    ad.release();  // an empty hold releases nothing
    EXPECT_EQ(t.world.time_scale(), 0);
    moved = engine::TimeHold();  // assigning over a hold releases it
    EXPECT_EQ(t.world.time_scale(), 1);
    EXPECT_EQ(t.world.clock().own_time_scale(), 1);
    t.frames(6);
    EXPECT_DOUBLE_EQ(t.world.game_time(), game + 0.1);
}

}  // namespace
