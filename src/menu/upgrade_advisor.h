#pragma once
// What an upgrade or another bike buys on the next level's track, in lap
// time: the track ridden in simulation by a careful rider with and without it
// (platform/racekit/lap_simulator.h). For the bike on the garage's card: each
// upgrade on offer; and each bike not owned, against the bike in use.
//
// Laps already ridden for a bike's values on a track are kept, so asking
// again (a front end asks every frame) rides nothing new.

#include <optional>
#include <string>
#include <vector>

#include "platform/racekit/bike_physics.h"
#include "platform/racekit/scene_track.h"

namespace menu {

class GarageManager;
struct BikeAttributes;
}  // namespace menu

namespace engine { class WorldApi; }

namespace menu {

struct UpgradeAdvice {
    std::string item;     // the upgrade ("Handling") or the bike ("Super 1000")
    std::string bike;     // the bike it is for
    std::string track;    // the track's name
    float lap_gain = 0;    // seconds a lap faster; < 0 slower
};

class UpgradeAdvisor {
public:
    std::vector<UpgradeAdvice> advise(engine::WorldApi& world, const GarageManager& garage);
    // "−0.4 s a lap on Mountain Circuit"
    static std::string text(const UpgradeAdvice& advice);
    // The flying lap a careful rider does on `bike` on the track of `scene`; 0 when there is no such track.
    float lap(engine::WorldApi& world, std::string_view scene, const racekit::BikeStats& bike);

private:
    struct Ridden {
        racekit::BikeStats bike;
        float lap;
    };
    std::string scene_;
    std::optional<racekit::SceneTrack> track_;
    std::vector<Ridden> ridden_;
};

// A garage bike's values as the race rides them.
racekit::BikeStats race_stats(const BikeAttributes& bike);

}  // namespace menu
