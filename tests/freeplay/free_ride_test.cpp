// The free-play ride ridden with its buttons or the riding inputs: the bike
// moves round the ride's track, laps and checkpoints count real riding, the
// ride ends once when the lap timer runs out, and a display reads it as a race
// of one.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "freeplay/free_ride.h"
#include "freeplay_world.h"
#include "progress/keys.h"
#include "race/check_points.h"
#include "race/race_world.h"
#include "platform/racekit/lap_records.h"
#include "race/time_counter.h"
#include "app/frontend/race_result.h"
#include "freeplay/main_menu_controller.h"
#include "platform/racekit/race_view.h"

namespace {

using freeplay_test::FreePlayWorld;

constexpr const char* kBike = "World/Levels/Level1/StarterBike";
const std::string kButtons = "Canvas/GamePlay/ControlButtons/";

// Opens the free-play scene and runs its first frame, so a test starts with the scene already
// under way.
struct Ride {
    Ride() {
        game.open("Completeplayer");
        game.world().frame();
    }
    // Counts 60 frames to the second, which matches the default rate of FreePlayWorld; a world
    // built at another rate would need another factor. Fractions of a frame are dropped, so 0.5
    // runs 30 frames.
    void seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60); ++i) game.world().frame();
    }
    // Looked up afresh on each call, and throws when the scene holds no such component, so it
    // can't be used once the menu scene has replaced the ride.
    freeplay::FreeRide& ride() { return game.component<freeplay::FreeRide>(); }
    FreePlayWorld game;
};

TEST(FreeRide, TheRidingButtonsRideTheBike) {
    Ride r;
    engine::GameObject& bike = r.game.obj(kBike);
    const engine::Vec3 start = bike.position();
    r.seconds(2);
    EXPECT_EQ(bike.position(), start) << "the throttle starts closed (a console's resting throttle is nobody asking)";

    // Lines changed on the first straight.
    r.game.press(kButtons + "Throttle");
    r.seconds(1);
    // Lines are compared with the one the bike holds here, not with a fixed offset. Left adds 3,
    // then two Rights take off 6, which ends at line - 3.
    const float line = r.ride().state().lateral;
    r.game.press(kButtons + "Left");
    r.seconds(1);
    EXPECT_NEAR(r.ride().state().lateral, line + 3, 0.01) << "a quarter of the track's width";
    r.game.press(kButtons + "Right");
    r.game.press(kButtons + "Right");
    r.seconds(2);
    EXPECT_NEAR(r.ride().state().lateral, line - 3, 0.01);
    r.seconds(4);
    EXPECT_GT(bike.position().z, start.z + 60);
    EXPECT_GE(std::stoi(r.game.text("Canvas/GamePlay/Speed")), 60);

    r.game.press(kButtons + "Brake");
    r.seconds(5);
    EXPECT_EQ(r.game.text("Canvas/GamePlay/Speed"), "0 km/h");
    const engine::Vec3 stopped = bike.position();
    r.seconds(1);
    // Compared exactly: a bike braked to rest must not creep by any amount.
    EXPECT_EQ(bike.position(), stopped);
}

// The console's `input throttle 1`, at the value the throttle rests at, rides;
// a riding button takes over again.
TEST(FreeRide, TheConsolesThrottleGivenOutrightRidesEvenAtItsRestingValue) {
    race_test::RaceWorld r({}, "Completeplayer");
    // A second with no input given, so that the start position is read from a bike at rest in a
    // running scene.
    r.frames(60);
    engine::GameObject& bike = r.object(kBike);
    const engine::Vec3 start = bike.position();
    r.ok("input throttle 1");
    r.frames(2 * 60);
    EXPECT_GT(bike.position().z, start.z + 5);
    r.ok("click " + kButtons + "Brake");
    r.frames(5 * 60);
    EXPECT_EQ(r.object("Canvas/GamePlay/Speed").get_component<engine::Label>()->text, "0 km/h") << "the button rides again";
}

TEST(FreeRide, LapsAndTheCheckpointRingCountRealRidingAndTheBestLapIsKept) {
    struct Case {
        float stored;  // the best time stored before the ride; 0: none
        bool beaten;
    };
    // Laps here take between 30 and 42 seconds. With nothing stored any lap is a best, 300 is
    // beaten by the first lap, and 20 is out of reach and must survive the ride.
    for (Case c : {Case{0, true}, Case{300, true}, Case{20, false}}) {
        FreePlayWorld game;
        if (c.stored > 0) progress::keys::BestTime.write(game.store(), c.stored);
        game.open("Completeplayer");
        // A lap is timed from when the bike sets off, not from when the ride began.
        for (int i = 0; i < 5 * 60; ++i) game.world().frame();
        game.press(kButtons + "Throttle");
        freeplay::FreeRide& ride = game.component<freeplay::FreeRide>();
        // With the 5 seconds of standing and the 55 ridden below, the whole run is 105 seconds,
        // which stays inside the ride's clock of about 120.
        for (int i = 0; i < 45 * 60; ++i) game.world().frame();
        ASSERT_EQ(ride.laps, 1);
        // A lap clock that also counted the 5 seconds of standing would add them to this first
        // lap.
        EXPECT_LT(ride.best_lap, 42) << "the first lap, timed from the start";
        for (int i = 0; i < 55 * 60; ++i) game.world().frame();
        ASSERT_GE(ride.laps, 2) << c.stored;
        EXPECT_EQ(game.text("Canvas/LapTimer/Lap"), std::to_string(ride.laps + 1));
        // Three checkpoints round the lap, each passed by riding through it.
        EXPECT_GE(game.obj(kBike).get_component<race::CheckPoints>()->count, 3 * ride.laps);
        EXPECT_GT(ride.best_lap, 30);
        EXPECT_LT(ride.best_lap, 42);
        const float best = progress::keys::BestTime.read(game.store());
        // The stored time is replaced only when the ride's best is lower: 300 gives way to the new
        // lap, while 20 stays as it was.
        EXPECT_FLOAT_EQ(best, c.beaten ? ride.best_lap : c.stored) << c.stored;
        EXPECT_EQ(game.text("Canvas/LapTimer/Best"), race::clock_text(best)) << c.stored;
    }
}

TEST(FreeRide, WhenTheClockRunsOutTheRideEndsOnceAndShowsTheWayBack) {
    Ride r;
    r.game.press(kButtons + "Throttle");
    // The clock runs for 120 seconds. 119 and the opening frame fall just short of it, and the 3
    // seconds that follow carry the ride past its end.
    r.seconds(119);
    EXPECT_FALSE(r.game.active("Canvas/RideOver"));
    r.seconds(3);
    EXPECT_TRUE(r.ride().over());
    EXPECT_TRUE(r.game.active("Canvas/RideOver"));
    const freeplay::FreeRide& ride = r.ride();
    EXPECT_EQ(r.game.text("Canvas/RideOver/Summary"),
              "Laps: " + std::to_string(ride.laps) + "   Best lap: " + racekit::time_text(ride.best_lap));
    r.game.press(kButtons + "Throttle");  // the ride is over
    r.seconds(10);
    EXPECT_EQ(r.game.text("Canvas/GamePlay/Speed"), "0 km/h");
    std::vector<std::string> lines = r.game.log();
    // Counted ten seconds after the end, so a message repeated on later frames would be caught.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "GAME OVER"), 1);

    r.game.press("Canvas/RideOver/Menu");
    // The button only asks for the menu scene; the switch shows after a frame has run.
    r.game.world().frame();
    EXPECT_EQ(r.game.world().scene_name(), "MainMenu");
}

TEST(FreeRide, TheRidingInputsRideAsInARaceUntilAButtonIsPressed) {
    Ride r;
    engine::Input& in = r.game.world().input();
    in.set_throttle(0);  // as a front end holds it before the key goes down
    r.seconds(1);
    in.set_throttle(1);
    r.seconds(4);
    EXPECT_GT(r.ride().state().speed * racekit::kKmh, 50) << "the throttle held opens it";
    const float line = r.ride().state().lateral;
    in.set_steer(1);
    r.seconds(0.5f);
    in.set_steer(0);
    r.seconds(1);
    // Steering held for half a second moves the bike sideways by half of kLineSpeed. The second
    // ridden with the steering back at 0 shows that the new line is held and not sprung back.
    EXPECT_NEAR(r.ride().state().lateral, line + 0.5f * racekit::kLineSpeed, 0.1) << "the line the steering left";
    in.set_throttle(0);
    in.set_brake(1);
    r.seconds(5);
    EXPECT_EQ(r.ride().state().speed, 0);

    // A riding button takes over from the inputs, held as they are.
    in.set_brake(0);
    in.set_throttle(1);
    r.seconds(1);
    // The throttle input stays at 1 from here on, so the bike can come to rest only if the pressed
    // button outranks it.
    r.game.press(kButtons + "Brake");
    r.seconds(3);
    EXPECT_EQ(r.ride().state().speed, 0);
}

TEST(FreeRide, ADisplayReadsTheRideAsARaceOfOneAgainstTheClock) {
    Ride r;
    r.game.press(kButtons + "Throttle");
    r.seconds(10);
    racekit::RaceView view;
    ASSERT_TRUE(racekit::read_race_view(r.game.world(), view));
    EXPECT_EQ(view.state, racekit::RaceState::Racing);
    // Ten of the clock's 120 seconds are used up.
    EXPECT_NEAR(view.time_left, 110, 1);
    EXPECT_EQ(view.track.name, "Hill Run");
    EXPECT_GT(view.track.points.size(), 3u);
    ASSERT_EQ(view.racers.size(), 1u);
    const racekit::RacerView& me = view.racers[0];
    const engine::Vec3 bike = r.game.obj(kBike).position();
    EXPECT_TRUE(me.player);
    EXPECT_FLOAT_EQ(me.x, bike.x);
    EXPECT_FLOAT_EQ(me.z, bike.z);
    // The lap shown is the one being ridden, counted from 1, so it is one more than the laps
    // completed.
    EXPECT_EQ(me.lap, 1);
    EXPECT_NEAR(me.speed, r.ride().state().speed * racekit::kKmh, 0.01);
    // The throttle was opened with the button and no input was set, so the view reports what the
    // ride is using and not the raw input.
    EXPECT_EQ(view.player.throttle, 1);
    EXPECT_TRUE(view.player.corner_ahead);

    r.game.call<freeplay::MainMenuController>("PauseGame");
    // The view is a snapshot: it has to be read again after each change of state.
    ASSERT_TRUE(racekit::read_race_view(r.game.world(), view));
    EXPECT_EQ(view.state, racekit::RaceState::Paused);
    r.game.call<freeplay::MainMenuController>("ReleaseGame");

    // No frame ran during the pause, so the clock stands at 10 seconds and these 112 take it to
    // 122, past the end.
    r.seconds(112);
    ASSERT_TRUE(racekit::read_race_view(r.game.world(), view));
    EXPECT_EQ(view.state, racekit::RaceState::Complete);
    EXPECT_EQ(view.time_left, 0);
    EXPECT_EQ(view.racers[0].lap, r.ride().laps + 1);
    frontend::RaceResult result;
    // A complete state alone doesn't make a race result: the reader declines a free ride even
    // though the view says it has ended.
    EXPECT_FALSE(frontend::read_race_result(r.game.world(), view, result)) << "the ride-over panel says how it went";
}

}  // namespace
