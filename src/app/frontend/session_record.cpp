/*
 * Turns a running session into text the console can play back. The seed is fixed before the game
 * is built, the head is written before it starts, and after that a shared frame count ties inputs
 * to their moment. Counting a frame writes nothing; the next command or the close puts the count
 * out as one line and resets it.
 */
#include "app/frontend/session_record.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/world.h"
#include "platform/store/preference_store.h"

namespace frontend {
namespace {

// A float written so that it reads back as the same float.
std::string exact(float f) {
    char buf[32];
    // Nine significant digits are enough to tell any two floats apart: 0.1f is written as
    // 0.100000001.
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(f));
    return buf;
}

}  // namespace

// JSON escaping keeps a text with quotes or line breaks on one console line.
std::string console_string(const std::string& text) { return nlohmann::json(text).dump(); }

// Must run before the Game is built from these options: left without a seed, Game takes one from
// the clock without storing it here, and the head would say 0.
void SessionRecord::choose_seed(app::GameOptions& options) {
    if (!options.record.empty() && !options.seed)
        options.seed = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

bool SessionRecord::open(const app::GameOptions& game, engine::World& world, std::string& why) {
    out_.open(game.record, std::ios::out | std::ios::trunc);
    if (!out_) {
        why = "cannot write the record " + game.record;
        return false;
    }
    std::string options = "--seed " + std::to_string(game.seed.value_or(0)) + " --fps " + std::to_string(game.fps);
    if (!game.scene.empty()) options += " --scene " + game.scene;
    out_ << "# throttle " << options << "  (replay: throttle console --store :memory: " << options << " < FILE)\n";
    std::vector<std::string> prefs;
    world.store().for_each([&](const std::string& key, const store::PrefValue& v) {
        switch (v.type) {
            case store::PrefType::Int: prefs.push_back("pref-set int " + console_string(key) + " " + std::to_string(v.i)); break;
            case store::PrefType::Float: prefs.push_back("pref-set float " + console_string(key) + " " + exact(v.f)); break;
            case store::PrefType::String: prefs.push_back("pref-set string " + console_string(key) + " " + console_string(v.s)); break;
        }
    });
    std::sort(prefs.begin(), prefs.end());  // the same store, the same file
    for (const auto& p : prefs) out_ << p << "\n";
    // Full-screen ads stay up until the player closes them, as on a screen.
    out_ << "ads present\n";
    out_.flush();
    return true;
}

void SessionRecord::line(const std::string& command) {
    if (!out_.is_open()) return;
    // Three frames and then a press give "frame 3" and the press; two inputs in the same frame get
    // no frame line between them.
    if (frames_ > 0) out_ << "frame " << frames_ << "\n";
    frames_ = 0;
    out_ << command << "\n";
    out_.flush();  // a crash keeps what was played
}

void SessionRecord::close() {
    if (!out_.is_open()) return;
    // Frames after the last input count too, so a replay ends on the same frame.
    if (frames_ > 0) out_ << "frame " << frames_ << "\n";
    frames_ = 0;
    out_.close();
}

}  // namespace frontend
