/*
 * Gives the ad tests a complete world with simulated networks and an in-memory store. Construction
 * adds the game services, applies the test's network rules, and then loads the scene whose
 * controllers start asking for ads. A test then advances frames and reads back SDK calls, log
 * lines and told receivers. Those reads consume what they return; log lines and receivers come
 * from one world log, which is split so that reading one keeps the other.
 */
#pragma once

#include <algorithm>
// A world over the ad fixtures (tests/fixtures/ads): the two controllers come
// from "Ads" and survive into whatever scene a test loads next. The receivers
// told of rewarded outcomes are read from the log ("reward: StoreManager.GiveReward").

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ads/applovin_ad_controller.h"
#include "ads/google_admob_controller.h"
#include "ads/reward_receivers.h"
#include "platform/adsdk/network_service.h"
#include "platform/engine/world.h"
#include "platform/store/preference_store.h"
#include "app/game.h"

namespace ads_test {

inline std::string ads_fixtures() {
    // Two steps up from this header's folder lead to tests, so the path does not depend on the
    // working directory.
    return (std::filesystem::path(__FILE__).parent_path().parent_path() / "fixtures" / "ads").string();
}

inline engine::WorldOptions ads_options() {
    engine::WorldOptions o;
    o.scenes_dir = ads_fixtures();
    return o;
}

class AdsWorld {
public:
    // `before`: network rules set before the controllers ask for anything.
    explicit AdsWorld(std::function<void(AdsWorld&)> before = {})
        : store(store::PreferenceStore::in_memory()), world(*store, ads_options()) {
        // The services come first because the callback may look up a network in the world to
        // change its rules.
        app::add_game_services(world);
        if (before) before(*this);
        world.switch_scene_now("Ads");
    }

    void frames(int64_t n) {
        for (int64_t i = 0; i < n; ++i) world.frame();
    }
    // Rounds up to whole frames. The small subtraction keeps a product a hair above a whole number
    // from costing an extra frame: at 60 frames a second, 2 seconds stay 120 frames.
    void seconds(double s) { frames(static_cast<int64_t>(std::ceil(s * world.fps() - 1e-6))); }
    void load(const std::string& scene) { world.switch_scene_now(scene); }

    void rules(adsdk::Network n, std::function<void(adsdk::SimNetwork&)> f) {
        adsdk::NetworkService::of(world, n).change_rules(std::move(f));
    }
    void admob(std::function<void(adsdk::SimNetwork&)> f) { rules(adsdk::Network::AdMob, std::move(f)); }
    void max(std::function<void(adsdk::SimNetwork&)> f) { rules(adsdk::Network::Max, std::move(f)); }
    int64_t units(double s) const { return world.seconds_to_units(s); }

    std::vector<std::string> calls() { return world.service<adsdk::AdRecord>().take_calls(); }
    std::vector<std::string> log() {
        sort_log();
        return std::exchange(lines, {});
    }
    std::vector<std::string> take_told() {
        sort_log();
        return std::exchange(told, {});
    }

    ads::GoogleAdMobController& admob_controller() { return ads::GoogleAdMobController::admob_controller.deref(world); }
    ads::ApplovinAdController& max_controller() { return ads::ApplovinAdController::applovin_ad_controller.deref(world); }

    // Declared before world, which is built on it, so the store is created first and destroyed
    // last.
    std::unique_ptr<store::PreferenceStore> store;
    engine::World world;
    std::vector<std::string> told;
    std::vector<std::string> lines;

private:
    void sort_log() {
        static constexpr std::string_view kTold = "reward: ";
        for (std::string& line : world.log().take()) {
            if (line.starts_with(kTold)) {
                // Keeps what follows the prefix: "reward: StoreManager.GiveReward" becomes
                // "StoreManager.GiveReward".
                told.push_back(line.substr(kTold.size()));
            } else {
                lines.push_back(std::move(line));
            }
        }
    }
};

inline adsdk::Rules::PerFormat& format(adsdk::SimNetwork& n, adsdk::Format f) {
    // A reference into the network's own rules, so assigning to its fields changes the network.
    return n.rules().formats[static_cast<size_t>(f)];
}

// Whether the log lines hold exactly this line.
inline bool has_line(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace ads_test
