/*
 * Assembles the game from its options: the store is opened first, then the world on top of it,
 * then the services, and last a time trial if one was asked for. Building and starting are
 * separate steps, so a front end can reach the world before any scene is loaded. Store notices run
 * through all of it and go to standard error, the log and the event queue, depending on what
 * exists by then.
 */
#include "app/game.h"

#include <chrono>
#include <cstdio>
#include <stdexcept>

#include "ads/reward_receivers.h"
#include "freeplay/time_trial.h"
#include "freeplay/trial_tracks.h"
#include "platform/adsdk/ad_options.h"
#include "platform/adsdk/ad_services.h"
#include "platform/engine/events.h"
#include "platform/engine/scene_builder.h"
#include "progress/keys.h"

namespace app {

const std::vector<ServiceOption>& service_options() {
    static const std::vector<ServiceOption> options = {
        {"admob-init", "S",
         "AdMob's initialisation completes S real seconds after the game asks for it; never: it stays pending",
         "a number of seconds, or never", &adsdk::is_delay_text},
        {"max-init", "S", "the same for AppLovin MAX", "a number of seconds, or never", &adsdk::is_delay_text},
    };
    return options;
}

void add_game_services(engine::WorldApi& world) {
    adsdk::add_ad_services(world);
    world.add_service<ads::RewardReceivers>();
}

// The store's notices reach standard error as they come, from the first
// line on, and the game's log once there is one.
void Game::tell(const std::string& notice) {
    // An echoing log shows the notice itself, so printing here as well would say it twice.
    if (!world_ || !world_->log().echoing()) std::fprintf(stderr, "throttle: %s\n", notice.c_str());
    if (!world_) return;
    world_->log().warning(notice);
    world_->events().push(engine::store_notice(notice));
}

Game::Game(GameOptions options) : options_(std::move(options)) {
    // The store may call this while it is still being opened, when world_ is null; tell() then
    // only prints.
    store::WarningSink sink = [this](const std::string& n) { tell(n); };
    if (options_.open_store) {
        store_ = options_.open_store(std::move(sink));
    } else {
        std::string path = options_.store_path.empty() ? store::default_store_path() : options_.store_path;
        store_ = store::PreferenceStore::open(path, std::move(sink));
    }
    engine::WorldOptions wo;
    wo.fps = options_.fps;
    wo.scenes_dir = options_.scenes_dir;
    // A given seed is used as it is, even 0; the clock's is not put back into options_.
    wo.seed = options_.seed ? *options_.seed
                            : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    world_ = std::make_unique<engine::World>(*store_, wo);
    add_game_services(*world_);
    // Notices from the opening of the store came before there was a log or an event queue, so they
    // are handed on now. They are not printed again through tell().
    for (const auto& n : store_->notices()) {
        world_->log().warning(n);
        world_->events().push(engine::store_notice(n));
    }
    // Needs both the world, whose tracks it looks through, and the store, which knows what has
    // been reached.
    if (!options_.time_trial.empty()) choose_time_trial();
}

// Both refusals come before the write, so a refused time trial leaves the stored track as it was.
// The exception leaves the constructor, and no Game exists then.
void Game::choose_time_trial() {
    const std::vector<freeplay::TrialTrack> tracks = freeplay::trial_tracks(*world_);
    const freeplay::TrialTrack* t = freeplay::find_trial_track(tracks, options_.time_trial);
    if (!t)
        throw TimeTrialRefused("the game has no track " + options_.time_trial + " for a time trial; its tracks: " +
                               freeplay::trial_track_names(tracks));
    if (!freeplay::trial_track_reached(*store_, *t))
        throw TimeTrialRefused("no time trial on " + t->name + " yet: " + freeplay::not_reached_text(*t));
    progress::keys::TimeTrialTrack.write(*store_, t->scene);
    // Replaces any scene given in the options, and start() then treats it as a later scene.
    options_.scene = freeplay::kTimeTrialScene;
}

Game::~Game() = default;

void Game::start() {
    std::string first = options_.scene;
    if (first.empty()) {
        auto name = world_->catalog().build_scene(0);
        if (!name) throw engine::SceneError("the game has no build scene 0 (scenes/build.json)");
        first = *name;
    }
    // Service options are applied before any object or scene is created; a refused one stops the
    // start here.
    if (auto error = adsdk::apply_start_options(*world_, options_.extra)) throw std::invalid_argument(*error);
    // Started in a later scene: the ad controllers exist as they would after the splash.
    if (!options_.scene.empty()) world_->instantiate("Services/AdControllers");
    world_->switch_scene_now(first);
}

// The last save. What could not be saved goes in the log too; the front end
// says it on its last line (session_end.h), which an echoing log would only repeat.
void Game::shutdown() {
    // commit_last() has to stay on the left: the save must run whether or not the log echoes.
    if (store_->commit_last() || world_->log().echoing()) return;
    world_->log().warning(store_->save_summary());
}

}  // namespace app
