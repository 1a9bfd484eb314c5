#pragma once
// What the career ladder leaves unsaid about a level, for any front end: the
// track it is raced on, how many ride it, what its first win pays, and the
// player's best lap on that track.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine { class World; class WorldApi; }

namespace frontend {

struct LevelFacts {
    int32_t level = 0;   // 0-based
    std::string track;   // the track's name ("City Circuit")
    int32_t laps = 0;
    int32_t racers = 0;  // the player included; 0 when the level has no settings
    int32_t reward = 0;  // what the first win pays
    bool won = false;    // won before: another win pays nothing
    float best_lap = 0;  // seconds on this track; 0 when none yet
};

// The names of the tracks the race scenes hold, each scene file read once.
class TrackNames {
public:
    // The name of the track in the scene; the scene's own name when it has none.
    const std::string& of(engine::WorldApi& world, std::string_view scene);

private:
    std::map<std::string, std::string, std::less<>> names_;
};

// What a level card's overlay shows, written over its picture by the menu's
// notes so that every front end draws three looks: a level won, the next to
// race, and (the scene's own "Dim") one not open yet.
inline constexpr std::string_view kCardWon = "Won";
inline constexpr std::string_view kCardNext = "Next";

LevelFacts level_facts(engine::World& world, TrackNames& tracks, int32_t level);
// "City Circuit, 1 lap, 4 riders · First win: 500 coins · Best lap: 1:05.3"
std::string level_line(const LevelFacts& facts);

}  // namespace frontend
