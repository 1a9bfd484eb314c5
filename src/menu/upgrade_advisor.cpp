/*
 * Turns garage data into lap-time advice: advise picks the track from the unlocked level, builds
 * the bikes to compare and asks lap for their times, and text words one result. lap keeps a cache
 * for a single scene, so asking about another scene discards the laps ridden so far.
 */
#include "menu/upgrade_advisor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "menu/garage_manager.h"
#include "platform/engine/world_api.h"
#include "platform/racekit/lap_simulator.h"
#include "progress/keys.h"

namespace menu {

namespace {

constexpr int32_t kLastLevel = 29;

// The four race values are the cache key, so two bikes with equal values share one lap.
bool same(const racekit::BikeStats& a, const racekit::BikeStats& b) {
    return a.top_speed == b.top_speed && a.braking == b.braking && a.handling == b.handling && a.torque == b.torque;
}

const BikeAttributes* bike_at(const GarageManager& g, int32_t n) {
    return n >= 0 && n < static_cast<int32_t>(g.bike_attributes.size()) ? &g.bike_attributes[static_cast<size_t>(n)] : nullptr;
}

}  // namespace

racekit::BikeStats race_stats(const BikeAttributes& bike) {
    return {static_cast<float>(bike.speed_value), static_cast<float>(bike.braking_value),
            static_cast<float>(bike.handling_value), static_cast<float>(bike.torque_value)};
}

float UpgradeAdvisor::lap(engine::WorldApi& world, std::string_view scene, const racekit::BikeStats& bike) {
    if (scene != scene_) {
        scene_ = std::string(scene);
        // A scene without a track is remembered as well: scene_ already matches on the next call,
        // which returns 0 without reading again.
        track_ = racekit::SceneTrack::read(world, scene);
        ridden_.clear();
    }
    if (!track_) return 0;
    for (const Ridden& r : ridden_)
        if (same(r.bike, bike)) return r.lap;
    ridden_.push_back({bike, racekit::flying_lap(track_->track(), bike)});
    return ridden_.back().lap;
}

std::vector<UpgradeAdvice> UpgradeAdvisor::advise(engine::WorldApi& world, const GarageManager& garage) {
    std::vector<UpgradeAdvice> out;
    // Keeps a stored level within the range 0 to 29, so 35 is treated as 29.
    const int32_t level = std::clamp(progress::keys::UnlockedLevel.read(world.store()), 0, kLastLevel);
    const std::string_view scene = progress::scene_for_level(level);
    const BikeAttributes* shown = bike_at(garage, garage.current_bike);
    const BikeAttributes* in_use = bike_at(garage, progress::keys::CurrentBike.read(world.store()));
    // This first lap also loads track_; a result above 0 proves it is there for the next line to
    // use.
    if (!shown || lap(world, scene, race_stats(*shown)) <= 0) return out;
    const std::string track = track_->track().track_name;
    auto gain = [&](const BikeAttributes& from, const BikeAttributes& to) {
        float before = lap(world, scene, race_stats(from)), after = lap(world, scene, race_stats(to));
        // Positive means faster: 92.4 s before and 91.9 s after give 0.5. If either lap could not
        // be ridden, the gain is 0.
        return before > 0 && after > 0 ? before - after : 0.0f;
    };
    if (shown->locked_status != 0)
        for (int kind = 0; kind < kUpgradeKinds; ++kind) {
            BikeAttributes better;
            if (garage.upgraded(garage.current_bike, kind, better)) out.push_back({upgrade_name(kind), shown->bike_name, track, gain(*shown, better)});
        }
    // A stored bike number outside the list gives no bike in use, and the shown one becomes the
    // yardstick.
    const BikeAttributes& base = in_use ? *in_use : *shown;
    for (const BikeAttributes& b : garage.bike_attributes)
        if (b.locked_status == 0) out.push_back({b.bike_name, b.bike_name, track, gain(base, b)});
    return out;
}

std::string UpgradeAdvisor::text(const UpgradeAdvice& a) {
    // Rounds the size to tenths and leaves the sign to the prefix: a gain of 0.37 reads as minus
    // 0.4 s, a loss of 0.37 as +0.4 s, and 0.04 as no time.
    const int tenths = static_cast<int>(std::lround(std::fabs(a.lap_gain) * 10));
    if (tenths == 0) return "no time a lap on " + a.track;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%d.%d s a lap on ", a.lap_gain > 0 ? "\u2212" : "+", tenths / 10, tenths % 10);
    return buf + a.track;
}

}  // namespace menu
