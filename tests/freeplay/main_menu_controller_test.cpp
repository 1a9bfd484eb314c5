/*
 * Checks how the free-play scene sets itself up from the stored choices and how its menu buttons
 * then drive it. Choices go into the store first, because opening the scene runs the creation
 * hooks that read them; the set-up tests then look at the active objects, poses and log lines
 * before any frame has run. The button tests press through pause, settings, restart and exit,
 * running a frame where a scene load has to take effect. Each test builds its own world on an
 * in-memory store, so no choice carries over.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

#include "freeplay/main_menu_controller.h"
#include "freeplay_world.h"
#include "platform/engine/math.h"

using freeplay_test::FreePlayWorld;
using ::testing::Contains;
using ::testing::HasSubstr;

namespace {

// Indexes count from 0 as the stored choices do, while the scene's names count from 1: index 0 is
// Level1. The two helpers below follow the same rule.
std::string level_root(int i) { return "World/Levels/Level" + std::to_string(i + 1); }
std::string bike(int i) { return "World/Bikes/Bike" + std::to_string(i + 1); }
std::string start(int i) { return "World/StartPoses/Start" + std::to_string(i + 1); }

// An empty member leaves its key out of the store, so the scene falls back on its own default;
// that is a different case from storing 0.
struct Stored {
    std::optional<int> bike, environment, level, control;
};

// Call it before opening the scene; the set-up has already read the keys by the time open returns.
void store_choices(FreePlayWorld& game, const Stored& s) {
    if (s.bike) game.store().set_int("selectedBike", *s.bike);
    if (s.environment) game.store().set_int("selectedEnvironment", *s.environment);
    if (s.level) game.store().set_int("selectedLevel", *s.level);
    if (s.control) game.store().set_int("Control", *s.control);
}

TEST(FreePlayScene, SetUpFromTheStoredChoices) {
    struct Case {
        const char* name;
        Stored stored;
        bool environment;
        int level;  // the one active level root, -1 for none
        int bike;   // the bike placed and activated, -1 for none
    } cases[] = {
        {"no keys", {}, true, 0, -1},
        {"environment 1", {std::nullopt, 1, 2, std::nullopt}, false, -1, -1},
        {"environment 2", {std::nullopt, 2, 0, std::nullopt}, false, -1, -1},
        {"level 1 bike 1", {1, 0, 1, std::nullopt}, true, 1, 1},
        {"level 4 bike 0", {0, 0, 4, std::nullopt}, true, 4, 0},
        {"level 9", {1, 0, 9, std::nullopt}, true, -1, -1},
        {"level -1", {1, 0, -1, std::nullopt}, true, -1, -1},
    };
    for (const Case& c : cases) {
        FreePlayWorld game;
        store_choices(game, c.stored);
        game.open("Completeplayer");
        std::vector<engine::Vec3> scene_positions{game.obj(bike(0)).position(), game.obj(bike(1)).position()};

        EXPECT_EQ(game.active("World/Environments/City"), c.environment) << c.name;
        // A level of -1 equals no index in the loop, so the same line also checks that every root
        // is off.
        for (int l = 0; l < 5; ++l) EXPECT_EQ(game.active(level_root(l)), l == c.level) << c.name << " level " << l;
        for (int b = 0; b < 2; ++b) {
            EXPECT_EQ(game.active(bike(b)), b == c.bike) << c.name << " bike " << b;
            if (b != c.bike) {
                EXPECT_EQ(game.obj(bike(b)).position(), scene_positions[b]) << c.name << " bike " << b;
            }
        }
        if (c.bike >= 0) {
            // The bike takes the start pose with the level's index, not its own: bike 0 on level 4
            // stands at Start5.
            EXPECT_EQ(game.obj(bike(c.bike)).position(), game.obj(start(c.level)).position()) << c.name;
        }
        EXPECT_THAT(game.log(), Contains("cONTROL :0")) << c.name;
    }
}

TEST(FreePlayScene, LevelOneMovesTheBikeButKeepsItsRotation) {
    FreePlayWorld game;
    store_choices(game, {1, 0, 1, std::nullopt});
    game.world();
    game.open("Completeplayer");
    engine::GameObject& ride = game.obj(bike(1));
    EXPECT_EQ(ride.position(), game.obj(start(1)).position());
    // Only the position comes from the start pose on this level; the later levels also turn the
    // bike, as the next test shows.
    EXPECT_LT(engine::angle_between(ride.rotation(), engine::Quat::identity()), 0.01f);
}

TEST(FreePlayScene, LaterLevelsTurnTheBikeByThePreviousFrameTime) {
    struct Case {
        int fps;
        // The share of the turn is 35 times the frame time, capped at 1: 35/50 = 0.7, 35/60 =
        // 0.583, and 35/30 = 1.17, which becomes 1.
        float fraction;
    } cases[] = {{50, 0.7f}, {60, 35.0f / 60}, {30, 1.0f}};
    for (const Case& c : cases) {
        FreePlayWorld game(c.fps);
        store_choices(game, {0, 0, 3, std::nullopt});
        game.open("Completeplayer");
        engine::GameObject& ride = game.obj(bike(0));
        // The controller stands unturned and level 3's start faces along the track.
        ASSERT_LT(engine::angle_between(game.obj("Controller").rotation(), engine::Quat::identity()), 0.01f);
        const float yaw = game.obj(start(3)).euler().y;
        ASSERT_GT(yaw, 90);
        EXPECT_NEAR(ride.euler().y, yaw * c.fraction, 0.05f) << c.fps << " fps";
        EXPECT_EQ(ride.position(), game.obj(start(3)).position());
        EXPECT_TRUE(ride.active_self());
    }
}

TEST(FreePlayScene, StoredBikeOutsideTheSceneIsLoggedAndTheLevelStillShows) {
    FreePlayWorld game;
    // The scene has two bikes, so index 7 names none. The environment and level must still come
    // up, with the failure costing only the bike.
    store_choices(game, {7, 0, 2, std::nullopt});
    game.open("Completeplayer");
    EXPECT_TRUE(game.active("World/Environments/City"));
    EXPECT_TRUE(game.active(level_root(2)));
    EXPECT_FALSE(game.active(bike(0)));
    EXPECT_FALSE(game.active(bike(1)));
    std::vector<std::string> lines = game.log();
    // Exactly two lines: the error comes second and is logged once.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_THAT(lines[1], HasSubstr("error: MainMenuController.Awake: "));
    // The scene runs on.
    game.world().frame();
    game.press("Canvas/GamePlay/Pause");
    EXPECT_EQ(game.world().time_scale(), 0);
}

TEST(FreePlayScene, StoredControlIsOnlyLoggedAndTheSwitchShowsOrHidesTheRidingButtons) {
    FreePlayWorld game;
    store_choices(game, {std::nullopt, std::nullopt, std::nullopt, 2});
    game.open("Completeplayer");
    EXPECT_THAT(game.log(), Contains("cONTROL :2"));
    const std::string buttons = "Canvas/GamePlay/ControlButtons";
    // The stored control of 2 reaches the log but leaves the buttons showing; only the switch in
    // the settings hides them.
    EXPECT_TRUE(game.active(buttons));

    game.press("Canvas/GamePlay/Settings");
    game.press("Canvas/Setting/Controls");
    game.press("Canvas/Control/Device");
    EXPECT_FALSE(game.active(buttons));
    EXPECT_FALSE(game.active("Canvas/Control"));
    // The control panel closed itself with the last press, so the operation is run by name instead
    // of through a button.
    game.call<freeplay::MainMenuController>("Buttoncontrol");
    EXPECT_TRUE(game.active(buttons));
}

TEST(FreePlayScene, PauseResumeAndRestart) {
    FreePlayWorld game;
    game.open("Completeplayer");
    game.world().frame();
    game.press("Canvas/GamePlay/Pause");
    EXPECT_EQ(game.world().time_scale(), 0);
    EXPECT_TRUE(game.active("Canvas/Pause"));
    EXPECT_FALSE(game.active("Canvas/GamePlay"));
    game.press("Canvas/Pause/Resume");
    EXPECT_EQ(game.world().time_scale(), 1);
    EXPECT_TRUE(game.active("Canvas/GamePlay"));

    game.press("Canvas/GamePlay/Pause");
    game.press("Canvas/Pause/Restart");
    // Time runs again as soon as Restart is pressed, before the scene has been loaded anew.
    EXPECT_EQ(game.world().time_scale(), 1);
    // Empties the record of loads, so that what the next frame adds is the restart's load alone.
    game.world().take_loads();
    game.world().frame();
    EXPECT_EQ(game.world().take_loads(), std::vector<std::string>{"Completeplayer"});
    EXPECT_TRUE(game.active("Canvas/GamePlay"));
}

TEST(FreePlayScene, PauseThenExitRunsTheMainMenuAtFullSpeed) {
    FreePlayWorld game;
    game.open("Completeplayer");
    game.world().frame();
    game.press("Canvas/GamePlay/Pause");
    game.press("Canvas/Pause/Menu");
    game.world().frame();
    EXPECT_EQ(game.world().scene_name(), "MainMenu");
    EXPECT_EQ(game.world().time_scale(), 1);
    // Game time must move on in the menu: a time scale left at 0 by the pause would freeze it.
    const double before = game.world().game_time();
    game.world().frame();
    EXPECT_GT(game.world().game_time(), before);
}

}  // namespace
