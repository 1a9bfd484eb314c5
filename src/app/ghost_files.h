#pragma once
// Ghost files: a player's best lap on a track as a small file (its text is
// the ghost's, platform/racekit/ghost_trace.h), so a friend's lap can be raced
// offline on another store.
//
//   throttle ghost export TRACK FILE [--store PATH]   TRACK: its name or its scene's
//   throttle ghost import FILE [--store PATH]
//
// An import reads the whole file and checks it (a ghost of this game's
// version, of a track the game has, of that track's length) before it writes
// anything: a refused file leaves the store as it was.

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/game.h"
#include "platform/racekit/ghost_trace.h"

namespace app {

struct GhostFileCommand {
    bool import = false;  // else export
    std::string track;    // export's
    std::string file;
};

// The program's exit status: 0 done, 2 refused (why on `err`).
int run_ghost_file(const GhostFileCommand& command, const GameOptions& options, std::ostream& out, std::ostream& err);

// The game's tracks by name, with their lap lengths: every scene's track.
struct GameTrack {
    std::string name;
    float length = 0;
};
std::vector<GameTrack> game_tracks(engine::WorldApi& world);

// A ghost file's text checked against the game's tracks and stored as the
// ghost of its track; false, with why, when it is refused.
bool import_ghost(store::PreferenceStore& store, const std::vector<GameTrack>& tracks, std::string_view text,
                  std::string& why, racekit::GhostTrace* imported = nullptr);

}  // namespace app
