// Each career race scene plays its own music, following the stored music switch
// frame by frame (off until a music switch has written it).

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "../race/race_world.h"
#include "platform/engine/audio.h"
#include "progress/keys.h"
#include "support/scene_access.h"

namespace {

using race_test::json;
using race_test::RaceWorld;

// Collects each scene's clip in a set: a size of three at the end proves that no two scenes share
// a tune.
TEST(RaceMusic, EachRaceSceneFollowsTheStoredMusicSwitchWithItsOwnTune) {
    std::set<std::string> tunes;
    for (const char* scene : {"GamePlay", "Track02", "Track03"}) {
        // The setting is written through the callback given to the constructor, so the music is
        // already on when the first frame is checked.
        RaceWorld race([](store::PreferenceStore& s) { progress::keys::MusicSetting.write(s, 1); }, scene);
        race.frames(1);
        EXPECT_EQ(race.value("get BackGroundSound.audio"), json::parse(R"({"playing":true,"volume":1})")) << scene;
        tunes.insert(testing_support::object_at(race.world(), "RaceMusic").get_component<engine::AudioSource>()->clip);
        const json sounds = race.value("sounds");
        // Other sounds may start with the scene, so only the music's entries are counted.
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "RaceMusic"), 1) << scene << ": " << sounds.dump();

        race.ok("pref-set int MusicSetting 0");
        race.frames(1);
        EXPECT_EQ(race.value("get BackGroundSound.audio").at("playing"), false) << scene;
        race.ok("pref-set int MusicSetting 1");
        // Three frames, because a follower that restarted the clip each frame would list it three
        // times. The start checked earlier is no longer in the list.
        race.frames(3);
        EXPECT_EQ(race.value("get BackGroundSound.audio").at("playing"), true) << scene;
        EXPECT_EQ(race.value("sounds"), json::parse(R"(["RaceMusic"])")) << scene << ": started once, not every frame";
    }
    EXPECT_EQ(tunes.size(), 3u);
}

// No callback here, so the key is absent: the music must neither be playing nor have been started
// once.
TEST(RaceMusic, SilentUntilAMusicSwitchHasWrittenTheSetting) {
    RaceWorld race;
    race.frames(2);
    EXPECT_EQ(race.value("get BackGroundSound.audio").at("playing"), false);
    EXPECT_EQ(race.value("get BackGroundSound.play"), 0);
}

}  // namespace
