#pragma once
// One bike in the race: its name, where it is on the track and how it rides.
// The race manager moves every racer each frame and places its scene object
// where the racer is, turned to its heading.

#include <cstdint>
#include <string>

#include "platform/engine/component.h"
#include "platform/racekit/ai_rider.h"
#include "platform/racekit/bike_physics.h"
#include "platform/racekit/race_track.h"

namespace bikekit { class PlayerBikeController; }

namespace racekit {

class AIMotorbikeController;
class RaceTrack;

class Racer : public engine::Component {
    THROTTLE_CLASS(Racer)
public:
    static void describe(engine::ClassBuilder<Racer>& b);

    std::string racer_name = "Racer";

    // The race manager writes these.
    BikeState ride;
    int32_t position = 1;
    int32_t finish_order = 0;  // 1 for the first over the line; 0 while riding
    float finish_time = 0;     // race seconds at the line
    float best_lap = 0;        // seconds; 0 before a whole lap
    float lap_start = -1;      // race seconds at the start of the lap being ridden; < 0 before the line
    float wide_seconds = 0;    // race seconds spent running wide
    float down_seconds = 0;    // race seconds spent down after falls

    bool is_player() const { return game_object().compare_tag("Player"); }
    bool finished() const { return finish_order > 0; }
    float speed_kmh() const { return ride.speed * kKmh; }
    float top_speed() const;     // km/h: the forward speed limit or the AI's top speed
    // The bike's ratings, as its controller had them at GO (or now, before).
    const BikeStats& stats() const { return stats_fixed_ ? stats_ : live_stats(); }
    void fix_stats();
    void set_controls(bool on);  // switches the bike's own control on or off
    bool controls_on() const { return riding_; }
    bool computer() const { return computer_; }  // ridden by the race's AI

    // Puts the scene object where the racer is on the track. `at_origin`: its
    // parent stands at the world's origin, unturned, so its local place is its world one.
    void place_on(const RaceTrack& track, bool at_origin = false);
    // Where it was last placed, for the race's displays; nothing before the first placing.
    const TrackPose* placed() const { return placed_ ? &pose_ : nullptr; }

    AiPlan plan;
    TrackCursor cursor;

    void on_create() override;

private:
    TrackPose pose_;
    bool placed_ = false;
    engine::Ref<bikekit::PlayerBikeController> bike_;
    engine::Ref<AIMotorbikeController> ai_;
    const BikeStats& live_stats() const;
    mutable BikeStats stats_;
    bool stats_fixed_ = false;
    bool riding_ = false;
    bool computer_ = false;
};

}  // namespace racekit
