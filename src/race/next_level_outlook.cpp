#include "race/next_level_outlook.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "platform/engine/random.h"
#include "platform/engine/world_api.h"
#include "platform/racekit/ai_rider.h"
#include "platform/racekit/bike_roster.h"
#include "platform/racekit/lap_simulator.h"
#include "platform/racekit/race_track.h"
#include "platform/racekit/scene_track.h"
#include "progress/keys.h"
#include "race/level_settings.h"
#include "race/losing_streak.h"

namespace race {

namespace {

constexpr int kFields = 400;          // fields drawn to count the player's wins in
constexpr uint64_t kFieldSeed = 7;    // its own draws: the race's generator is the race's
constexpr size_t kSteps = 3;          // laps ridden across each of the speed and form ranges

// A computer rider's lap on its bike and its day, as a careful rider of its
// paces rides it: its straights' share caps the speed, its corners' share of
// what the line holds sets the corner speeds.
float rider_lap(const racekit::RaceTrack& track, const racekit::BikeStats& bike, float form) {
    const racekit::RiderPaces paces = racekit::rider_paces(racekit::ai_style(kLevelDifficulty), bike.top_speed, form);
    racekit::BikeStats ridden = bike;
    ridden.top_speed = bike.top_speed * paces.straights;
    return racekit::standing_lap(track, ridden, {.corner_share = paces.corners});
}

// Riders' laps over a few top speeds and forms, read in between for any other.
class FieldLaps {
public:
    FieldLaps(const racekit::RaceTrack& track, const std::vector<racekit::BikeStats>& classes, float slowest, float fastest,
              float worst_form, float best_form)
        : speeds_{slowest, fastest}, forms_{worst_form, best_form} {
        for (size_t i = 0; i < kSteps; ++i)
            for (size_t j = 0; j < kSteps; ++j)
                laps_[i][j] = rider_lap(track, racekit::matched_bike(classes, at(speeds_, i)), at(forms_, j));
    }
    float lap(float speed, float form) const {
        const std::pair<size_t, float> s = cell(speeds_, speed), f = cell(forms_, form);
        auto along = [&](size_t row) { return laps_[row][f.first] + (laps_[row][f.first + 1] - laps_[row][f.first]) * f.second; };
        return along(s.first) + (along(s.first + 1) - along(s.first)) * s.second;
    }
    bool valid() const {
        for (const auto& row : laps_)
            for (float l : row)
                if (!(l > 0)) return false;
        return true;
    }

private:
    struct Span {
        float from, to;
    };
    static float at(const Span& s, size_t i) { return s.from + (s.to - s.from) * static_cast<float>(i) / (kSteps - 1); }
    // The step below `v` and how far on from it towards the next.
    static std::pair<size_t, float> cell(const Span& s, float v) {
        if (!(s.to > s.from)) return {0, 0};
        const float x = std::clamp((v - s.from) / (s.to - s.from), 0.0f, 1.0f) * (kSteps - 1);
        const size_t i = std::min(static_cast<size_t>(x), kSteps - 2);
        return {i, x - static_cast<float>(i)};
    }
    Span speeds_, forms_;
    std::array<std::array<float, kSteps>, kSteps> laps_{};
};

// The share of drawn fields in which every rider is slower than `yours`.
float win_chance(const FieldLaps& field, const OpponentSpeedRange& range, int32_t riders, float spread, float drop,
                 float yours) {
    engine::Random random(kFieldSeed);
    int wins = 0;
    for (int f = 0; f < kFields; ++f) {
        bool beaten = true;
        for (int32_t r = 0; r < riders; ++r) {
            const float speed = draw_opponent_speed(random, range);
            const float form = 1 + random.range(-spread, spread) - drop;
            if (field.lap(speed, form) <= yours) beaten = false;
        }
        wins += beaten ? 1 : 0;
    }
    return static_cast<float>(wins) / kFields;
}

}  // namespace

NextLevelOutlook next_level_outlook(engine::WorldApi& world, const racekit::RaceTrack& here, float ridden,
                                    const racekit::BikeStats& bike, int32_t next_level) {
    NextLevelOutlook out;
    const std::optional<OpponentSpeedRange> range = opponent_speed_range(next_level);
    const std::optional<LevelSettings> level = level_settings(next_level);
    if (!range || !level || level->racers < 2) return out;
    std::optional<racekit::SceneTrack> there = racekit::SceneTrack::read(world, progress::scene_for_level(next_level));
    if (!there || !there->track().valid()) return out;
    const racekit::RaceTrack& track = there->track();

    // How the player rode: their race against a careful lap of their bike there.
    const float careful_here = racekit::standing_lap(here, bike);
    const float careful = racekit::standing_lap(track, bike);
    if (!(careful > 0)) return out;
    out.yours = careful * (ridden > 0 && careful_here > 0 ? ridden / careful_here : 1.0f);

    const float drop = form_drop(world.store(), next_level);
    const float spread = racekit::ai_style(kLevelDifficulty).form;
    const float fastest = static_cast<float>(range->real ? range->bound : range->bound - 1);
    const FieldLaps field(track, racekit::bike_classes(racekit::read_bike_roster(world.catalog())),
                          static_cast<float>(range->min), fastest, 1 - spread - drop, 1 + spread - drop);
    if (!field.valid()) return out;
    out.known = true;
    out.win_chance = win_chance(field, *range, level->racers - 1, spread, drop, out.yours);
    out.careful_chance = win_chance(field, *range, level->racers - 1, spread, drop, careful);
    return out;
}

}  // namespace race
