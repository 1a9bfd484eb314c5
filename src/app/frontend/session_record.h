#pragma once
// A player's session written down as console lines, so that
// `throttle console --store :memory: --seed N --fps F < FILE` plays it again
// to the same state: the seed and options in a first comment line, the store
// as it was at the start as pref-set lines, then every input the player gave,
// with `frame N` for the frames run between them. Only what reaches the game
// is written: presses, typing, drags, the bike's controls, holds on game time
// and what happened to full-screen ads.

#include <cstdint>
#include <fstream>
#include <string>

#include "app/game.h"

namespace engine { class World; }

namespace frontend {

class SessionRecord {
public:
    // A recording replays by its seed: one from the clock when none was given.
    static void choose_seed(app::GameOptions& options);
    // Opens options.record and writes its head from the game made with these
    // options, before it starts; false (with `why`) when it cannot be written.
    bool open(const app::GameOptions& options, engine::World& world, std::string& why);
    bool is_open() const { return out_.is_open(); }

    void frame() { ++frames_; }
    // One console line, after the frames run since the last one.
    void line(const std::string& command);
    // The frames run since the last line; the file is complete after this.
    void close();

private:
    std::ofstream out_;
    int64_t frames_ = 0;
};

// A string as the console reads it: a JSON string literal.
std::string console_string(const std::string& text);

}  // namespace frontend
