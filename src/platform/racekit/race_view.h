#pragma once
// What a display needs of a running race, read without allocating: the track
// (its centreline and corners), one entry a racer (in spawn order, the player
// first) with where it is on the ground, the race clock, the player's controls
// and the corner ahead of the player, and the big texts. A ride against the
// clock with one bike (a game's free ride) answers with the same view, so a
// display draws it as it draws a race.
//
//   racekit::RaceView view;
//   if (racekit::read_race_view(world, view)) {
//       for (const engine::Vec3& p : view.track.points) plot(p.x, p.z);
//       for (const racekit::RacerView& r : view.racers) marker(r.x, r.z, r.heading, r.player);
//   }
//
// World axes: x to the right, z ahead, seen from above; a heading is degrees
// turned from +z towards +x.

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/racekit/race_track.h"
#include "platform/racekit/race_types.h"

namespace engine { class WorldApi; }

namespace racekit {

struct TrackView {
    std::string_view name;
    float length = 0;  // metres a lap
    float width = 0;   // metres, edge to edge
    std::span<const engine::Vec3> points;  // the centreline, closed, from the start line on
    std::span<const Corner> corners;       // in lap order
    float best_lap = 0;  // the player's stored best lap here, seconds; 0 when none
};

struct RacerView {
    std::string_view name;
    bool player = false;
    float x = 0, z = 0;      // where it is on the ground, metres
    float heading = 0;       // degrees
    float lateral = 0;       // metres from the centreline, + left
    float distance = 0;      // metres along the race from the start line, laps included
    float lap_progress = 0;  // 0..1 round the current lap
    int32_t lap = 1;         // 1-based, at most the race's laps
    int32_t laps = 1;
    float speed = 0;         // km/h
    float top_speed = 0;     // km/h: the bike's forward speed limit or the AI's top speed
    int32_t position = 1;    // 1 = leading (or first across the line)
    bool finished = false;
    float time = 0;          // race seconds at the line, once finished; else an estimate once `estimated`
    bool estimated = false;  // still riding when the player came home: `time` is from its pace so far
    float gap = -1;          // seconds behind the leader at the same distance; < 0 before GO; once `estimated`, from `time`
    float best_lap = 0;      // seconds; 0 before a whole lap
    float last_lap = 0;      // seconds of the lap completed last; 0 before one (a ride against the clock)
    bool sliding = false;    // running wide
    bool fallen = false;     // down, remounting
    int32_t falls = 0;       // this race
    float wide_seconds = 0;  // seconds spent running wide this race
    float down_seconds = 0;  // seconds spent down after its falls
};

// The player's bike and what is ahead of it.
struct PlayerView {
    float throttle = 0, brake = 0, steer = 0;  // what the player asks for now
    bool corner_ahead = false;
    float corner_distance = 0;  // metres to the next corner; 0 while in one
    float corner_advised = 0;   // km/h at which this bike takes it on any line without running wide
    int32_t corner_turn = 1;
    float corner_radius = 0;
};

// The player's own best lap on this track riding along: not an obstacle, seen
// only while the player rides a timed lap (from the first crossing of the line).
struct GhostView {
    bool shown = false;
    float x = 0, z = 0;   // where it is on the ground, metres
    float heading = 0;    // degrees
    float lateral = 0;    // metres from the centreline, + left
    float distance = 0;   // metres round the lap
    float lap = 0;        // its lap time, seconds
    // Seconds the player is behind it at the player's distance round the lap; < 0 ahead.
    float gap = 0;
};

struct RaceView {
    RacePhase phase = RacePhase::Grid;
    bool paused = false;
    RaceState state = RaceState::StartingGrid;
    float race_time = 0;          // game seconds since GO; stops when the player finishes
    float track_length = 0;       // metres a lap
    float finish_limit = -1;      // seconds before a player still riding is placed last; < 0 when none runs
    float time_left = -1;         // a ride against the clock: seconds left (laps without end, no rivals); < 0 in a race
    bool no_limit = false;        // a ride alone with no clock (a time trial): laps until the player stops; time_left is 0
    float lap_time = 0;           // a ride alone: seconds into the lap being timed; 0 before one
    std::span<const float> lap_times;  // a ride alone: each lap's seconds, in the order ridden
    CountdownPhase countdown = CountdownPhase::None;
    int32_t countdown_number = 0;  // 3, 2, 1 while the phase is a number
    std::string_view finish_text; // "RACE COMPLETED" once the player is over the line
    TrackView track;
    PlayerView player;
    GhostView ghost;
    std::span<const RacerView> racers;
};

// What a scene that shows a ride on a track puts in it: the race manager, or a
// game's own ride of one bike.
class RaceViewSource : public engine::Component {
    THROTTLE_CLASS(RaceViewSource)
public:
    static void describe(engine::ClassBuilder<RaceViewSource>&) {}
    // The spans and texts stay valid until the next frame.
    virtual void fill_view(RaceView& out) = 0;
};

// The player's entry among the racers; null when the view has none.
inline const RacerView* player_of(const RaceView& view) {
    for (const RacerView& r : view.racers)
        if (r.player) return &r;
    return nullptr;
}

// Fills `out` from the scene's race view source; false when the scene has none.
bool read_race_view(engine::WorldApi& world, RaceView& out);

// The corner a bike at `distance` is in or comes to next, and the speed a bike
// of `handling` takes it at on any line, the inside one too; nothing when the
// track has no corners.
void read_corner_ahead(const RaceTrack& track, float distance, float handling, PlayerView& out);

}  // namespace racekit
