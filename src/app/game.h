#pragma once
// The game as the front ends start it: the preference store, the engine and
// the first scene.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/world.h"
#include "platform/store/preference_store.h"

namespace app {

struct GameOptions {
    std::string store_path;  // empty: the player's own store
    int fps = 60;
    std::optional<uint64_t> seed;  // none: from the clock
    std::string scene;             // empty: build scene 0
    std::string scenes_dir;        // empty: the game's own scenes folder (tests use fixtures)
    std::string record;            // the terminal writes the session here as console lines (--record)
    // Options that a platform service reads for itself (--admob-init, ...).
    std::map<std::string, std::string> extra;
};

// Parses the shared options (--store, --fps, --seed, --scene and the
// services' own); returns an error message, or nothing when all is well.
std::optional<std::string> parse_options(const std::vector<std::string>& args, GameOptions& out);

class Game {
public:
    explicit Game(GameOptions options);
    ~Game();
    // Loads the first scene (its creation hooks run); no frame has run yet.
    void start();
    // Commits the store; the game ends.
    void shutdown();

    engine::World& world() { return *world_; }
    store::PreferenceStore& store() { return *store_; }
    const GameOptions& options() const { return options_; }

private:
    void tell(const std::string& notice);

    GameOptions options_;
    std::unique_ptr<store::PreferenceStore> store_;
    std::unique_ptr<engine::World> world_;
};

// A game option a service understands: name (without "--") and whether it is known.
// Services declare theirs here so the front ends accept them.
const std::vector<std::string>& service_option_names();

}  // namespace app
