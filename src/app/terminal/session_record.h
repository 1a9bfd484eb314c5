#pragma once
// A player's session written down as console lines, so that
// `throttle console --store :memory: --seed N < FILE` plays it again to the
// same state: the seed and options in a first comment line, the store as it
// was at the start as pref-set lines, then every input the player gave, with
// `frame N` for the frames run between them. Only what reaches the game is
// written: presses, typing, drags, the bike's controls, holds on game time
// and what happened to full-screen ads.

#include <cstdint>
#include <fstream>
#include <string>

namespace engine { class World; }

namespace terminal {

class SessionRecord {
public:
    // Opens FILE and writes its head; false (with `why`) when it cannot be written.
    bool open(const std::string& path, engine::World& world, const std::string& options, std::string& why);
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

}  // namespace terminal
