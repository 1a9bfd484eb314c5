#pragma once
// A shipped race scene run as the game runs it (ad controllers included),
// driven through the console, with the race's components at hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/console/console.h"
#include "app/game.h"
#include "platform/racekit/race_manager.h"
#include "platform/racekit/racer.h"
#include "progress/keys.h"
#include "race/race_startup.h"

namespace race_test {

using json = nlohmann::ordered_json;

// Frames of the intro at 60 fps: the intro routine starts in frame 1.
inline constexpr int kCam2Frame = 1 + 6 * 60;
inline constexpr int kCam3Frame = kCam2Frame + 4 * 60;
inline constexpr int kIkOffFrame = kCam3Frame + 4 * 60;
inline constexpr int kIntroEndFrame = kIkOffFrame + 5 * 60;
inline constexpr int kGoFrame = kIntroEndFrame + 60 + 3 * 60;

class RaceWorld {
public:
    using Prefs = std::function<void(store::PreferenceStore&)>;
    explicit RaceWorld(const Prefs& prefs = {}, const std::string& scene = "GamePlay", uint64_t seed = 7)
        : game_(options(scene, seed)), console_(game_) {
        if (prefs) prefs(game_.store());
        game_.start();
    }

    std::string run(const std::string& line) { return console_.handle(line).value_or("(no reply)"); }
    void ok(const std::string& line) { ASSERT_EQ(run(line), "ok") << line; }
    json value(const std::string& line) {
        std::string r = run(line);
        if (r.rfind("ok ", 0) != 0) {
            ADD_FAILURE() << line << " -> " << r;
            return nullptr;
        }
        return json::parse(r.substr(3));
    }
    void frames(int n) { ok("frame " + std::to_string(n)); }
    // Up to GO and a little riding.
    void to_racing() { frames(kGoFrame + 30); }
    // The player over the line in `position`, through the finish shot and the
    // race-complete panels to the closing interstitial.
    void finish(int position) {
        to_racing();
        ok("race finish " + std::to_string(position));
        frames(2 * 60 * 5 / 2 + 60);  // 2 s at scale 0.4, then 0.5 s and some
    }

    engine::World& world() { return game_.world(); }
    store::PreferenceStore& store() { return game_.store(); }
    race::RaceStartup& flow() { return race::RaceStartup::race_startup.deref(world()); }
    racekit::RaceManager& race() { return *racekit::RaceManager::of(world()); }
    engine::GameObject& object(const std::string& path) {
        engine::GameObject* o = world().find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    bool active(const std::string& path) { return object(path).active_in_hierarchy(); }
    json pref(const std::string& key) { return value("pref " + key); }
    std::vector<std::string> log() { return world().log().take(); }
    bool logged(const std::string& line) {
        auto all = world().log().all();
        return std::find(all.begin(), all.end(), line) != all.end();
    }
    std::vector<std::string> ad_calls() { return value("ads calls").get<std::vector<std::string>>(); }
    static bool has(const std::vector<std::string>& v, const std::string& s) {
        return std::find(v.begin(), v.end(), s) != v.end();
    }

private:
    static app::GameOptions options(const std::string& scene, uint64_t seed) {
        app::GameOptions o;
        o.store_path = ":memory:";
        o.seed = seed;
        o.scene = scene;
        return o;
    }
    app::Game game_;
    app::Console console_;
};

// A store at career level `level` (0-based), reached, on the starting bike
// tuned to `top` km/h.
inline RaceWorld::Prefs at_level(int32_t level, int32_t top) {
    return [=](store::PreferenceStore& s) {
        progress::keys::CurrentLevel.write(s, level);
        progress::keys::UnlockedLevel.write(s, level);
        progress::keys::Speed.write(s, 0, top);
    };
}

}  // namespace race_test
