#pragma once
// The game as the front ends start it: the preference store, the engine and
// the first scene.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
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
    std::string time_trial;        // a track's name or its race scene's: start in its time trial (--time-trial)
    std::string scenes_dir;        // empty: the game's own scenes folder (tests use fixtures)
    std::string record;            // the front end writes the session here as console lines (--record)
    // Options that a platform service reads for itself (--admob-init, ...).
    std::map<std::string, std::string> extra;
    // Where progress is kept when it is not a file (a page's storage); empty: the store at store_path.
    std::function<std::unique_ptr<store::PreferenceStore>(store::WarningSink)> open_store;
};

// A time trial asked for on the command line that cannot be ridden: no such
// track, or one the career has not reached yet.
class TimeTrialRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Game {
public:
    // With a time trial asked for, the store is set for it and the first scene
    // is the time trial's; throws TimeTrialRefused when it cannot be ridden.
    explicit Game(GameOptions options);
    ~Game();
    // Loads the first scene (its creation hooks run); no frame has run yet.
    void start();
    // The store's last save (PreferenceStore::commit_last); the game ends.
    void shutdown();

    engine::World& world() { return *world_; }
    store::PreferenceStore& store() { return *store_; }
    const GameOptions& options() const { return options_; }

private:
    void tell(const std::string& notice);
    void choose_time_trial();

    GameOptions options_;
    std::unique_ptr<store::PreferenceStore> store_;
    std::unique_ptr<engine::World> world_;
};

// Builds the platform's and the game's services in a world (the engine builds
// its own): where the game is assembled, and in the worlds tests drive.
void add_game_services(engine::WorldApi& world);

// An option a platform service reads for itself (--admob-init S): the front
// ends take it as `--NAME VALUE` into GameOptions::extra.
struct ServiceOption {
    const char* name;     // without "--"
    const char* value;    // the value's name in the help
    const char* help;
    const char* expects;  // what a refused value should have been
    bool (*accepts)(const std::string& value);
};
const std::vector<ServiceOption>& service_options();

}  // namespace app
