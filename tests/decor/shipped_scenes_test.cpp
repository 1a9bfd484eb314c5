// The race scenes and the free-play ride as shipped, with their intro and finish
// cameras, minimap, crowd, dressed rider, lap timer and checkpoints: each piece
// live once the scene runs, and none of them cluttering the terminal screen.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/scene_access.h"
#include "../race/race_world.h"
#include "app/frontend/race_strip.h"
#include "app/frontend/widget_layout.h"
#include "app/frontend/player_session.h"
#include "app/terminal/race_screen.h"
#include "platform/engine/animator.h"
#include "platform/engine/camera.h"
#include "platform/engine/renderer.h"
#include "platform/engine/widgets.h"
#include "platform/racekit/race_view.h"
#include "race/time_counter.h"
#include "platform/engine/world.h"
#include "platform/store/preference_store.h"
#include "progress/keys.h"
#include "race/check_points.h"
#include "race/ending_cam.h"
#include "race/ik_for_hands.h"
#include "race/starting_cam.h"
#include "app/game.h"

namespace {

using engine::IKGoal;
using race_test::RaceWorld;

// Keeps only lines that begin with a fault prefix; rfind with position 0 matches at the start
// alone, so the word further into a line does not count. Callers compare the result with an empty
// vector, which makes a failure print the offending lines.
std::vector<std::string> faults(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& l : lines)
        if (l.rfind("error:", 0) == 0 || l.rfind("warning:", 0) == 0) out.push_back(l);
    return out;
}

float fov(engine::GameObject& o) { return o.get_component<engine::Camera>()->field_of_view; }

// How closely the camera's forward axis points at the spot: 1 = dead on.
float aim(const engine::GameObject& cam, const engine::Vec3& spot) {
    // The dot product of two unit vectors is the cosine of the angle between them, so the 0.999
    // used below allows about 2.6 degrees off target.
    return engine::dot(cam.rotation() * engine::Vec3{0, 0, 1}, (spot - cam.position()).normalized());
}

// Pairs a scene with the name of the node under Track that holds its crowd.
struct RaceScene {
    const char* scene;
    const char* circuit;
};

class ShippedRaceScene : public ::testing::TestWithParam<RaceScene> {
protected:
    // For the GamePlay scene, crowd(0) gives "Track/CityCircuit/Crowd/Fan0".
    std::string crowd(int fan) const {
        return std::string("Track/") + GetParam().circuit + "/Crowd/Fan" + std::to_string(fan);
    }
};

TEST_P(ShippedRaceScene, IntroShotGlidesToThePlayerAndTheTerminalShowsOnlyTheRaceScreen) {
    RaceWorld race({}, GetParam().scene);
    race.frames(2);
    engine::GameObject& cam1 = race.object("Cameras/cam1");
    engine::GameObject* player = race.world().find_with_tag("Player");
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(cam1.active_in_hierarchy());
    // The offset is added in world axes, not turned with the player.
    engine::Vec3 goal = player->position() + engine::Vec3{-2, 1, 4};
    EXPECT_NEAR((cam1.get_component<race::StartingCam>()->new_pos - goal).length(), 0, 1e-4f);
    // Distance and view angle are taken before the glide as baselines for the checks after it.
    float far = (cam1.position() - goal).length();
    float wide = fov(cam1);

    race.frames(40);
    // Less than a hundredth of the starting distance may remain: from 50 units away, under 0.5.
    EXPECT_LT((cam1.position() - goal).length(), far * 0.01f);
    EXPECT_GT(aim(cam1, player->position()), 0.999f);
    EXPECT_LT(fov(cam1), wide);  // closing in on 30 degrees

    // The placed pieces add nothing to draw.
    frontend::PlayerSession session(race.world(), "terminal");
    // A widget whose path starts anywhere but Canvas/ would mean a camera, fan or other placed
    // piece had reached the terminal layout.
    for (const frontend::Widget& w : session.layout().widgets)
        EXPECT_EQ(w.object->path().rfind("Canvas/", 0), 0u) << w.object->path();
    EXPECT_EQ(faults(race.log()), std::vector<std::string>{});
}

TEST_P(ShippedRaceScene, MinimapFollowsCrowdTakesTurnsRiderWearsTheStoredOutfit) {
    // Character 3 is stored through the setup hook, and the rider must later wear entry 3 of
    // character_materials.
    RaceWorld race([](store::PreferenceStore& s) { progress::keys::CurrentCharacter.write(s, 3); }, GetParam().scene);
    race.frames(2);
    engine::GameObject* player = race.world().find_with_tag("Player");
    ASSERT_NE(player, nullptr);
    engine::Vec3 lens = race.object("MiniMapCamera/Lens").position();
    // The minimap lens hangs 120 units straight above the player.
    EXPECT_NEAR((lens - (player->position() + engine::Vec3{0, 120, 0})).length(), 0, 1e-3f);

    auto fan = [&](int i) -> engine::Animator& { return *race.object(crowd(i)).get_component<engine::Animator>(); };
    EXPECT_TRUE(fan(0).enabled());
    EXPECT_FALSE(fan(1).enabled());
    // Full weight puts the cheering fan's hand on its own PomRight object, wherever that stands.
    EXPECT_EQ(fan(0).goal(IKGoal::RightHand).position_weight, 1);
    EXPECT_NEAR((fan(0).goal(IKGoal::RightHand).position - race.object(crowd(0) + "/PomRight").position()).length(), 0,
                1e-4f);
    // 302 frames are five seconds at 60 a second plus two to spare, enough for the turn to pass
    // from fan 0 to fan 1.
    race.frames(5 * 60 + 2);
    EXPECT_FALSE(fan(0).enabled());
    EXPECT_TRUE(fan(1).enabled());
    EXPECT_EQ(fan(1).state(), 1);

    engine::GameObject& rider = *player->find_child("Rider");
    EXPECT_EQ(rider.get_component<engine::SkinnedMeshRenderer>()->material, race.flow().character_materials.at(3));
    auto& anim = *rider.get_component<engine::Animator>();
    // The hand's target is a child of the rider's IK node, so the goal is checked against the
    // object's position and not a fixed number.
    engine::GameObject& handle = *rider.find_child("IK")->find_child("HandleRight");
    for (IKGoal g : {IKGoal::LeftFoot, IKGoal::RightFoot, IKGoal::LeftHand, IKGoal::RightHand})
        EXPECT_EQ(anim.goal(g).position_weight, 1) << static_cast<int>(g);
    EXPECT_NEAR((anim.goal(IKGoal::RightHand).position - handle.position()).length(), 0, 1e-4f);
    EXPECT_EQ(anim.look_at_weight(), 1);

    // The weights follow this flag each frame, so a single frame must release all four limbs and
    // the gaze.
    rider.get_component<race::IKforHands>()->ik_active = false;
    race.frames(1);
    for (IKGoal g : {IKGoal::LeftFoot, IKGoal::RightFoot, IKGoal::LeftHand, IKGoal::RightHand})
        EXPECT_EQ(anim.goal(g).position_weight, 0) << static_cast<int>(g);
    EXPECT_EQ(anim.look_at_weight(), 0);
    EXPECT_EQ(faults(race.log()), std::vector<std::string>{});
}

TEST_P(ShippedRaceScene, FinishShotZoomsOnThePlayer) {
    RaceWorld race({}, GetParam().scene);
    race.to_racing();
    engine::GameObject& cam = race.object("Cameras/CinmaticEffecctCam");
    EXPECT_FALSE(cam.active_in_hierarchy());
    // Read while the camera is still inactive, so it is the view angle before any zoom.
    float before = fov(cam);
    race.ok("race finish 1");
    race.frames(30);
    engine::GameObject* player = race.world().find_with_tag("Player");
    ASSERT_TRUE(cam.active_in_hierarchy());
    EXPECT_EQ(cam.get_component<race::EndingCam>()->target.get(), player);
    EXPECT_GT(aim(cam, player->position()), 0.999f);
    // The player stands within 30 units: the view narrows towards 30 degrees.
    ASSERT_LT((player->position() - cam.position()).length(), 30);
    EXPECT_LT(fov(cam), before);
    // After 30 frames the zoom is still on its way, so the limit of 30 is not yet reached.
    EXPECT_GT(fov(cam), 30);

    // Works out to 600 / 2 + 60 = 360 frames, six seconds at 60 a second, run only to see that the
    // rest of the finish logs no fault.
    race.frames(2 * 60 * 5 / 2 + 60);
    EXPECT_EQ(faults(race.log()), std::vector<std::string>{});
}

// The last argument names each run after its scene; gtest needs these names to be unique and free
// of punctuation.
INSTANTIATE_TEST_SUITE_P(Career, ShippedRaceScene,
                         ::testing::Values(RaceScene{"GamePlay", "CityCircuit"}, RaceScene{"Track02", "DesertCircuit"},
                                           RaceScene{"Track03", "MountainCircuit"}),
                         [](const auto& info) { return std::string(info.param.scene); });

// The free-play ride over an in-memory store, its first frame run.
class FreePlayRide {
public:
    // The order matters: preferences go in first so the scene finds them when it starts, and the
    // game services are added before the scene that uses them is loaded. An empty prefs function
    // is skipped.
    explicit FreePlayRide(const std::function<void(store::PreferenceStore&)>& prefs = {}) {
        if (prefs) prefs(*store);
        app::add_game_services(world);
        world.switch_scene_now("Completeplayer");
        world.frame();
    }
    engine::GameObject& obj(const std::string& path) { return testing_support::object_at(world, path); }
    std::string text(const std::string& path) { return testing_support::label_text(world, path); }
    engine::GameObject& checkpoint(int i) { return obj("World/CheckpointRing/CP" + std::to_string(i)); }
    // The physics step finds the bike inside the checkpoint's box.
    void ride_through(engine::GameObject& bike, int i) {
        // Puts the bike at the checkpoint's very centre; the one frame that follows is what
        // registers the pass.
        bike.set_position(checkpoint(i).position());
        world.frame();
    }

    // Declared before world because world is built from *store; members are also destroyed in
    // reverse, so the store outlives the world.
    std::unique_ptr<store::PreferenceStore> store = store::PreferenceStore::in_memory();
    engine::World world{*store};
};

// The lap timer counts down unseen; the ride's one HUD says what it counts.
TEST(FreePlayScene, TheHudSaysWhatTheLapTimerCountsOnceWithTheRidingButtonsBesideTheTrack) {
    // 75.9 seconds is 1 minute 15.9: the scene's label drops the fraction and shows 01:15, while
    // the HUD line below keeps it as 1:15.9.
    FreePlayRide ride([](store::PreferenceStore& s) { progress::keys::BestTime.write(s, 75.9f); });
    engine::World& world = ride.world;
    EXPECT_EQ(ride.text("Canvas/LapTimer/Clock"), "01:59");
    EXPECT_EQ(ride.text("Canvas/LapTimer/Best"), "01:15");
    // A tick takes about 61 frames, so these 185 frames hold three ticks (183) but not a fourth
    // (244), and the clock goes from 01:59 to 01:56.
    for (int i = 0; i < 3 * 60 + 5; ++i) world.frame();  // a tick comes every second and a frame
    EXPECT_EQ(ride.text("Canvas/LapTimer/Clock"), "01:56");

    const race::TimeCounter& timer = *world.find_component<race::TimeCounter>();
    racekit::RaceView view;
    ASSERT_TRUE(racekit::read_race_view(world, view));
    // Guards the racers[0] lookups below.
    ASSERT_EQ(view.racers.size(), 1u);
    EXPECT_EQ(view.time_left, timer.time_left);
    EXPECT_EQ(terminal::clock_line(view), "1:56 left");
    EXPECT_EQ(terminal::best_line(view, view.racers[0]), "Best lap 1:15.9") << "the best the lap timer shows, 01:15";
    EXPECT_EQ(terminal::lap_line(view, view.racers[0]), "Laps done 0   Last lap -");

    frontend::Layout layout = frontend::lay_out(world);
    int riding_buttons = 0;
    for (const frontend::Widget& w : layout.widgets) {
        const std::string path = w.object->path();
        EXPECT_NE(path.rfind("Canvas/LapTimer/", 0), 0u) << path << ": said by the HUD";
        EXPECT_NE(path, "Canvas/GamePlay/Speed") << "said by the HUD";
        // From here on only the riding buttons are left; other widgets have had their two checks.
        if (path.rfind("Canvas/GamePlay/ControlButtons/", 0) != 0) continue;
        ++riding_buttons;
        // The map fills the columns below kMapColumns, so a button must start at that column or to
        // its right.
        EXPECT_GE(w.rect.x, terminal::kMapColumns) << path << " over the track";
    }
    // Without this count the loop would also pass if no riding button were laid out at all.
    EXPECT_EQ(riding_buttons, 4);
    EXPECT_EQ(faults(world.log().take()), std::vector<std::string>{});
}

TEST(FreePlayScene, EachRideableBikeCountsTheRingsCheckpoints) {
    struct Case {
        int selected_bike, selected_level;  // -1: nothing stored
        // The path of the bike expected to be live. Stored bikes count from 0 and object names
        // from 1, so selectedBike 1 means Bike2.
        const char* bike;
    } cases[] = {{-1, -1, "World/Levels/Level1/StarterBike"}, {0, 2, "World/Bikes/Bike1"}, {1, 1, "World/Bikes/Bike2"}};
    for (const Case& c : cases) {
        FreePlayRide ride([&](store::PreferenceStore& s) {
            // A value of -1 leaves the key unwritten, so the first case shows the default: the
            // starter bike of Level1.
            if (c.selected_bike >= 0) s.set_int("selectedBike", c.selected_bike);
            if (c.selected_level >= 0) s.set_int("selectedLevel", c.selected_level);
        });
        auto active = [&](int i) { return ride.checkpoint(i).active_self(); };
        engine::GameObject& bike = ride.obj(c.bike);
        ASSERT_TRUE(bike.active_in_hierarchy()) << c.bike;
        auto& points = *bike.get_component<race::CheckPoints>();
        // At the start only the first checkpoint of the ring is lit.
        EXPECT_TRUE(active(0)) << c.bike;
        EXPECT_FALSE(active(1)) << c.bike;

        ride.ride_through(bike, 0);
        EXPECT_EQ(points.count, 1) << c.bike;
        EXPECT_FALSE(active(0)) << c.bike;
        // The passed checkpoint goes dark in the same frame, but the next one is checked only
        // after one more.
        ride.world.frame();
        EXPECT_TRUE(active(1)) << c.bike;
        ride.ride_through(bike, 1);
        ride.ride_through(bike, 2);
        // count is the running total of passes, while index wraps: after the third checkpoint it
        // is back at 0 and count stays at 3.
        EXPECT_EQ(points.count, 3) << c.bike;
        EXPECT_EQ(points.index, 0) << c.bike;  // round to the first again
        ride.world.frame();
        EXPECT_TRUE(active(0)) << c.bike;
        EXPECT_EQ(faults(ride.world.log().take()), std::vector<std::string>{}) << c.bike;
    }
}

}  // namespace
