// The splash opens build scene 1 after four seconds of game time: not before,
// and exactly once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game.h"
#include "support/test_world.h"

using Lines = std::vector<std::string>;

namespace {

struct SplashCase {
    float scale;
    int fps;
    int64_t switch_frame;  // the frame whose first step shows the menu
};

// Its delay is scheduled before the first frame (frame 1) and runs in the first
// frame at which four seconds of game time have passed; the load it asks for
// takes effect at the start of the frame after.
TEST(SplashScreen, OpensBuildSceneOneAfterFourSecondsOfGameTimeOnce) {
    const SplashCase cases[] = {{1.0f, 60, 242}, {1.0f, 30, 122}, {0.5f, 60, 482}};
    for (const auto& c : cases) {
        SCOPED_TRACE("scale " + std::to_string(c.scale) + " at " + std::to_string(c.fps) + " fps");
        testing_support::TestWorld t("splash", c.fps);
        t.world.set_time_scale(c.scale);
        t.load("Splash");
        t.world.take_loads();
        t.frames(c.switch_frame - 1);
        EXPECT_EQ(t.world.scene_name(), "Splash");
        EXPECT_EQ(t.world.take_loads(), Lines{});
        t.frames(1);
        EXPECT_EQ(t.world.scene_name(), "Menu");
        t.frames(10 * c.fps);
        EXPECT_EQ(t.world.take_loads(), (Lines{"Menu"}));
        EXPECT_EQ(t.log(), Lines{});
    }
}

// The shipped game starts on its splash and reaches the main menu the same way.
TEST(SplashScreen, TheShippedGameStartsOnTheSplashAndOpensTheMainMenu) {
    app::GameOptions o;
    o.store_path = ":memory:";
    o.seed = 1;
    app::Game game(o);
    game.start();
    EXPECT_EQ(game.world().scene_name(), "Splash");
    for (int i = 0; i < 241; ++i) game.world().frame();
    EXPECT_EQ(game.world().scene_name(), "Splash");
    game.world().frame();
    ASSERT_EQ(game.world().scene_name(), "MainMenu") << ::testing::PrintToString(game.world().log().take());
    for (int i = 0; i < 600; ++i) game.world().frame();
    EXPECT_EQ(game.world().take_loads(), (Lines{"Splash", "MainMenu"}));
}

}  // namespace
