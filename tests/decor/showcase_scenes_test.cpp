// The showcase scenes, outside the build list: each loads cleanly, and each of
// its components answers the console and does what it is for.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "../race/race_world.h"
#include "platform/engine/scene_catalog.h"
#include "platform/racekit/race_track.h"

namespace {

using race_test::json;
using race_test::RaceWorld;

const char* const kShowcases[] = {"AudioShowcase", "CameraShowcase", "DecorationShowcase"};

float yaw(RaceWorld& w, const std::string& path) { return w.value("find " + path)["euler"][1].get<float>(); }

engine::Vec3 position(RaceWorld& w, const std::string& path) {
    json p = w.value("find " + path)["position"];
    return {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
}

// Which of the cameras are on, in order.
std::vector<bool> cameras_on(RaceWorld& w) {
    std::vector<bool> on;
    for (const json& cam : w.value("get Cameracontroller.mycameras")) on.push_back(cam["enabled"].get<bool>());
    return on;
}

TEST(Showcases, ListedOutsideTheBuildAndLoadedWithoutAWarning) {
    RaceWorld w({}, "MainMenu");
    const json scenes = w.value("scenes");
    for (const char* name : kShowcases) {
        EXPECT_NE(std::find(scenes.begin(), scenes.end(), json{{"name", name}, {"build", nullptr}}), scenes.end())
            << name;
        w.ok(std::string("load ") + name);
        w.frames(3);
        EXPECT_EQ(w.value("scene"), name);
        for (const std::string& line : w.log())
            EXPECT_TRUE(line.rfind("warning:", 0) != 0 && line.rfind("error:", 0) != 0) << name << ": " << line;
    }
}

TEST(CameraShowcase, EachPressSwitchesCameraAndTheNewOneChasesTheBikeRoundTheTrack) {
    RaceWorld w({}, "CameraShowcase");
    w.frames(1);
    EXPECT_EQ(w.value("get Cameracontroller.Active"), 0);
    EXPECT_EQ(cameras_on(w), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(w.value("get Cameracontroller.cameraTarget")["path"], "Bike");
    const auto* track = w.world().find_component<racekit::RaceTrack>();
    ASSERT_TRUE(track && track->valid());
    EXPECT_EQ(track->track_name, "Hill Run");  // the free ride's own

    w.ok("click Canvas/CameraButton");
    EXPECT_EQ(cameras_on(w), (std::vector<bool>{false, true, false}));
    // Round a whole lap and on, through every corner: the bike is where its
    // rider is on the track, and the camera it switched to stays on its tail.
    engine::Vec3 before = position(w, "Bike");
    float ridden = 0;
    for (int second = 0; second < 60; second += 5) {
        w.frames(5 * 60);
        const engine::Vec3 bike = position(w, "Bike"), cam = position(w, "Cameras/Chase");
        const json ride = w.value("get Racer.ride");
        const engine::Vec3 on_track = track->pose(ride["distance"], ride["lateral"]).position;
        EXPECT_LT((bike - on_track).length(), 1e-3) << second;
        EXPECT_GT((bike - before).length(), 20) << second;              // it rides on
        EXPECT_NEAR(std::hypot(cam.x - bike.x, cam.z - bike.z), 6, 1e-3) << second;  // dist behind
        EXPECT_NEAR(cam.y, bike.y + 2, 0.05) << second;                  // at height
        before = bike;
        ridden = ride["distance"];
    }
    EXPECT_GT(ridden, track->length());

    w.ok("click Canvas/CameraButton");
    EXPECT_EQ(cameras_on(w), (std::vector<bool>{false, false, true}));
    w.ok("click Canvas/CameraButton");
    EXPECT_EQ(cameras_on(w), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(w.value("get Cameracontroller.Active"), 0);
}

TEST(DecorationShowcase, SpinnerScatterRootAndTheTestCar) {
    // The scene lists what the scattering tool made; the game keeps none of it.
    std::ifstream in(engine::default_scenes_dir() + "/DecorationShowcase.json");
    const json scene = json::parse(in);
    size_t listed = 0;
    for (const json& o : scene["objects"])
        if (o["name"] == "Scenery") listed = o["components"][0]["scatteredObjects"].size();
    EXPECT_EQ(listed, 2u);
    RaceWorld w({}, "DecorationShowcase");
    EXPECT_EQ(w.value("get ScatterRoot.scatteredObjects"), json::array());

    w.frames(1);
    const float spun = yaw(w, "Spinner");
    w.frames(30);
    EXPECT_NEAR(yaw(w, "Spinner") - spun, 50, 1e-3);

    const json idle = json::parse(R"({"enabled":true,"motorTorque":0,"brakeTorque":0,"steerAngle":0})");
    const json driving = json::parse(R"({"enabled":true,"motorTorque":400,"brakeTorque":0,"steerAngle":0})");
    w.frames(10);
    EXPECT_EQ(w.value("get carScript.wheelRR"), idle);
    w.ok("input key space");
    w.frames(5);
    EXPECT_EQ(w.value("get carScript.wheelRR"), driving);
    EXPECT_EQ(w.value("get carScript.wheelRL"), driving);
    EXPECT_EQ(w.value("find TestCar/WheelFL")["wheel"], idle);  // rear-wheel drive
}

TEST(DecorationShowcase, TheGlobeRollsWithAndWithoutTouchAndTheTurntableSpringsBack) {
    RaceWorld w({}, "DecorationShowcase");
    w.frames(1);
    // Without touch: 15 x 3 = 45 degrees a second at full stick; a fast swipe is capped at 250.
    w.ok("input axis Horizontal 1");
    float before = yaw(w, "Globe");
    w.frames(60);
    EXPECT_NEAR(yaw(w, "Globe") - before, 45, 1e-2);
    w.ok("input touch supported true");
    w.ok("input touch move 30 40");
    before = yaw(w, "Globe");
    w.frames(1);
    EXPECT_NEAR(yaw(w, "Globe") - before, 250.0f / 60, 1e-3);

    // Dragged 100 pixels left: towards a yaw of 110; let go: it eases back to rest.
    w.ok("input mouse down 400");
    w.frames(1);
    w.ok("input mouse move 300");
    w.frames(60);
    EXPECT_NEAR(yaw(w, "Turntable"), 110, 0.5);
    w.ok("input mouse up");
    w.frames(120);
    const float rest = yaw(w, "Turntable");
    EXPECT_GE(rest, 90);
    EXPECT_LE(rest, 102);
    w.frames(30);
    EXPECT_EQ(yaw(w, "Turntable"), rest);
}

TEST(AudioShowcase, MusicFollowsItsSwitchAndTheSoundSwitchPausesAllAudio) {
    RaceWorld w({}, "MainMenu");  // whose sound handler goes with it
    const std::pair<const char*, const char*> session[] = {
        {"frame 1", "ok"},
        {"load AudioShowcase", "ok"},
        {"sounds", R"(ok ["BackGroundMusic"])"},  // the menu's
        // The music switch writes its setting at start; the music follows it.
        {"frame 1", "ok"},
        {"pref MusicSetting", R"(ok {"type":"int","value":1})"},
        {"get BackGroundSound.audio", R"(ok {"playing":true,"volume":1})"},
        {"click Canvas/MusicOn", "ok"},
        // With no sound handler the switch only stores it; the music stops on its next frame.
        {"get BackGroundSound.audio", R"(ok {"playing":true,"volume":1})"},
        {"frame 1", "ok"},
        {"get BackGroundSound.audio", R"(ok {"playing":false,"volume":1})"},
        {"click Canvas/MusicOff", "ok"},
        {"frame 1", "ok"},
        {"get BackGroundSound.audio", R"(ok {"playing":true,"volume":1})"},
        // No sound handler in this scene: the sound switch pauses every source, music too.
        {"click Canvas/SoundOn", "ok"},
        {"pref SoundSetting", R"(ok {"type":"int","value":0})"},
        {"audio", R"(ok {"paused":true,"masterVolume":1})"},
        {"click Canvas/SoundOff", "ok"},
        {"audio", R"(ok {"paused":false,"masterVolume":1})"},
        {"sounds", R"(ok ["Music","Music"])"},
        {"click Canvas/HornButton", "ok"},
        {"sounds", R"(ok ["Horn"])"},
    };
    for (const auto& [line, reply] : session) EXPECT_EQ(w.run(line), reply) << line;
}

}  // namespace
