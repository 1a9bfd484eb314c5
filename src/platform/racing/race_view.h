#pragma once
// What a display needs of a running race, read without allocating: one entry a
// racer (in spawn order, the player first), the race clock and the big texts.
//
//   racing::RaceView view;
//   if (racing::read_race_view(world, view))
//       for (const racing::RacerView& r : view.racers) draw(r.name, r.lap_progress, ...);

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/racing/race_types.h"

namespace engine { class World; }

namespace racing {

struct RacerView {
    std::string_view name;
    bool player = false;
    float lap_progress = 0;  // 0..1 round the current lap
    int32_t lap = 1;         // 1-based, at most the race's laps
    int32_t laps = 1;
    float speed = 0;         // km/h
    float top_speed = 0;     // km/h: the bike's forward speed limit or the AI's top speed
    int32_t position = 1;    // 1 = leading (or first across the line)
    bool finished = false;
};

struct RaceView {
    RaceState state = RaceState::StartingGrid;
    float race_time = 0;          // game seconds since GO; stops when the player finishes
    float track_length = 0;       // metres a lap
    std::string_view countdown;   // "3", "2", "1", "GO" or empty
    std::string_view finish_text; // "RACE COMPLETED" once the player is over the line
    std::span<const RacerView> racers;
};

// Fills `out` from the scene's race manager; false when the scene has none.
// The spans and texts stay valid until the next frame.
bool read_race_view(engine::World& world, RaceView& out);

}  // namespace racing
