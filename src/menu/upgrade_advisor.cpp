#include "menu/upgrade_advisor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "menu/garage_manager.h"
#include "platform/engine/world_api.h"
#include "platform/racing/lap_simulator.h"
#include "progress/keys.h"

namespace {

constexpr int32_t kLastLevel = 29;

bool same(const racing::BikeStats& a, const racing::BikeStats& b) {
    return a.topSpeed == b.topSpeed && a.braking == b.braking && a.handling == b.handling && a.torque == b.torque;
}

const BikeAttributes* bike_at(const GarageManager& g, int32_t n) {
    return n >= 0 && n < static_cast<int32_t>(g.bikeAttributes.size()) ? &g.bikeAttributes[static_cast<size_t>(n)] : nullptr;
}

}  // namespace

racing::BikeStats race_stats(const BikeAttributes& bike) {
    return {static_cast<float>(bike.SpeedValue), static_cast<float>(bike.BreakingValue),
            static_cast<float>(bike.HandlingValue), static_cast<float>(bike.TorqueValue)};
}

float UpgradeAdvisor::lap(engine::WorldApi& world, std::string_view scene, const racing::BikeStats& bike) {
    if (scene != scene_) {
        scene_ = std::string(scene);
        track_ = racing::SceneTrack::read(world, scene);
        ridden_.clear();
    }
    if (!track_) return 0;
    for (const Ridden& r : ridden_)
        if (same(r.bike, bike)) return r.lap;
    ridden_.push_back({bike, racing::flying_lap(track_->track(), bike)});
    return ridden_.back().lap;
}

std::vector<UpgradeAdvice> UpgradeAdvisor::advise(engine::WorldApi& world, const GarageManager& garage) {
    std::vector<UpgradeAdvice> out;
    const int32_t level = std::clamp(progress::keys::UnlockedLevel.read(world.store()), 0, kLastLevel);
    const std::string_view scene = progress::scene_for_level(level);
    const BikeAttributes* shown = bike_at(garage, garage.currentBike);
    const BikeAttributes* in_use = bike_at(garage, progress::keys::CurrentBike.read(world.store()));
    if (!shown || lap(world, scene, race_stats(*shown)) <= 0) return out;
    const std::string track = track_->track().trackName;
    auto gain = [&](const BikeAttributes& from, const BikeAttributes& to) {
        float before = lap(world, scene, race_stats(from)), after = lap(world, scene, race_stats(to));
        return before > 0 && after > 0 ? before - after : 0.0f;
    };
    if (shown->LockedStatus != 0)
        for (int kind = 0; kind < kUpgradeKinds; ++kind) {
            BikeAttributes better;
            if (garage.upgraded(garage.currentBike, kind, better)) out.push_back({upgrade_name(kind), shown->BikeName, track, gain(*shown, better)});
        }
    const BikeAttributes& base = in_use ? *in_use : *shown;
    for (const BikeAttributes& b : garage.bikeAttributes)
        if (b.LockedStatus == 0) out.push_back({b.BikeName, b.BikeName, track, gain(base, b)});
    return out;
}

std::string UpgradeAdvisor::text(const UpgradeAdvice& a) {
    const int tenths = static_cast<int>(std::lround(std::fabs(a.lapGain) * 10));
    if (tenths == 0) return "no time a lap on " + a.track;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%d.%d s a lap on ", a.lapGain > 0 ? "\u2212" : "+", tenths / 10, tenths % 10);
    return buf + a.track;
}
